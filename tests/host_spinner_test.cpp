// The spinner and custom edit controls: what a person's actions (the mouse on
// the arrows, the keyboard and the wheel over the field, a number entered)
// send their parent, and the interfaces that dialogs drive them through.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/custom_edit.h"
#include "host/custom_edit_control.h"
#include "host/customcontrols.h"
#include "host/diagnostics.h"
#include "host/notifications.h"
#include "host/spinner.h"
#include "host/spinner_control.h"

namespace {

using host::EditPerson;
using host::EntryResult;
using host::SpinnerArrow;
using host::SpinnerPerson;
using testing::ElementsAreArray;
using testing::IsEmpty;

// One message as the parent received it. The id is the low word of wParam and high is the high
// word, whose meaning depends on the code.
struct Notification {
  UINT code;
  WORD id;
  WORD high;
  bool operator==(const Notification&) const = default;
};
// Lets a failed matcher print the messages as numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Notification& n) {
  return out << "{" << n.code << ", " << n.id << ", " << n.high << "}";
}

// Globals because a window procedure has no test object to write to. SetUp empties them for each
// test.
std::vector<Notification> notifications;
bool fromWrongWindow = false;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= kFirstControlNotification && message <= kLastControlNotification) {
    notifications.push_back({message, LOWORD(wParam), HIWORD(wParam)});
    // Only sets a flag, which TearDown checks once, so a wrong sender in any message fails the
    // test whatever the test itself looks at.
    if (GetDlgItem(window, LOWORD(wParam)) != reinterpret_cast<HWND>(lParam)) fromWrongWindow = true;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

constexpr WORD kSpinnerId = 300;
constexpr WORD kEditId = 301;
constexpr WORD kLoneEditId = 302;

// Builds a parent page with a spinner, a field linked to it and a second field with no spinner.
// The numbers in the tests count from the state made in SetUp: limits -10 to 10, scale 0.5 and
// value 1.
class SpinnerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitCustomControls(GetModuleHandleA(nullptr));
    WNDCLASSA parent{};
    parent.lpfnWndProc = ParentProc;
    parent.hInstance = GetModuleHandleA(nullptr);
    parent.lpszClassName = kParentClass;
    RegisterClassA(&parent);
  }
  static void TearDownTestSuite() { UnregisterClassA(kParentClass, GetModuleHandleA(nullptr)); }

  void SetUp() override {
    parent_ = CreateWindowExA(0, kParentClass, "page", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(parent_);
    control_ = Child(host::kSpinnerClassName, kSpinnerId, 60, 10, 10);
    edit_ = Child(host::kCustomEditClassName, kEditId, 10, 10, 50);
    loneEdit_ = Child(host::kCustomEditClassName, kLoneEditId, 10, 40, 50);
    spinner_ = GetISpinner(control_);
    ASSERT_TRUE(spinner_);
    spinner_->SetLimits(-10, 10);
    spinner_->SetScale(0.5f);
    spinner_->LinkToEdit(edit_, kSpinnerFloat);
    spinner_->SetValue(1, FALSE);
    // Comes after the set-up calls, so that nothing they may send counts towards a test.
    notifications.clear();
    fromWrongWindow = false;
  }
  void TearDown() override {
    EXPECT_FALSE(fromWrongWindow) << "lParam is the control that sends";
    ReleaseISpinner(spinner_);
    // Destroying the parent destroys its child controls too, so they need no calls of their own.
    DestroyWindow(parent_);
  }
  // For a child window the menu argument of CreateWindowExA carries the control id, by which
  // GetDlgItem finds the control again in ParentProc.
  HWND Child(const char* windowClass, WORD id, int x, int y, int width) {
    HWND child = CreateWindowExA(0, windowClass, "", WS_CHILD | WS_VISIBLE, x, y, width, 20, parent_,
                                 reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleA(nullptr), nullptr);
    EXPECT_TRUE(child) << windowClass << " " << GetLastError();
    return child;
  }
  std::string FieldText(HWND field) const { return host::DescribeCustomEdit(field)->text; }
  float Value() const { return host::DescribeSpinner(control_)->value; }

  static constexpr char kParentClass[] = "SpinnerTestPage";
  HWND parent_ = nullptr;
  HWND control_ = nullptr;
  HWND edit_ = nullptr;
  HWND loneEdit_ = nullptr;
  ISpinner* spinner_ = nullptr;
};

