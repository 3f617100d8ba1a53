// The colour swatch control: what a person's actions send its parent, and the
// interface that dialogs drive it through.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "host/colorswatch.h"
#include "host/colorswatch_control.h"
#include "host/customcontrols.h"
#include "host/diagnostics.h"
#include "host/notifications.h"
#include "resource.h"
#include "support/host_window.h"

namespace {

using host::SwatchPerson;
using testing::ElementsAreArray;

struct Notification {
  UINT code;
  WORD id;
  WORD high;
  bool fromControl;  // lParam is the swatch's window
  // ElementsAreArray compares with this, so code, id, high word and sender must all match.
  bool operator==(const Notification&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Notification& n) {
  return out << "{" << n.code << ", " << n.id << ", " << n.high << (n.fromControl ? "" : ", foreign") << "}";
}

// Kept outside the fixture because the dialog procedure has no pointer to it. SetUp clears the
// list for each test.
std::vector<Notification> notifications;
HWND expectedControl = nullptr;

// Records every message in the control notification range, not just those of swatches, so an
// unexpected one shows up too. It returns true for WM_INITDIALOG, which lets the dialog set the
// default focus, and false otherwise, which leaves the message to the dialog's default handling.
INT_PTR CALLBACK PageProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= kFirstControlNotification && message <= kLastControlNotification) {
    notifications.push_back(
        {message, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam) == expectedControl});
  }
  return message == WM_INITDIALOG;
}

class ColorSwatchTest : public testing::Test {
 protected:
  // A library with the plug-in's resources stands for the plug-in.
  static void SetUpTestSuite() {
    // The library is loaded first because the control classes are registered with its handle, and
    // both must be ready before SetUp creates the dialog from its resources. A failed load is
    // reported in SetUp.
    module_ = LoadLibraryA(WIN32_FIXTURE_WITH_RESOURCES);
    InitCustomControls(module_);
  }
  static void TearDownTestSuite() { FreeLibrary(module_); }

  void SetUp() override {
    ASSERT_NE(module_, nullptr) << GetLastError();
    page_ = CreateDialogParamA(module_, MAKEINTRESOURCEA(IDD_TRIHUE_PARAMS), host_.get(), PageProc, 0);
    ASSERT_TRUE(page_);
    control_ = GetDlgItem(page_, IDC_COLOR_SWATCH_2);
    expectedControl = control_;
    swatch_ = GetIColorSwatch(control_, RGB(10, 20, 30), "Y Color");
    ASSERT_TRUE(swatch_);
    // Drops whatever creating the dialog and taking the interface sent, so each test starts from
    // an empty list.
    notifications.clear();
  }
  void TearDown() override {
    ReleaseIColorSwatch(swatch_);
    DestroyWindow(page_);
  }

  static inline HINSTANCE module_ = nullptr;
  HostWindow host_;
  HWND page_ = nullptr;
  HWND control_ = nullptr;
  IColorSwatch* swatch_ = nullptr;
};

constexpr WORD kId = IDC_COLOR_SWATCH_2;

struct ActionCase {
  const char* name;
  // The actions are joined with &&, so the first refusal skips the rest.
  std::function<bool(HWND)> actions;  // the person's, in turn; false if any was refused
  std::vector<Notification> sent;
  COLORREF shownAfter;
};

// The high word tells a finished change from one in progress. Drags send 0 with each colour change
// and leave the verdict to the release, 1 for kept and 0 for cancelled; a single pick is complete
// at once and sends its change with 1.
TEST_F(ColorSwatchTest, EachActionSendsWhatThePlatformSends) {
  const ActionCase cases[] = {
      {"drag kept",
       [](HWND c) {
         return SwatchPerson::Press(c) && SwatchPerson::Drag(c, RGB(1, 2, 3)) && SwatchPerson::Drag(c, RGB(4, 5, 6)) &&
                SwatchPerson::Release(c, true);
       },
       {{kSwatchButtonDown, kId, 0, true},
        {kSwatchColorChanged, kId, 0, true},
        {kSwatchColorChanged, kId, 0, true},
        {kSwatchButtonUp, kId, 1, true}},
       RGB(4, 5, 6)},
      {"drag cancelled shows the colour of the press again",
       [](HWND c) { return SwatchPerson::Press(c) && SwatchPerson::Drag(c, RGB(1, 2, 3)) && SwatchPerson::Release(c, false); },
       {{kSwatchButtonDown, kId, 0, true}, {kSwatchColorChanged, kId, 0, true}, {kSwatchButtonUp, kId, 0, true}},
       RGB(10, 20, 30)},
      {"single pick", [](HWND c) { return SwatchPerson::Pick(c, RGB(255, 128, 0)); },
       {{kSwatchColorChanged, kId, 1, true}}, RGB(255, 128, 0)},
      {"drag without a press", [](HWND c) { return SwatchPerson::Drag(c, RGB(1, 1, 1)); }, {}, RGB(10, 20, 30)},
      {"release without a press", [](HWND c) { return SwatchPerson::Release(c, true); }, {}, RGB(10, 20, 30)},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the starting colour back without notifying, because the cases share one swatch and a
    // cancelled drag must return to exactly this colour.
    swatch_->SetColor(RGB(10, 20, 30), 0);
    notifications.clear();
    // A refused action sends nothing, so an empty list of notifications also means that the action
    // must return false.
    EXPECT_EQ(c.actions(control_), !c.sent.empty());
    EXPECT_THAT(notifications, ElementsAreArray(c.sent));
    EXPECT_EQ(swatch_->GetColor(), c.shownAfter);
    EXPECT_EQ(host::DescribeSwatch(control_)->color, c.shownAfter);
  }
}

