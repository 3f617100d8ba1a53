// Resource identifiers of TRIHUE.DLT, shared by the resource script and the code.
#ifndef TRIHUE_PLUGIN_RESOURCE_H
#define TRIHUE_PLUGIN_RESOURCE_H

// Dialog templates of the two rollup pages.
#define IDD_TRIHUE_PARAMS 1035
#define IDD_TRIHUE_ABOUT 1036

// The logo shown on the About page.
#define IDB_TRIHUE_LOGO 1037

// Controls of the Parameters page, by colour index 0 (origin) to 3 (Z).
#define IDC_COLOR_SWATCH_0 1027
#define IDC_COLOR_SWATCH_1 1028
#define IDC_COLOR_SWATCH_2 1029
#define IDC_COLOR_SWATCH_3 1030
#define IDC_MAP_BUTTON_0 1031
#define IDC_MAP_BUTTON_1 1032
#define IDC_MAP_BUTTON_2 1033
#define IDC_MAP_BUTTON_3 1034

// The copyright notice of the library description and the About page.
#define TRIHUE_COPYRIGHT "(c) 2026 Trihue developers"

// Strings.
#define IDS_ORIGIN_COLOR 10080
#define IDS_X_COLOR 10081
#define IDS_Y_COLOR 10082
#define IDS_Z_COLOR 10083
#define IDS_TRIHUE_PARAMETERS 10090
#define IDS_TRIHUE_CLASS_NAME 30448
#define IDS_NONE 30464

#endif
