// The standard coordinate generator's parameter dialog: a "Coordinates" page
// that shows the offset, tiling and angles of the generator's block at the
// editor's time.
#ifndef TRIHUE_HOST_SRC_XYZGEN_DLG_H
#define TRIHUE_HOST_SRC_XYZGEN_DLG_H

#include "host/mtledit.h"
#include "std_xyzgen.h"

namespace host {

class XYZGenDlg final : public ParamDlg {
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
  void ActivateDlg(BOOL) override {}

  HWND Page() const { return page_; }

 private:
  ~XYZGenDlg();
  void Load();
  static INT_PTR CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  StdXYZGen* gen_;
  IMtlParams* ip_;
  TimeValue curTime_;
  HWND page_ = nullptr;
};

}  // namespace host

#endif