// The high word separates cases with the same code: a value change has 1 when dragged and 0 when
// typed, and a button up has 1 when kept and 0 when cancelled.
constexpr Notification kDown{kSpinnerButtonDown, kSpinnerId, 0};
constexpr Notification kDragged{kSpinnerValueChanged, kSpinnerId, 1};
constexpr Notification kKept{kSpinnerButtonUp, kSpinnerId, 1};
constexpr Notification kCancelled{kSpinnerButtonUp, kSpinnerId, 0};
constexpr Notification kTyped{kSpinnerValueChanged, kSpinnerId, 0};
constexpr Notification kEntered{kCustomEditEnter, kEditId, 0};

struct ActionCase {
  const char* name;
  std::function<bool(HWND)> actions;  // the person's, in turn; false if any was refused
  std::vector<Notification> sent;
  float valueAfter;
  const char* shownAfter;  // in the linked field
};

TEST_F(SpinnerTest, EachActionSendsWhatTheMouseSends) {
  // Each case starts from the value 1. In the steps case, Step(c, 2) goes to 1.5 and 2 and Step(c,
  // -1) back to 1.5. Each single step sends its own down, change and up, which makes nine
  // messages.
  const ActionCase cases[] = {
      {"drag kept",
       [](HWND c) {
         // Drag takes the value to reach, not a distance, and does not round it to the scale: 3.25
         // stays as it is with a scale of 0.5.
         return SpinnerPerson::Press(c, SpinnerArrow::kUp) && SpinnerPerson::Drag(c, 2) && SpinnerPerson::Drag(c, 3.25f) &&
                SpinnerPerson::Release(c, true);
       },
       {kDown, kDragged, kDragged, kKept}, 3.25f, "3.25"},
      {"drag cancelled shows the value of the press again",
       [](HWND c) {
         // Going back to 1 sends no value change of its own, so the cancelled button up is the
         // parent's only notice to read the value again.
         return SpinnerPerson::Press(c, SpinnerArrow::kDown) && SpinnerPerson::Drag(c, -4) && SpinnerPerson::Release(c, false);
       },
       {kDown, kDragged, kCancelled}, 1, "1"},
      {"a drag past the limits stops at them",
       [](HWND c) {
         // The drag to 50 stops at 10. The drag to 60 also gives 10, which changes nothing and so
         // sends nothing, leaving a single change in the list.
         return SpinnerPerson::Press(c, SpinnerArrow::kUp) && SpinnerPerson::Drag(c, 50) && SpinnerPerson::Drag(c, 60) &&
                SpinnerPerson::Release(c, true);
       },
       {kDown, kDragged, kKept}, 10, "10"},
      {"steps up and down by the scale", [](HWND c) { return SpinnerPerson::Step(c, 2) && SpinnerPerson::Step(c, -1); },
       {kDown, kDragged, kKept, kDown, kDragged, kKept, kDown, kDragged, kKept}, 1.5f, "1.5"},
      {"drag without a press", [](HWND c) { return SpinnerPerson::Drag(c, 5); }, {}, 1, "1"},
      {"release without a press", [](HWND c) { return SpinnerPerson::Release(c, true); }, {}, 1, "1"},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.name);
    spinner_->SetValue(1, FALSE);
    notifications.clear();
    // An empty list stands for a refused action, so the actions must answer true exactly when
    // something is expected to be sent.
    EXPECT_EQ(c.actions(control_), !c.sent.empty());
    EXPECT_THAT(notifications, ElementsAreArray(c.sent));
    EXPECT_EQ(spinner_->GetFVal(), c.valueAfter);
    EXPECT_EQ(FieldText(edit_), c.shownAfter);
  }
}

TEST_F(SpinnerTest, APressOrStepWhileAnArrowIsHeldIsRefused) {
  ASSERT_TRUE(SpinnerPerson::Press(control_, SpinnerArrow::kUp));
  EXPECT_FALSE(SpinnerPerson::Press(control_, SpinnerArrow::kDown));
  EXPECT_FALSE(SpinnerPerson::Step(control_, 1));
  EXPECT_TRUE(host::DescribeSpinner(control_)->pressed);
  EXPECT_TRUE(SpinnerPerson::Release(control_, true));
  // The refused press and step leave no trace, and a release without a drag sends no value change.
  EXPECT_THAT(notifications, ElementsAreArray({kDown, kKept}));
}

