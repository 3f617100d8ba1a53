// What the dialog class makes of a dialog's close and its default button, and
// the keys that IsDialogMessageA gives a meaning: pop-up dialogs from the
// dialog fixture library, as a modeless dialog's message loop sees them.
#include <windows.h>
#include <commctrl.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "dialog_fixture_resources.h"
#include "support/message_loop.h"

namespace {

using testing::InSequence;

// Stands for the program behind a dialog: ListeningDialogProc turns WM_COMMAND and WM_HSCROLL into
// calls of these two methods, so a test can state which commands it expects, from which control
// and in which order.
class DialogListener {
 public:
  MOCK_METHOD(void, Command, (WORD id, WORD code, HWND control));
  MOCK_METHOD(void, Scroll, (WORD code));
};

// The mock of the running test. It is null outside a test, and the procedure then ignores commands
// and scrolling.
DialogListener* listener = nullptr;

INT_PTR CALLBACK ListeningDialogProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  // Answered before the listener is looked at, so making a dialog needs no expectation. TRUE
  // leaves the initial focus to the dialog code.
  if (message == WM_INITDIALOG) return TRUE;
  if (!listener) return FALSE;
  if (message == WM_COMMAND) {
    listener->Command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    return TRUE;
  }
  if (message == WM_HSCROLL) listener->Scroll(LOWORD(wParam));
  return FALSE;
}

// SetWindowLongA replaces the whole style, so the present bits are read first and WS_DISABLED is
// added to them.
void Disable(HWND window) { SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | WS_DISABLED); }

class DialogKeysTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { module_ = LoadLibraryA(WIN32_FIXTURE_DIALOGS); }
  static void TearDownTestSuite() { FreeLibrary(module_); }

  void SetUp() override {
    ASSERT_TRUE(module_) << "error " << GetLastError();
    listener = &heard_;
  }
  void TearDown() override {
    // The listener goes first, so nothing that the dialogs send while they end can reach the
    // strict mock. The queue is then emptied, or a posted click would turn up in the next test.
    listener = nullptr;
    for (HWND dialog : made_) DestroyWindow(dialog);
    DispatchUntilIdle();
  }

  HWND Make(int id) {
    // There is no owner, so the dialogs do not end with one another and TearDown destroys each
    // itself.
    HWND dialog = CreateDialogParamA(module_, MAKEINTRESOURCEA(id), nullptr, ListeningDialogProc, 0);
    EXPECT_TRUE(dialog) << "dialog " << id << ", error " << GetLastError();
    made_.push_back(dialog);
    return dialog;
  }
  // IsDialogMessageA of a key message for `target`, as the loop took it from the queue.
  static BOOL Key(HWND dialog, HWND target, WPARAM key, UINT message = WM_KEYDOWN) {
    // The 1 is lParam, whose low word is the repeat count: one press of the key. Time and mouse
    // position play no part and stay 0.
    MSG msg{target, message, key, 1, 0, POINT{0, 0}};
    return IsDialogMessageA(dialog, &msg);
  }

  static inline HMODULE module_ = nullptr;
  // Strict, so a call that no expectation names fails the test. Tests that expect silence rely on
  // this and simply set no expectation.
  testing::StrictMock<DialogListener> heard_;
  std::vector<HWND> made_;
};

TEST_F(DialogKeysTest, CloseAsksForCancelWithAPostedClickAndLeavesTheDialogAsItIs) {
  HWND withCancel = Make(IDD_FIXTURE_OK_CANCEL);
  HWND without = Make(IDD_FIXTURE_NO_BUTTONS);
  HWND cancel = GetDlgItem(withCancel, IDCANCEL);
  // Three closes are sent: with a Cancel button, without one and with a disabled one. They are
  // heard in that order once the queue is run.
  SendMessageA(withCancel, WM_CLOSE, 0, 0);
  SendMessageA(without, WM_CLOSE, 0, 0);
  Disable(cancel);
  SendMessageA(withCancel, WM_CLOSE, 0, 0);
  testing::Mock::VerifyAndClearExpectations(&heard_);  // nothing heard before the loop runs
  {
    InSequence order;
    EXPECT_CALL(heard_, Command(IDCANCEL, BN_CLICKED, cancel));
    // The dialog without a Cancel button still gets the command, with a null control handle.
    EXPECT_CALL(heard_, Command(IDCANCEL, BN_CLICKED, nullptr));
    EXPECT_CALL(heard_, Command(IDCANCEL, BN_CLICKED, cancel));  // a disabled Cancel is asked all the same
  }
  DispatchUntilIdle();
  EXPECT_TRUE(IsWindow(withCancel));
  EXPECT_TRUE(IsWindow(without));
}

