// The host's colour picker: a modeless dialog of libhost's own resources
// (host/colorpicker_ids.h names its controls) with red, green and blue
// sliders, their numbers, a sample of the colour, OK and Cancel.
//
// A press on an active colour swatch (WM_LBUTTONDOWN, or SwatchPerson::Press)
// opens it at the swatch's colour, titled with the swatch's title, below the
// swatch, owned by the swatch's top-level window. Every slider move shows the
// sliders' colour in the swatch and sends the drag's change (see
// SwatchPerson::Drag); OK keeps the colour, Cancel, closing the picker or
// Escape cancels it, and the picker closes. It shows whatever the swatch
// shows, so a colour set on the swatch from elsewhere moves its sliders.
//
// One picker is open at a time: a press on another swatch first keeps the
// open picker's colour, as OK would, so that two drags never interleave the
// undo steps of their pages. A second press on the same swatch brings its
// picker to the top. A swatch that ends, or is deactivated, while its picker is
// open cancels the drag and closes the picker; so does the end of the picker
// by any other means (its owner's end, DestroyWindow).
#ifndef TRIHUE_HOST_COLORPICKER_H
#define TRIHUE_HOST_COLORPICKER_H

#include "host/colorpicker_ids.h"
#include "host/types.h"

namespace host {

// The picker open for the swatch, or null.
HOST_API HWND ColorPickerOf(HWND swatch);
// The picker that is open, whichever swatch's it is, or null. An editor that
// ends or retargets a parameter dialog ends it first (DestroyWindow cancels
// its drag), while the dialog's page still hears the cancel and closes the
// undo step that the press opened.
HOST_API HWND CurrentColorPicker();

// For the host's message loop, before it dispatches: IsDialogMessageA for the
// open picker, so that its keys work (Escape, Enter, Tab); true when the
// picker took the message.
HOST_API bool IsColorPickerMessage(MSG* msg);

}  // namespace host

#endif
