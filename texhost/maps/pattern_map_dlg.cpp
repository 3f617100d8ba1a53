/*
 * Shows a pattern map's two colours and its size on a panel page and writes the user's changes
 * back to the map's parameter block. Load carries values from the block to the controls, and
 * Handle passes control messages to ColorChanged and SizeChanged, which carry them back, both ways
 * at curTime_. The map's link to its dialog and map_ change together. The generator's dialog, when
 * there is one, follows this one's time, map and activation.
 */
#include "maps/pattern_map_dlg.h"

#include <algorithm>
#include <cmath>

#include "host/customcontrols.h"
#include "host/diagnostics.h"
#include "host/hold.h"
#include "host/host_pages.h"
#include "host/notifications.h"

namespace texhost {
namespace {

// One index picks the same colour in these three arrays and in swatches_.
const char* const kColorTitles[2] = {"Color 1", "Color 2"};
constexpr int kSwatchIds[2] = {IDC_PATTERN_COLOR1, IDC_PATTERN_COLOR2};
constexpr int kColorParams[2] = {SolidPatternMap::kColor1, SolidPatternMap::kColor2};

// A colour on the 0..1 scale as a swatch shows it, each channel rounded.
COLORREF AsColorRef(const Color& c) {
  auto byte = [](float x) { return COLORREF(std::lround(std::clamp(double(x), 0.0, 1.0) * 255.0)); };
  // Red is the low byte: channels 1, 0.5 and 0 become 255, 128 and 0, so 0x000080FF.
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16;
}

}  // namespace

ParamDlg* SolidPatternMap::CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) {
  // The constructor reads the time from imp at once, so a null one must stop here.
  return imp ? new (std::nothrow) PatternMapDlg(this, hwMtlEdit, imp) : nullptr;
}

PatternMapDlg::PatternMapDlg(SolidPatternMap* map, HWND hwMtlEdit, IMtlParams* ip)
    : HostPage(ip), map_(map), curTime_(ip->GetTime()) {
  InitCustomControls(GetModuleHandleA(nullptr));
  map_->SetDialog(this);
  AddTo(host::HostResources(), IDD_PATTERN_MAP_PARAMS, "Parameters");
  if (XYZGen* gen = map_->Generator()) xyzGenDlg_ = gen->CreateParamDlg(hwMtlEdit, ip);
  Load();
}

// The page may stay on the panel after the dialog: its controls are left
// inactive, a drag under way cancelled first while the page still hears it.
PatternMapDlg::~PatternMapDlg() {
  // Uses the swatches, the spinner and the generator's dialog, so it must run before they are
  // released.
  ActivateDlg(FALSE);
  if (xyzGenDlg_) xyzGenDlg_->DeleteThis();
  map_->SetDialog(nullptr);
  for (IColorSwatch* swatch : swatches_) ReleaseIColorSwatch(swatch);
  ReleaseISpinner(size_);
}

void PatternMapDlg::DeleteThis() { delete this; }

void PatternMapDlg::SetThing(ReferenceTarget* m) {
  auto* map = dynamic_cast<SolidPatternMap*>(m);
  // A null m fails the cast; the class ID also refuses a map of the same C++ class but another
  // kind.
  if (!map || map->ClassID() != map_->ClassID()) {
    host::Diagnostics::Report(host::DiagnosticKind::kMisuse, "a pattern map's dialog was given a thing of another kind");
    return;
  }
  // Unlinking first means that the same map given again still ends up linked to this dialog.
  map_->SetDialog(nullptr);
  map_ = map;
  map_->SetDialog(this);
  if (xyzGenDlg_ && map_->Generator()) xyzGenDlg_->SetThing(map_->Generator());
  Load();
}

void PatternMapDlg::SetTime(TimeValue t) {
  if (t == curTime_) return;
  if (xyzGenDlg_) xyzGenDlg_->SetTime(t);
  // Load reads at curTime_, so the new time is stored first.
  curTime_ = t;
  Load();
}

void PatternMapDlg::ActivateDlg(BOOL onOff) {
  for (IColorSwatch* swatch : swatches_) {
    if (swatch) swatch->Activate(onOff);
  }
  if (size_) size_->Enable(onOff);
  if (xyzGenDlg_) xyzGenDlg_->ActivateDlg(onOff);
}

void PatternMapDlg::Initialise(HWND page) {
  for (int i = 0; i < 2; ++i) swatches_[i] = GetIColorSwatch(GetDlgItem(page, kSwatchIds[i]), 0, kColorTitles[i]);
  size_ = GetISpinner(GetDlgItem(page, IDC_PATTERN_SIZE));
  if (!size_) return;
  size_->SetLimits(0, 100000, FALSE);
  size_->SetScale(0.1f);
  size_->LinkToEdit(GetDlgItem(page, IDC_PATTERN_SIZE_FIELD), kSpinnerFloat);
}

void PatternMapDlg::Load() {
  IParamBlock* block = map_->Block();
  if (!block) return;
  Interval valid = kForeverInterval;
  for (int i = 0; i < 2; ++i) {
    Color c;
    block->GetValue(kColorParams[i], curTime_, c, valid);
    if (swatches_[i]) swatches_[i]->SetColor(AsColorRef(c), FALSE);
  }
  float size = 0;
  block->GetValue(SolidPatternMap::kSize, curTime_, size, valid);
  if (size_) size_->SetValue(size, FALSE);
}

// A final change is an undo step of its own.
void PatternMapDlg::ColorChanged(WPARAM wParam) {
  // The low word of wParam names the swatch; -1 stands for any other control and is dropped below.
  const int n = LOWORD(wParam) == IDC_PATTERN_COLOR2 ? 1 : LOWORD(wParam) == IDC_PATTERN_COLOR1 ? 0 : -1;
  IParamBlock* block = map_->Block();
  if (n < 0 || !swatches_[n] || !block) return;
  const bool final = HIWORD(wParam) != 0;
  // The hold opens before SetValue so that the change falls inside it.
  if (final) theHold.Begin();
  block->SetValue(kColorParams[n], curTime_, Color(swatches_[n]->GetColor()));
  if (final) EndEdit(true, false);
}

void PatternMapDlg::SizeChanged() {
  if (IParamBlock* block = map_->Block(); block && size_) block->SetValue(SolidPatternMap::kSize, curTime_, size_->GetFVal());
}

void PatternMapDlg::Handle(UINT message, WPARAM wParam, LPARAM) {
  if (message == kSwatchColorChanged) ColorChanged(wParam);
  if (message == kSpinnerValueChanged && LOWORD(wParam) == IDC_PATTERN_SIZE) SizeChanged();
}

}  // namespace texhost
