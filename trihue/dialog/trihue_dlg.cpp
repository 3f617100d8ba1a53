// TRIHUE: the texture's parameter dialog.
#include "dialog/trihue_dlg.h"

#include <new>

#include "dialog/color_ref.h"
#include "host/diagnostics.h"
#include "resource.h"
#include "trihue_plugin.h"

namespace {

// The source name under which consistency checks report.
const char kSourceName[] = "TRIHUE";

// A local interval that starts empty, for updates whose narrowing is not read.
void UpdateAt(TrihueTexmap* tex, TimeValue t) {
  Interval valid = kEmptyInterval;
  tex->Update(t, valid);
}

}  // namespace

// ---------------------------------------------------------------- The texture's side

ParamDlg* TrihueTexmap::CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) {
  auto* dlg = new (std::nothrow) TrihueDlg(hwMtlEdit, imp, this);
  if (dlg) dlg->LoadDialog();
  paramDlg = dlg;
  return dlg;
}

// ---------------------------------------------------------------- Lifetime

TrihueDlg::TrihueDlg(HWND hwMtlEdit, IMtlParams* imp, TrihueTexmap* m)
    : hAbout(nullptr),
      hwmedit(hwMtlEdit),
      hPanel(nullptr),
      xyzGenDlg(nullptr),
      ip(imp),
      theTex(m),
      cs{},
      curTime(imp->GetTime()),
      isActive(0),
      valid(0) {
  hAbout = ip->AddRollupPage(hInstance, MAKEINTRESOURCEA(IDD_TRIHUE_ABOUT), AboutPageProc, "About",
                             reinterpret_cast<LPARAM>(this), 0);
  hPanel = ip->AddRollupPage(hInstance, MAKEINTRESOURCEA(IDD_TRIHUE_PARAMS), ParamsPageProc, "Parameters",
                             reinterpret_cast<LPARAM>(this), 0);
  xyzGenDlg = theTex->xyzGen->CreateParamDlg(hwmedit, ip);
}

// Pages may stay on the editor's panel after the dialog: its swatches are
// left inactive, so that none shows a colour that nothing takes. A drag under
// way is cancelled first, while the page still hears of it.
TrihueDlg::~TrihueDlg() {
  ActivateDlg(FALSE);
  if (xyzGenDlg) xyzGenDlg->DeleteThis();
  theTex->paramDlg = nullptr;
  // The pointer-sized call: the whole pointer was stored, so the whole is cleared.
  SetWindowLongPtrA(hPanel, GWLP_USERDATA, 0);
  SetWindowLongPtrA(hAbout, GWLP_USERDATA, 0);
  hPanel = nullptr;
  hAbout = nullptr;
  for (IColorSwatch* swatch : cs) {
    if (swatch) ReleaseIColorSwatch(swatch);
  }
}

void TrihueDlg::DeleteThis() { delete this; }

// ---------------------------------------------------------------- ParamDlg

Class_ID TrihueDlg::ClassID() { return kTrihueClassID; }

// Only another Trihue texture can be edited here: a thing of another class or
// superclass is reported once for each failed test and leaves the dialog and
// both textures as they were.
void TrihueDlg::SetThing(ReferenceTarget* m) {
  bool ours = true;
  if (!m || m->ClassID() != kTrihueClassID) {
    assert1(__LINE__, kSourceName);
    ours = false;
  }
  if (!m || m->SuperClassID() != kTexmapSuperClass) {
    assert1(__LINE__, kSourceName);
    ours = false;
  }
  auto* tex = ours ? dynamic_cast<TrihueTexmap*>(m) : nullptr;
  if (!tex) return;
  theTex->paramDlg = nullptr;
  theTex = tex;
  if (xyzGenDlg) xyzGenDlg->SetThing(theTex->xyzGen);
  theTex->paramDlg = this;
  LoadDialog();
}

ReferenceTarget* TrihueDlg::GetThing() { return theTex; }

void TrihueDlg::SetTime(TimeValue t) {
  if (t == curTime) return;
  if (xyzGenDlg) xyzGenDlg->SetTime(t);
  curTime = t;
  UpdateTexture(t);
  LoadDialog();
  InvalidateRect(hPanel, nullptr, FALSE);
}

void TrihueDlg::ReloadDialog() {
  UpdateTexture(curTime);
  LoadDialog();
}

void TrihueDlg::ActivateDlg(BOOL onOff) {
  for (IColorSwatch* swatch : cs) {
    if (swatch) swatch->Activate(onOff);
  }
}

int TrihueDlg::FindSubTexFromHWND(HWND) { return -1; }
int TrihueDlg::FindSubMtlFromHWND(HWND) { return -1; }

// ---------------------------------------------------------------- Controls

void TrihueDlg::UpdateTexture(TimeValue t) { UpdateAt(theTex, t); }

void TrihueDlg::LoadDialog() {
  UpdateTexture(curTime);
  for (int i = 0; i < kNumColors; ++i) {
    if (cs[i]) cs[i]->SetColor(ColorToColorRef(theTex->col[i]), 0);
  }
  UpdateSubTexNames();
}

void TrihueDlg::UpdateSubTexNames() {
  for (int i = 0; i < kNumColors; ++i) {
    Texmap* m = theTex->subTex[i];
    TSTR name = m ? m->GetFullName() : TSTR(GetString(IDS_NONE));
    SetDlgItemTextA(hPanel, IDC_MAP_BUTTON_0 + i, name.data());
  }
}
