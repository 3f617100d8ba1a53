#include "host/host_page.h"

#include <utility>

#include "host/hold.h"
#include "host/notifications.h"

namespace host {
namespace {

const char kUndoLabel[] = "Param Change";

// Set while the page handles a message, whatever it held before.
class Editing {
 public:
  explicit Editing(bool& flag) : flag_(flag), was_(std::exchange(flag, true)) {}
  ~Editing() { flag_ = was_; }

 private:
  bool& flag_;
  bool was_;
};

}  // namespace

HostPage::~HostPage() { SetWindowLongPtrA(page_, GWLP_USERDATA, 0); }

void HostPage::AddTo(HINSTANCE module, int dialogTemplate, const char* title) {
  page_ = ip_->AddRollupPage(module, MAKEINTRESOURCEA(dialogTemplate), PageProc, title, reinterpret_cast<LPARAM>(this));
  valid_ = true;
}

void HostPage::ChangedElsewhere() {
  if (editing_) return;
  valid_ = false;
  InvalidateRect(page_, nullptr, FALSE);
}

void HostPage::EndEdit(bool keep, bool tellEditor) {
  if (!theHold.Holding()) return;
  if (keep) {
    theHold.Accept(kUndoLabel);
  } else {
    theHold.Cancel();
  }
  if (tellEditor) ip_->MtlChanged();
}

void HostPage::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      if (valid_) return;
      valid_ = true;
      Load();
      return;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: ip_->RollupMouseMessage(page_, message, wParam, lParam); return;
    case kSwatchButtonDown:
    case kSpinnerButtonDown: theHold.Begin(); return;
    case kSpinnerValueChanged:
      if (!theHold.Holding()) theHold.Begin();
      break;
    case kSwatchButtonUp: EndEdit(HIWORD(wParam) != 0, false); return;
    case kSpinnerButtonUp: EndEdit(HIWORD(wParam) != 0, true); return;
    case kCustomEditEnter: EndEdit(true, true); return;
    default: break;
  }
  Handle(message, wParam, lParam);
}

INT_PTR CALLBACK HostPage::PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(window, GWLP_USERDATA, lParam);
    if (auto* page = reinterpret_cast<HostPage*>(lParam)) {
      page->page_ = window;
      page->Initialise(window);
    }
    return TRUE;
  }
  auto* page = reinterpret_cast<HostPage*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!page) return FALSE;
  Editing editing(page->editing_);
  page->Dispatch(message, wParam, lParam);
  return FALSE;
}

}  // namespace host
