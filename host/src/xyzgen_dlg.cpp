#include "xyzgen_dlg.h"

#include "../resources/host_resource.h"
#include "host/diagnostics.h"
#include "host/hold.h"
#include "host/notifications.h"
#include "entry_states.h"
#include "host_module.h"

namespace host {
namespace {

// The rows of spinners: the block's parameter, the values it takes and how
// much a pixel of drag or a click changes it.
struct SpinnerRow {
  int param;
  float minimum;
  float maximum;
  float scale;
};
constexpr SpinnerRow kSpinnerRows[] = {
    {StdXYZGen::kOffset, -100000.0f, 100000.0f, 0.1f},
    {StdXYZGen::kTiling, -100000.0f, 100000.0f, 0.01f},
    {StdXYZGen::kAngle, -36000.0f, 36000.0f, 1.0f},
};

bool IsSpinnerId(int id, int spinners) { return id >= IDC_XYZGEN_SPINNER && id < IDC_XYZGEN_SPINNER + spinners; }

void SetEnabled(HWND control, bool on) {
  const LONG style = GetWindowLongA(control, GWL_STYLE);
  SetWindowLongA(control, GWL_STYLE, on ? style & ~LONG(WS_DISABLED) : style | LONG(WS_DISABLED));
  InvalidateRect(control, nullptr, FALSE);
}

}  // namespace

XYZGenDlg::XYZGenDlg(StdXYZGen* gen, IMtlParams* ip) : HostPage(ip), curTime_(ip->GetTime()) {
  RegisterCustomControlClasses();
  Attach(gen);
  AddTo(HostModule(), IDD_XYZGEN_COORDINATES, "Coordinates");
  Load();
}

// The page may stay on the panel after the dialog: its controls are left
// inactive, a drag under way cancelled first while the page still hears of it.
XYZGenDlg::~XYZGenDlg() {
  ActivateDlg(FALSE);
  Attach(nullptr);
  for (ISpinner* spinner : spinners_) ReleaseISpinner(spinner);
}

void XYZGenDlg::DeleteThis() { delete this; }

void XYZGenDlg::Attach(StdXYZGen* gen) {
  if (gen_) gen_->SetDialog(nullptr);
  gen_ = gen;
  if (gen_) gen_->SetDialog(this);
}

// Null, from a generator that ends, leaves the dialog with nothing to edit.
void XYZGenDlg::SetThing(ReferenceTarget* m) {
  auto* gen = dynamic_cast<StdXYZGen*>(m);
  if (!gen && m) {
    Diagnostics::Report(DiagnosticKind::kMisuse, "the coordinates dialog was given a thing that is no standard generator");
    return;
  }
  Attach(gen);
  Load();
}

void XYZGenDlg::SetTime(TimeValue t) {
  // An unchanged time skips the reload.
  if (t == curTime_) return;
  curTime_ = t;
  Load();
}

void XYZGenDlg::ActivateDlg(BOOL onOff) {
  for (ISpinner* spinner : spinners_) {
    if (spinner) spinner->Enable(onOff);
  }
  for (int id : {IDC_XYZGEN_OBJECT, IDC_XYZGEN_WORLD}) SetEnabled(GetDlgItem(Page(), id), onOff);
}

void XYZGenDlg::Initialise(HWND page) {
  for (int i = 0; i < kSpinners; ++i) {
    const SpinnerRow& row = kSpinnerRows[i / 3];
    spinners_[i] = GetISpinner(GetDlgItem(page, IDC_XYZGEN_SPINNER + i));
    if (!spinners_[i]) continue;
    spinners_[i]->SetLimits(row.minimum, row.maximum, FALSE);
    spinners_[i]->SetScale(row.scale);
    spinners_[i]->LinkToEdit(GetDlgItem(page, IDC_XYZGEN_FIELD + i), kSpinnerFloat);
  }
}

void XYZGenDlg::Load() {
  IParamBlock* block = gen_ ? gen_->Block() : nullptr;
  if (!block) return;
  Interval valid = kForeverInterval;
  int system = StdXYZGen::kObjectXYZ;
  block->GetValue(StdXYZGen::kCoordSystem, curTime_, system, valid);
  const bool world = system == StdXYZGen::kWorldXYZ;
  SendMessageA(GetDlgItem(Page(), IDC_XYZGEN_OBJECT), BM_SETCHECK, world ? BST_UNCHECKED : BST_CHECKED, 0);
  SendMessageA(GetDlgItem(Page(), IDC_XYZGEN_WORLD), BM_SETCHECK, world ? BST_CHECKED : BST_UNCHECKED, 0);
  for (int i = 0; i < kSpinners; ++i) {
    Point3 p;
    block->GetValue(kSpinnerRows[i / 3].param, curTime_, p, valid);
    if (spinners_[i]) spinners_[i]->SetValue(p[i % 3], FALSE);
  }
}

// The spinner's axis of its row's point, at the editor's time: a key there in
// animate mode.
void XYZGenDlg::SpinnerChanged(int spinner) {
  IParamBlock* block = gen_ ? gen_->Block() : nullptr;
  if (!block || !spinners_[spinner]) return;
  const int param = kSpinnerRows[spinner / 3].param;
  Interval valid = kForeverInterval;
  Point3 p;
  block->GetValue(param, curTime_, p, valid);
  p[spinner % 3] = spinners_[spinner]->GetFVal();
  block->SetValue(param, curTime_, p);
}

void XYZGenDlg::SourceChosen(int id) {
  IParamBlock* block = gen_ ? gen_->Block() : nullptr;
  if (!block) return;
  theHold.Begin();
  block->SetValue(StdXYZGen::kCoordSystem, curTime_, id == IDC_XYZGEN_WORLD ? int(StdXYZGen::kWorldXYZ)
                                                                               : int(StdXYZGen::kObjectXYZ));
  EndEdit(true, true);
}

void XYZGenDlg::Handle(UINT message, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  if (message == WM_COMMAND && (id == IDC_XYZGEN_OBJECT || id == IDC_XYZGEN_WORLD) && HIWORD(wParam) == BN_CLICKED) {
    SourceChosen(id);
  }
  if (message == kSpinnerValueChanged && IsSpinnerId(id, kSpinners)) SpinnerChanged(id - IDC_XYZGEN_SPINNER);
}

}  // namespace host
