/*
 * Reads offset, tiling and angle from a generator's parameter block and writes each as text into a
 * rollup page. The constructor, SetThing and SetTime all end in Load, which works on the current
 * gen_ and curTime_. PageProc finds its dialog through the pointer in the window's user data,
 * which is set at WM_INITDIALOG.
 */
#include "xyzgen_dlg.h"

#include "../resources/host_resource.h"
#include "host/diagnostics.h"
#include "host/number_text.h"
#include "host_module.h"

namespace host {
namespace {

// Six significant digits keep a point on its one line of the page.
void ShowPoint(HWND page, int id, const Point3& p) {
  const std::string text = NumberText(p.x, 6) + ", " + NumberText(p.y, 6) + ", " + NumberText(p.z, 6);
  SetDlgItemTextA(page, id, text.c_str());
}

}  // namespace

XYZGenDlg::XYZGenDlg(StdXYZGen* gen, IMtlParams* ip) : gen_(gen), ip_(ip), curTime_(ip->GetTime()) {
  page_ = ip_->AddRollupPage(HostModule(), MAKEINTRESOURCEA(IDD_XYZGEN_COORDINATES), PageProc, "Coordinates",
                             reinterpret_cast<LPARAM>(this));
  Load();
}

// With the pointer zeroed, PageProc ignores messages that reach the page after this object is
// gone.
XYZGenDlg::~XYZGenDlg() { SetWindowLongPtrA(page_, GWLP_USERDATA, 0); }

void XYZGenDlg::DeleteThis() { delete this; }

void XYZGenDlg::SetThing(ReferenceTarget* m) {
  auto* gen = dynamic_cast<StdXYZGen*>(m);
  if (!gen) {
    Diagnostics::Report(DiagnosticKind::kMisuse, "the coordinates dialog was given a thing that is no standard generator");
    return;
  }
  gen_ = gen;
  Load();
}

void XYZGenDlg::SetTime(TimeValue t) {
  // An unchanged time skips the reload.
  if (t == curTime_) return;
  curTime_ = t;
  Load();
}

void XYZGenDlg::Load() {
  // Without a generator or block the page keeps its old text.
  IParamBlock* block = gen_ ? gen_->Block() : nullptr;
  if (!block) return;
  Interval valid = kForeverInterval;
  Point3 offset, tiling, angle;
  block->GetValue(StdXYZGen::kOffset, curTime_, offset, valid);
  block->GetValue(StdXYZGen::kTiling, curTime_, tiling, valid);
  block->GetValue(StdXYZGen::kAngle, curTime_, angle, valid);
  ShowPoint(page_, IDC_XYZGEN_OFFSET, offset);
  ShowPoint(page_, IDC_XYZGEN_TILING, tiling);
  ShowPoint(page_, IDC_XYZGEN_ANGLE, angle);
}

INT_PTR CALLBACK XYZGenDlg::PageProc(HWND window, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(window, GWLP_USERDATA, lParam);
    return TRUE;
  }
  auto* dlg = reinterpret_cast<XYZGenDlg*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // The range is 0x200 to 0x202: mouse move, left button down and left button up.
  if (dlg && message >= WM_MOUSEMOVE && message <= WM_LBUTTONUP) dlg->ip_->RollupMouseMessage(window, message, 0, lParam);
  return FALSE;
}

}  // namespace host