TEST_F(SpinnerTest, TheMouseDragsByTheScaleForEachPixelAndAClickSteps) {
  SendMessageA(control_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 14));  // the lower arrow
  EXPECT_EQ(GetCapture(), control_);
  SendMessageA(control_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 13));  // within the threshold: still a click
  EXPECT_EQ(Value(), 1);
  // The distance counts from the press at y 14: 4 pixels up at 0.5 each take 1 to 3.
  SendMessageA(control_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 10));  // 4 pixels up
  EXPECT_EQ(Value(), 3);
  // Still measured from the press and not from the last move: 14 to 20 is 6 pixels down, so 1 - 3
  // = -2.
  SendMessageA(control_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 20));  // 6 pixels below the press
  EXPECT_EQ(Value(), -2);
  // A release after a drag only keeps the value. The lower arrow does not step as well, or the
  // value would end at -2.5.
  SendMessageA(control_, WM_LBUTTONUP, 0, MAKELPARAM(5, 20));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_THAT(notifications, ElementsAreArray({kDown, kDragged, kDragged, kKept}));

  notifications.clear();
  SendMessageA(control_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));  // the upper arrow
  // The pointer has not moved, so the release counts as a click and steps from -2 to -1.5.
  SendMessageA(control_, WM_LBUTTONUP, 0, MAKELPARAM(5, 2));
  EXPECT_EQ(Value(), -1.5f) << "a click steps up by the scale";
  EXPECT_THAT(notifications, ElementsAreArray({kDown, kDragged, kKept}));
}

TEST_F(SpinnerTest, TheRightButtonOrALostCaptureCancelsAMouseDrag) {
  for (const bool rightButton : {true, false}) {
    SCOPED_TRACE(rightButton ? "right button" : "capture lost");
    notifications.clear();
    SendMessageA(control_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 14));
    SendMessageA(control_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 4));
    // Ten pixels up from the press at 0.5 each: 1 + 5 = 6.
    EXPECT_EQ(Value(), 6);
    if (rightButton) {
      SendMessageA(control_, WM_RBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 4));
    } else {
      // Taking the capture for another window makes Windows send WM_CAPTURECHANGED to the spinner.
      // The release after it keeps the parent from holding the mouse for the rest of the test.
      SetCapture(parent_);
      ReleaseCapture();
    }
    EXPECT_EQ(Value(), 1);
    EXPECT_FALSE(host::DescribeSpinner(control_)->pressed);
    EXPECT_THAT(notifications, ElementsAreArray({kDown, kDragged, kCancelled}));
    SendMessageA(control_, WM_LBUTTONUP, 0, MAKELPARAM(5, 4));
    EXPECT_EQ(notifications.size(), 3u) << "the release after the end sends nothing";
  }
}

TEST_F(SpinnerTest, SetValueHoldsTheLimitsAndNotifiesOnlyWhenAsked) {
  spinner_->SetValue(25, FALSE);
  EXPECT_EQ(spinner_->GetFVal(), 10);
  EXPECT_THAT(notifications, IsEmpty());
  spinner_->SetValue(-2.5f, TRUE);
  // Only the whole number read is rounded. The stored value stays -2.5, as GetFVal shows below.
  EXPECT_EQ(spinner_->GetIVal(), -3) << "rounded half away from zero";
  EXPECT_THAT(notifications, ElementsAreArray({kTyped}));
  spinner_->SetLimits(5, 0, FALSE);  // the other way round
  EXPECT_EQ(spinner_->GetFVal(), -2.5f) << "kept until the limits are asked to hold";
  // With TRUE the value is brought within the new limits at once, so -2.5 becomes 0.
  spinner_->SetLimits(0, 5, TRUE);
  EXPECT_EQ(spinner_->GetFVal(), 0);
  EXPECT_EQ(host::DescribeSpinner(control_)->minimum, 0);
  EXPECT_EQ(host::DescribeSpinner(control_)->maximum, 5);
}

