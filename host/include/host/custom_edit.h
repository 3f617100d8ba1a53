// The host's custom edit control ("CustomEdit" window class): a one-line field
// that a person types into, and the interface through which a dialog drives
// one. A press gives the field the keyboard with all its text selected, so
// that what is typed replaces it; Backspace takes back a character, Escape
// shows the text of the press again, and Enter enters the text: the parent
// hears kCustomEditEnter (host/notifications.h; LOWORD(wParam) the field's ID,
// HIWORD(wParam) zero, lParam its window). Text typed and left by moving the
// keyboard elsewhere is entered too, with HIWORD(wParam) non-zero.
//
// A field linked to a spinner (ISpinner::LinkToEdit) shows the spinner's value
// and takes numbers for it: what is entered is read as a number and given to
// the spinner, held within its limits; text that is no number is refused, and
// the field shows the value again without telling anyone. The arrow keys and
// the mouse wheel over the field step the spinner.
#ifndef TRIHUE_HOST_CUSTOM_EDIT_H
#define TRIHUE_HOST_CUSTOM_EDIT_H

#include "host/types.h"

class HOST_API ICustomEdit {
 public:
  // Copies the text, cut to fit and ended by a null character.
  virtual void GetText(TCHAR* buffer, int capacity) = 0;
  // Shows `text`, telling no one.
  virtual void SetText(const TCHAR* text) = 0;
  // A disabled field takes nothing from a person.
  virtual void Enable(int onOff = TRUE) = 0;
  virtual int IsEnabled() = 0;

 protected:
  ~ICustomEdit() = default;
};

// The interface of the custom edit control `control`; null when the window is
// no custom edit field.
HOST_API ICustomEdit* GetICustomEdit(HWND control);
// Gives an interface back.
HOST_API void ReleaseICustomEdit(ICustomEdit* edit);

#endif