TEST_F(ColorSwatchTest, APressOrPickDuringADragIsRefused) {
  ASSERT_TRUE(SwatchPerson::Press(control_));
  EXPECT_FALSE(SwatchPerson::Press(control_));
  EXPECT_FALSE(SwatchPerson::Pick(control_, RGB(1, 2, 3)));
  EXPECT_TRUE(host::DescribeSwatch(control_)->pressed);
  EXPECT_TRUE(SwatchPerson::Release(control_, true));
  // The two are the first press and the release; the refused press and pick added none and left
  // the drag running.
  EXPECT_EQ(notifications.size(), 2u);
}

TEST_F(ColorSwatchTest, SetColorNotifiesOnlyWhenAskedAndReturnsThePreviousColour) {
  EXPECT_EQ(swatch_->SetColor(RGB(9, 9, 9), FALSE), RGB(10, 20, 30));
  EXPECT_TRUE(notifications.empty());
  // The colour returned is the one set silently above, so the call without a notification did take
  // effect. Asked to notify, the program's change is sent with 1 in the high word, like a person's
  // single pick.
  EXPECT_EQ(swatch_->SetColor(RGB(7, 7, 7), TRUE), RGB(9, 9, 9));
  EXPECT_THAT(notifications, ElementsAreArray({Notification{kSwatchColorChanged, kId, 1, true}}));
  EXPECT_EQ(host::DescribeSwatch(control_)->title, "Y Color");
}

TEST_F(ColorSwatchTest, AnInactiveSwatchRefusesThePerson) {
  swatch_->Activate(FALSE);
  EXPECT_FALSE(host::DescribeSwatch(control_)->active);
  // The window itself is disabled as well, so Windows sends it no mouse or keyboard input.
  EXPECT_TRUE(GetWindowLongA(control_, GWL_STYLE) & WS_DISABLED);
  EXPECT_FALSE(SwatchPerson::Pick(control_, RGB(1, 2, 3)));
  EXPECT_FALSE(SwatchPerson::Press(control_));
  EXPECT_TRUE(notifications.empty());
  swatch_->Activate(TRUE);
  EXPECT_TRUE(SwatchPerson::Pick(control_, RGB(1, 2, 3)));
}

TEST_F(ColorSwatchTest, OnlySwatchesHaveTheInterfaceAndAnEndedOneFailsCleanly) {
  EXPECT_EQ(GetIColorSwatch(GetDlgItem(page_, IDC_MAP_BUTTON_0), 0, "button"), nullptr);
  EXPECT_FALSE(SwatchPerson::Pick(GetDlgItem(page_, IDC_MAP_BUTTON_0), 0));
  EXPECT_FALSE(host::DescribeSwatch(GetDlgItem(page_, IDC_MAP_BUTTON_0)));

  // Its colour is not 0, so the zeros expected after the window has ended cannot be mistaken for
  // the colour it was given.
  IColorSwatch* other = GetIColorSwatch(GetDlgItem(page_, IDC_COLOR_SWATCH_0), RGB(1, 1, 1), "Origin Color");
  // Ends the windows while two interfaces to them are still held. Calls through such an interface
  // must do nothing and return 0 until it is released.
  DestroyWindow(page_);
  EXPECT_EQ(other->GetColor(), 0u);
  EXPECT_EQ(other->SetColor(RGB(2, 2, 2), TRUE), 0u);
  other->Activate(FALSE);
  EXPECT_FALSE(SwatchPerson::Pick(control_, RGB(1, 2, 3)));
  EXPECT_TRUE(notifications.empty());
  ReleaseIColorSwatch(other);

  // The capture has to exist before the second release in order to count its report.
  host::DiagnosticsCapture capture;
  ReleaseIColorSwatch(other);  // a second release is reported, not a crash
  EXPECT_EQ(capture.Count(host::DiagnosticKind::kMisuse), 1u);
}

}  // namespace