TEST_F(SpinnerTest, AWholeNumberSpinnerRoundsWhatItIsGivenAndStepsByOneAtLeast) {
  spinner_->LinkToEdit(edit_, kSpinnerInt);
  // A step of 0.1 would be rounded away in a whole number spinner, so the step below moves by 1,
  // from 3 to 4.
  spinner_->SetScale(0.1f);
  spinner_->SetValue(2.6f, FALSE);
  EXPECT_EQ(spinner_->GetFVal(), 3);
  EXPECT_EQ(FieldText(edit_), "3");
  EXPECT_TRUE(SpinnerPerson::Step(control_, 1));
  EXPECT_EQ(spinner_->GetIVal(), 4);
  EXPECT_EQ(EditPerson::Enter(edit_, "7.4"), EntryResult::kEntered);
  EXPECT_EQ(spinner_->GetIVal(), 7);
}

TEST_F(SpinnerTest, ANumberEnteredInTheFieldIsTheSpinnersThenTheFieldsNotice) {
  EXPECT_EQ(EditPerson::Enter(edit_, " 2.5 "), EntryResult::kEntered);
  EXPECT_EQ(spinner_->GetFVal(), 2.5f);
  EXPECT_EQ(FieldText(edit_), "2.5");
  // The spinner's message comes first, so when the parent hears from the field the spinner already
  // has the new value.
  EXPECT_THAT(notifications, ElementsAreArray({kTyped, kEntered}));

  notifications.clear();
  // A valid number outside the limits is not refused: it is entered as 10 and the field is
  // rewritten to match.
  EXPECT_EQ(EditPerson::Enter(edit_, "1e6"), EntryResult::kEntered);
  EXPECT_EQ(spinner_->GetFVal(), 10) << "held within the limits";
  EXPECT_EQ(FieldText(edit_), "10");
  EXPECT_THAT(notifications, ElementsAreArray({kTyped, kEntered}));
}

