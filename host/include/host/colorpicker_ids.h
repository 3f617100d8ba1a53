// The resource identifiers of the host's colour picker: its dialog, and the
// controls that tests and the material editor find by GetDlgItem. Macros only,
// so that libhost's resource script includes them too. OK and Cancel are IDOK
// and IDCANCEL.
#ifndef TRIHUE_HOST_COLORPICKER_IDS_H
#define TRIHUE_HOST_COLORPICKER_IDS_H

#define IDD_COLOR_PICKER 2100
#define IDC_COLOR_PICKER_RED 2101  // trackbars, 0 to 255
#define IDC_COLOR_PICKER_GREEN 2102
#define IDC_COLOR_PICKER_BLUE 2103
#define IDC_COLOR_PICKER_RED_VALUE 2104  // the sliders' numbers
#define IDC_COLOR_PICKER_GREEN_VALUE 2105
#define IDC_COLOR_PICKER_BLUE_VALUE 2106
#define IDC_COLOR_PICKER_SAMPLE 2107  // an inactive swatch showing the colour

#endif
