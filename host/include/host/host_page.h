// A rollup page of one of the host's own parameter dialogs (the coordinate
// generator's, the standard maps'), in what they all do alike: the page finds
// its dialog in its user data, knows the changes it makes itself from those
// made elsewhere (which make it reload at its next paint), passes the mouse
// to the panel, and ends the undo step that an edit of its controls opened:
// a press of a swatch or a spinner opens it, a spinner's change opens it when
// none is open, and a release keeps it as "Param Change" or cancels it.
#ifndef TRIHUE_HOST_HOST_PAGE_H
#define TRIHUE_HOST_HOST_PAGE_H

#include "host/mtledit.h"

namespace host {

class HOST_API HostPage {
 public:
  explicit HostPage(IMtlParams* ip) : ip_(ip) {}
  HostPage(const HostPage&) = delete;
  HostPage& operator=(const HostPage&) = delete;

  // Adds the page from `module`'s template to the panel; WM_INITDIALOG
  // reaches Initialise before this returns.
  void AddTo(HINSTANCE module, int dialogTemplate, const char* title);
  // The page's object changed: unless the page made the change itself, it
  // reloads at its next paint.
  void ChangedElsewhere();
  HWND Page() const { return page_; }

 protected:
  // Lets go of the page, which may stay on the panel: it no longer acts.
  ~HostPage();

  virtual void Initialise(HWND page) = 0;
  virtual void Load() = 0;
  // The page's own messages, once the common ones are handled; the hold of a
  // press is open by then.
  virtual void Handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;

  // Ends the open hold as one step, or takes it back; the editor hears of
  // it when `tellEditor`. A hold the page did not open is left alone.
  void EndEdit(bool keep, bool tellEditor);
  IMtlParams* Editor() const { return ip_; }

 private:
  static INT_PTR CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  IMtlParams* ip_;
  HWND page_ = nullptr;
  bool editing_ = false;  // while the page handles a message: its own changes
  bool valid_ = false;    // the page shows its object as it is
};

}  // namespace host

#endif