TEST_F(SpinnerTest, TextThatIsNoNumberIsRefusedAndTheFieldShowsTheValueAgain) {
  // Some of these are forms that strtof reads, such as inf, nan and 0x10, yet the field refuses
  // them. 1e39 is beyond the largest float, about 3.4e38.
  for (const char* text : {"abc", "", "1,5", "inf", "nan", "0x10", "1e39", "--1", "+"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(EditPerson::Enter(edit_, text), EntryResult::kRefused);
    EXPECT_EQ(spinner_->GetFVal(), 1);
    EXPECT_EQ(FieldText(edit_), "1");
  }
  EXPECT_THAT(notifications, IsEmpty());
  EXPECT_EQ(EditPerson::Enter(edit_, "+4"), EntryResult::kEntered);
  EXPECT_EQ(spinner_->GetFVal(), 4);
}

TEST_F(SpinnerTest, AFieldOfItsOwnKeepsWhatIsEnteredAndTellsItsParent) {
  // No spinner is linked to this field, so its text need not be a number and only the field's own
  // message is sent.
  EXPECT_EQ(EditPerson::Enter(loneEdit_, "Map #2"), EntryResult::kEntered);
  EXPECT_EQ(FieldText(loneEdit_), "Map #2");
  EXPECT_THAT(notifications, ElementsAreArray({Notification{kCustomEditEnter, kLoneEditId, 0}}));
  ICustomEdit* field = GetICustomEdit(loneEdit_);
  // Room for three characters and the terminator, so "Map #2" comes back as "Map".
  char text[4];
  field->GetText(text, sizeof text);
  EXPECT_STREQ(text, "Map") << "cut to fit";
  ReleaseICustomEdit(field);
}

TEST_F(SpinnerTest, TheKeyboardAndTheWheelOverTheFieldTypeStepAndEnter) {
  SendMessageA(edit_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  ASSERT_EQ(GetFocus(), edit_);
  EXPECT_TRUE(host::DescribeCustomEdit(edit_)->focused);
  SendMessageA(edit_, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(Value(), 1.5f);
  // Two notches towards the person are two steps down, 1.5 to 0.5. With the step from the Up key
  // that makes three groups of messages.
  SendMessageA(edit_, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-2 * WHEEL_DELTA)), 0);
  EXPECT_EQ(Value(), 0.5f);
  EXPECT_THAT(notifications, ElementsAreArray({kDown, kDragged, kKept, kDown, kDragged, kKept, kDown, kDragged, kKept}));

  notifications.clear();
  // The backspace takes the 7 away again and leaves "-3". Typing alone sends nothing; the value
  // changes when Enter comes.
  for (char c : std::string("-37\b")) SendMessageA(edit_, WM_CHAR, WPARAM(c), 1);
  EXPECT_EQ(FieldText(edit_), "-3") << "what is typed replaces the selected text";
  // A dialog sends WM_GETDLGCODE with the pending message in lParam to learn whether the control
  // wants the key. Without this answer Enter would go to the default button.
  MSG enter{edit_, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  EXPECT_TRUE(SendMessageA(edit_, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTALLKEYS)
      << "Enter is the field's, not the dialog's";
  SendMessageA(edit_, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(Value(), -3);
  EXPECT_THAT(notifications, ElementsAreArray({kTyped, kEntered}));

  notifications.clear();
  for (char c : std::string("9")) SendMessageA(edit_, WM_CHAR, WPARAM(c), 1);
  // Drops the typed 9 without a message, so the list checked at the end holds only what the 8
  // causes.
  SendMessageA(edit_, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(FieldText(edit_), "-3") << "Escape shows the text again";
  SendMessageA(edit_, WM_CHAR, WPARAM('8'), 1);
  // Leaving the field enters its text as Enter does, but the field's message then has 1 in the
  // high word where the Enter key gives 0.
  SetFocus(loneEdit_);
  EXPECT_EQ(Value(), 8) << "typed text is entered when the keyboard leaves";
  EXPECT_THAT(notifications, ElementsAreArray({kTyped, Notification{kCustomEditEnter, kEditId, 1}}));
  EXPECT_FALSE(host::DescribeCustomEdit(edit_)->focused);
}

TEST_F(SpinnerTest, ADisabledSpinnerAndItsFieldRefuseThePersonAndEndADrag) {
  ASSERT_TRUE(SpinnerPerson::Press(control_, SpinnerArrow::kUp));
  SpinnerPerson::Drag(control_, 4);
  // Disabling in mid-drag acts as a cancel: the value goes from 4 back to 1 and the parent gets
  // the cancelled button up, so no press is left open.
  spinner_->Enable(FALSE);
  EXPECT_FALSE(spinner_->IsEnabled());
  EXPECT_EQ(Value(), 1) << "the drag was cancelled";
  EXPECT_TRUE(GetWindowLongA(control_, GWL_STYLE) & WS_DISABLED);
  EXPECT_FALSE(host::DescribeCustomEdit(edit_)->active);
  EXPECT_FALSE(SpinnerPerson::Step(control_, 1));
  // kInactive says that the field takes no input at all, while kRefused is the answer to text that
  // is not a number.
  EXPECT_EQ(EditPerson::Enter(edit_, "3"), EntryResult::kInactive);
  EXPECT_THAT(notifications, ElementsAreArray({kDown, kDragged, kCancelled}));
  spinner_->Enable(TRUE);
  EXPECT_TRUE(SpinnerPerson::Step(control_, 1));
  EXPECT_EQ(EditPerson::Enter(edit_, "3"), EntryResult::kEntered);
}

TEST_F(SpinnerTest, OnlyTheControlsHaveTheirInterfacesAndAnEndedOneFailsCleanly) {
  // Asking with a window of the other control class gives null, so callers can test the result.
  EXPECT_EQ(GetISpinner(edit_), nullptr);
  EXPECT_EQ(GetICustomEdit(control_), nullptr);
  EXPECT_FALSE(SpinnerPerson::Step(edit_, 1));
  EXPECT_EQ(EditPerson::Enter(control_, "1"), EntryResult::kInactive);

  ICustomEdit* field = GetICustomEdit(edit_);
  // The windows go while both interfaces are still held. From here the setters do nothing and the
  // getters answer 0 or an empty text, without any message to the parent.
  DestroyWindow(control_);
  DestroyWindow(edit_);
  EXPECT_EQ(spinner_->GetFVal(), 0);
  spinner_->SetValue(3, TRUE);
  spinner_->Enable(FALSE);
  field->SetText("x");
  // The question mark shows that GetText writes the terminator even when the field is gone, since
  // otherwise it would still be there.
  char text[8] = "?";
  field->GetText(text, sizeof text);
  EXPECT_STREQ(text, "");
  EXPECT_THAT(notifications, IsEmpty());
  ReleaseICustomEdit(field);

  // Starts after the first release, so the one misuse counted is the second.
  host::DiagnosticsCapture capture;
  ReleaseICustomEdit(field);  // a second release is reported, not a crash
  EXPECT_EQ(capture.Count(host::DiagnosticKind::kMisuse), 1u);
}

}  // namespace
