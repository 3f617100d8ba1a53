// TRIHUE: the two rollup pages' procedures and the Parameters page's handler.
#include <windows.h>

#include "dialog/color_ref.h"
#include "dialog/trihue_dlg.h"
#include "host/hold.h"
#include "host/notifications.h"
#include "resource.h"

namespace {

// Posted to the material editor's window when a map button is clicked, with
// the colour index and the texture.
constexpr UINT kMapButtonMessage = 0x4402;

const char kUndoLabel[] = "Param Change";

bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEMOVE && msg <= WM_LBUTTONUP; }

// The dialog that a page is bound to, or null. The pointer-sized call, so that
// a 64-bit pointer comes back whole.
TrihueDlg* DialogOf(HWND hWnd) { return reinterpret_cast<TrihueDlg*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA)); }

void Bind(HWND hWnd, TrihueDlg* dlg) { SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dlg)); }

}  // namespace

INT_PTR CALLBACK AboutPageProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    Bind(hWnd, reinterpret_cast<TrihueDlg*>(lParam));
    return TRUE;
  }
  TrihueDlg* dlg = DialogOf(hWnd);
  if (!dlg) return FALSE;
  if (IsMouseMessage(msg)) dlg->ip->RollupMouseMessage(hWnd, msg, wParam, lParam);
  return FALSE;
}

INT_PTR CALLBACK ParamsPageProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TrihueDlg* dlg;
  if (msg == WM_INITDIALOG) {
    dlg = reinterpret_cast<TrihueDlg*>(lParam);
    if (dlg) {
      dlg->hPanel = hWnd;
      Bind(hWnd, dlg);
    }
  } else {
    dlg = DialogOf(hWnd);
  }
  if (!dlg) return FALSE;
  dlg->isActive = 1;
  const BOOL result = dlg->ParamsPageHandler(hWnd, msg, wParam, lParam);
  dlg->isActive = 0;
  return result;
}

BOOL TrihueDlg::ParamsPageHandler(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      if (!valid) {
        valid = 1;
        ReloadDialog();
      }
      return FALSE;
    case WM_INITDIALOG:
      for (int i = 0; i < kNumColors; ++i) {
        TSTR title = theTex->GetSubTexmapSlotName(i);
        cs[i] = GetIColorSwatch(GetDlgItem(hWnd, IDC_COLOR_SWATCH_0 + i), ColorToColorRef(theTex->col[i]),
                                title.data());
      }
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= IDC_MAP_BUTTON_0 && id <= IDC_MAP_BUTTON_3) {
        PostMessageA(hwmedit, kMapButtonMessage, WPARAM(id - IDC_MAP_BUTTON_0), reinterpret_cast<LPARAM>(theTex));
      }
      return FALSE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      ip->RollupMouseMessage(hWnd, msg, wParam, lParam);
      return FALSE;
    case kSpinnerValueChanged:
      if (!theHold.Holding()) theHold.Begin();
      return FALSE;
    case kSpinnerButtonDown:
    case kSwatchButtonDown:
      theHold.Begin();
      return FALSE;
    case kSpinnerButtonUp:
      if (HIWORD(wParam)) theHold.Accept(kUndoLabel);
      else theHold.Cancel();
      theTex->NotifyChanged();
      ip->MtlChanged();
      return FALSE;
    case kSwatchColorChanged:
      ChangeColor(wParam);
      return FALSE;
    case kSwatchButtonUp:
      if (HIWORD(wParam)) theHold.Accept(kUndoLabel);
      else theHold.Cancel();
      return FALSE;
    case kCustomEditEnter:
      theHold.Accept(kUndoLabel);
      theTex->NotifyChanged();
      ip->MtlChanged();
      return FALSE;
    default:
      return FALSE;
  }
}

// A swatch's colour changed: written into the texture at curTime, in a hold of
// its own when the change is final. A swatch that the page could not make
// changes nothing.
void TrihueDlg::ChangeColor(WPARAM wParam) {
  const int n = LOWORD(wParam) - IDC_COLOR_SWATCH_0;
  if (n < 0 || n >= kNumColors || !cs[n]) return;
  const bool up = HIWORD(wParam) != 0;
  if (up) theHold.Begin();
  theTex->SetColor(n, Color(cs[n]->GetColor()), curTime);
  if (up) {
    theHold.Accept(kUndoLabel);
    theTex->NotifyChanged();
  }
}