TEST_F(DialogKeysTest, TheDefaultButtonIsTheDefaultPushButtonElseOk) {
  // The answer holds the button's ID in the low word and DC_HASDEFID in the high word. For IDOK,
  // which is 1, that makes 0x534B0001.
  EXPECT_EQ(SendMessageA(Make(IDD_FIXTURE_OK_CANCEL), DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  EXPECT_EQ(SendMessageA(Make(IDD_FIXTURE_DEFAULT_7), DM_GETDEFID, 0, 0), MAKELONG(IDC_FIXTURE_BUTTON_7, DC_HASDEFID));
  // IDOK is given as the default even where the dialog has no such button.
  EXPECT_EQ(SendMessageA(Make(IDD_FIXTURE_NO_BUTTONS), DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
}

TEST_F(DialogKeysTest, EscapeClicksCancelAndEnterTheDefaultButtonFromAnyOfTheDialogsWindows) {
  HWND okCancel = Make(IDD_FIXTURE_OK_CANCEL);
  HWND trackbar = GetDlgItem(okCancel, IDC_FIXTURE_TRACKBAR);
  HWND seven = Make(IDD_FIXTURE_DEFAULT_7);
  HWND none = Make(IDD_FIXTURE_NO_BUTTONS);
  {
    InSequence order;
    // Twice, because the key is sent once to the dialog itself and once to its trackbar. The
    // sequence wants both Escapes before both Enters, as the calls below make them.
    EXPECT_CALL(heard_, Command(IDCANCEL, BN_CLICKED, GetDlgItem(okCancel, IDCANCEL))).Times(2);
    EXPECT_CALL(heard_, Command(IDOK, BN_CLICKED, GetDlgItem(okCancel, IDOK))).Times(2);
    EXPECT_CALL(heard_, Command(IDC_FIXTURE_BUTTON_7, BN_CLICKED, GetDlgItem(seven, IDC_FIXTURE_BUTTON_7)));
    // This comes from the dialog with button 7, which has no Cancel button, and the next one from
    // the dialog without buttons. Both commands carry a null handle.
    EXPECT_CALL(heard_, Command(IDCANCEL, BN_CLICKED, nullptr));
    EXPECT_CALL(heard_, Command(IDOK, BN_CLICKED, nullptr));
  }
  EXPECT_TRUE(Key(okCancel, okCancel, VK_ESCAPE));
  EXPECT_TRUE(Key(okCancel, trackbar, VK_ESCAPE));
  EXPECT_TRUE(Key(okCancel, okCancel, VK_RETURN));
  EXPECT_TRUE(Key(okCancel, trackbar, VK_RETURN));
  EXPECT_TRUE(Key(seven, seven, VK_RETURN));
  EXPECT_TRUE(Key(seven, seven, VK_ESCAPE));
  EXPECT_TRUE(Key(none, GetDlgItem(none, IDC_FIXTURE_TEXT), VK_RETURN));
  DispatchUntilIdle();  // nothing was posted besides
}

TEST_F(DialogKeysTest, EnterClicksNothingWhenTheDefaultButtonIsDisabled) {
  HWND seven = Make(IDD_FIXTURE_DEFAULT_7);
  Disable(GetDlgItem(seven, IDC_FIXTURE_BUTTON_7));
  // The key still counts as handled, so the message loop must not dispatch it as well. No
  // expectation is set, so a click would fail the strict mock.
  EXPECT_TRUE(Key(seven, seven, VK_RETURN));
}

TEST_F(DialogKeysTest, OtherMessagesGoToTheirWindowAndWindowsOfOtherDialogsAreNotTaken) {
  HWND okCancel = Make(IDD_FIXTURE_OK_CANCEL);
  HWND trackbar = GetDlgItem(okCancel, IDC_FIXTURE_TRACKBAR);
  HWND other = Make(IDD_FIXTURE_DEFAULT_7);
  {
    InSequence order;
    // The key-down makes the trackbar step one line and the key-up ends the tracking. Both reach
    // the dialog as WM_HSCROLL.
    EXPECT_CALL(heard_, Scroll(TB_LINEDOWN));
    EXPECT_CALL(heard_, Scroll(TB_ENDTRACK));
  }
  EXPECT_TRUE(Key(okCancel, trackbar, VK_RIGHT));
  EXPECT_TRUE(Key(okCancel, trackbar, VK_RIGHT, WM_KEYUP));
  // Escape acts on the key-down alone: its key-up is taken but brings no command.
  EXPECT_TRUE(Key(okCancel, okCancel, VK_ESCAPE, WM_KEYUP));
  // FALSE tells the loop that the message is not this dialog's, so that the loop translates and
  // dispatches it itself.
  EXPECT_FALSE(Key(okCancel, other, VK_ESCAPE));
  EXPECT_FALSE(Key(okCancel, GetDlgItem(other, IDC_FIXTURE_BUTTON_5), VK_RETURN));
  // The arrow key did arrive at the trackbar and left it at position 1.
  EXPECT_EQ(SendMessageA(trackbar, TBM_GETPOS, 0, 0), 1);
}

}  // namespace
