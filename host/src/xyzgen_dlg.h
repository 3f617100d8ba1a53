// The standard coordinate generator's parameter dialog: a "Coordinates" page
// that shows and edits the generator's block at the editor's time: the source
// of its points (object or world coordinates) as two radio buttons, and the
// offset, tiling and angles as a field and a spinner for each axis.
//
// Each edit is one undo step "Param Change": a spinner's press opens it and
// its release keeps or cancels it, a number entered in a field or a click on
// a source is one of its own. In animate mode the spinners set keys at the
// editor's time. The page reloads at its next paint when the block changes
// from elsewhere (undo, a script, a track view), and at once when the time
// changes or it is given another generator.
#ifndef TRIHUE_HOST_SRC_XYZGEN_DLG_H
#define TRIHUE_HOST_SRC_XYZGEN_DLG_H

#include "host/host_page.h"
#include "host/mtledit.h"
#include "host/spinner.h"
#include "std_xyzgen.h"

namespace host {

class XYZGenDlg final : public ParamDlg, private HostPage {
 public:
  // Adds the page to the editor's panel and loads it.
  XYZGenDlg(StdXYZGen* gen, IMtlParams* ip);

  Class_ID ClassID() override { return kStdXYZGenClassID; }
  // Takes another standard generator; anything else is reported and ignored.
  void SetThing(ReferenceTarget* m) override;
  ReferenceTarget* GetThing() override { return gen_; }
  void SetTime(TimeValue t) override;
  void ReloadDialog() override { Load(); }
  void DeleteThis() override;
  // The page's controls take a person's actions only while the dialog is on.
  void ActivateDlg(BOOL onOff) override;

  // The generator's block changed: unless the page made the change itself, it
  // reloads at its next paint.
  void BlockChanged() { ChangedElsewhere(); }

  using HostPage::Page;

 private:
  static constexpr int kRows = 3;  // offset, tiling, angle
  static constexpr int kSpinners = 3 * kRows;

  ~XYZGenDlg();
  void Attach(StdXYZGen* gen);
  void Initialise(HWND page) override;
  void Load() override;
  void Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void SpinnerChanged(int spinner);
  void SourceChosen(int id);

  StdXYZGen* gen_ = nullptr;
  TimeValue curTime_;
  ISpinner* spinners_[kSpinners] = {};
};

}  // namespace host

#endif
