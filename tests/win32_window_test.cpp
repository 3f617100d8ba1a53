// Dialogs from templates of both layouts: the order in which the dialog and
// its controls hear their messages, where the controls are, which control
// classes a dialog finds, the default dialog processing, texts, and what is
// left of a dialog that ends or fails.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/host_window.h"
#include "support/message_log.h"
#include "support/rect_printer.h"
#include "support/window_queries.h"
#include "support/message_loop.h"

#include <map>
#include <string>
#include <vector>

#include "win32_test_support.h"

namespace {

using testing::ElementsAre;
using win32_test::Bytes;
using win32_test::TemplateControl;

// Stored as the last error before a call, to tell a call that sets the error, even to
// ERROR_SUCCESS, from one that leaves it alone.
constexpr DWORD kUntouched = 0xDEADBEEF;
// These numbers are keys into templates_; the templates are built in memory and are not resources
// of a module.
constexpr WORD kClassicDialog = 100;
constexpr WORD kExtendedDialog = 101;
constexpr WORD kUnknownClassDialog = 102;
constexpr WORD kNoFontDialog = 103;
constexpr WORD kLookupDialog = 104;
constexpr WORD kRefusingControlDialog = 105;
constexpr char kRecorderClass[] = "WindowTestRecorder";
constexpr char kLookupClass[] = "WindowTestLookup";
constexpr char kRefusingClass[] = "WindowTestRefusing";

// The order matters: the layout test expects the dialog's children in this order and pairs them
// with its own arrays by index. The classes are given as an atom and as names whose case differs
// from the registered one, so both forms of lookup are used. Only the button has WS_TABSTOP, which
// makes it the control that WM_INITDIALOG names.
const std::vector<TemplateControl> kControls = {
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP, 90, 16, 115, 12, 1031, WORD(0x0080), std::u16string(u"Map")},  // BUTTON atom
    {WS_CHILD | WS_VISIBLE | SS_RIGHT, 6, 18, 30, 8, 0xFFFF, std::u16string(u"static"), std::u16string(u"Origin:")},
    {WS_CHILD | WS_VISIBLE, 38, 15, 40, 14, 1027, std::u16string(u"windowtestrecorder"), std::u16string(u"")},
};

// How many controls the dialog had when it heard its font.
size_t childrenAtSetFont = 0;
// The dialog procedure has no access to the fixture, so tests steer it through these globals,
// which SetUp resets. FALSE leaves a message to the default processing.
INT_PTR dialogAnswer = FALSE;
LRESULT dialogResult = 0;  // left at DWLP_MSGRESULT when the procedure handles a message

// Logs, and refuses its creation.
LRESULT CALLBACK RefusingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog::Add(window, message, wParam, lParam);
  // An answer of -1 to WM_CREATE makes the system destroy the window and fail its creation.
  return message == WM_CREATE ? -1 : DefWindowProcA(window, message, wParam, lParam);
}

INT_PTR CALLBACK RecordingDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog::Add(window, message, wParam, lParam);
  // Counted at this moment because the number of children grows afterwards; the test wants to know
  // what existed when the font arrived.
  if (message == WM_SETFONT) childrenAtSetFont = ChildrenOf(window).size();
  // The result slot is read only when the procedure returns TRUE, so it is filled just before such
  // an answer.
  if (dialogAnswer) SetWindowLongPtrA(window, DWLP_MSGRESULT, dialogResult);
  return dialogAnswer;
}

// Templates in memory, made into dialogs with the instance of a library, as
// a plug-in's dialogs are made with its module.
class WindowTest : public testing::Test {
 protected:
  // Runs once for WindowTest and again for DialogLayoutTest, which are separate suites.
  // TearDownTestSuite therefore has to undo all of it, or the second registration of the same
  // classes would fail.
  static void SetUpTestSuite() {
    using win32_test::DialogTemplate;
    templates_[kClassicDialog] = DialogTemplate(false, 8, kControls);
    templates_[kExtendedDialog] = DialogTemplate(true, 8, kControls);
    std::vector<TemplateControl> unknown = kControls;
    // The bad control is added last, so the others are already made when the dialog fails and
    // there is something to clean up.
    unknown.push_back({WS_CHILD, 0, 0, 10, 10, 7, std::u16string(u"NoSuchClass"), std::u16string(u"")});
    templates_[kUnknownClassDialog] = DialogTemplate(false, 8, unknown);
    templates_[kNoFontDialog] = DialogTemplate(false, 0, {});
    templates_[kLookupDialog] = DialogTemplate(
        false, 8, {{WS_CHILD, 1, 1, 10, 10, 5, std::u16string(u"WindowTestLookup"), std::u16string(u"")}});
    std::vector<TemplateControl> refusing = kControls;
    refusing.push_back({WS_CHILD, 0, 0, 10, 10, 7, std::u16string(u"WindowTestRefusing"), std::u16string(u"")});
    templates_[kRefusingControlDialog] = DialogTemplate(false, 8, refusing);
    module_ = LoadLibraryA(WIN32_FIXTURE_WITHOUT_RESOURCES);
    // The program's own instance stands for a module other than the dialogs'. GetModuleHandleA
    // adds no reference, so only module_ is freed.
    other_ = GetModuleHandleA(nullptr);
    RegisterTestClass(kRecorderClass, LoggingWindowProc, module_);  // local to the dialogs' module
    RegisterTestClass(kRefusingClass, RefusingWindowProc, module_);
  }
  static void TearDownTestSuite() {
    // The classes belong to module_, so they are removed while its handle is still valid.
    UnregisterClassA(kRecorderClass, module_);
    UnregisterClassA(kRefusingClass, module_);
    FreeLibrary(module_);
    templates_.clear();
  }

  void SetUp() override {
    ASSERT_NE(module_, nullptr) << GetLastError();
    // The queue is emptied before the log is cleared; in the other order, messages left from an
    // earlier test would be logged into this one.
    DispatchUntilIdle();
    MessageLog::Clear();
    childrenAtSetFont = 0;
    dialogAnswer = FALSE;
    dialogResult = 0;
  }
  void TearDown() override {
    // Some tests destroy their dialog themselves; DestroyWindow merely fails for a handle that is
    // already gone.
    for (HWND window : created_) DestroyWindow(window);
    DispatchUntilIdle();
  }

  // Makes a dialog from a stored template as a child of the host, and remembers it for TearDown
  // only if creation succeeded. The param reaches the dialog procedure as the lParam of
  // WM_INITDIALOG. An unknown template id throws from at().
  HWND Create(WORD templateId, LPARAM param = 0) {
    const auto* dialogTemplate = reinterpret_cast<LPCDLGTEMPLATEA>(templates_.at(templateId).data());
    HWND dialog = CreateDialogIndirectParamA(module_, dialogTemplate, host_.get(), RecordingDialogProc, param);
    if (dialog) created_.push_back(dialog);
    return dialog;
  }

  static inline std::map<WORD, Bytes> templates_;
  static inline HINSTANCE module_ = nullptr;
  static inline HINSTANCE other_ = nullptr;
  HostWindow host_;
  std::vector<HWND> created_;
};

// Runs the same checks on the classic and the extended template, which are built from the same
// controls and must give the same dialog.
class DialogLayoutTest : public WindowTest, public testing::WithParamInterface<WORD> {};

TEST_P(DialogLayoutTest, ControlsFollowTheTemplateAndInitDialogComesLast) {
  HWND dialog = Create(GetParam(), 0x1234);
  ASSERT_TRUE(dialog);

  // The dialog hears the font before any control exists, and WM_INITDIALOG
  // after all of them, with the first tab stop and the creator's parameter.
  const std::vector<LoggedMessage> heard = MessageLog::Only({WM_SETFONT, WM_INITDIALOG}, dialog);
  // The zeros are no expected values: the next checks want a control's handle and 0x1234 in the
  // second message, so the comparison has to rest on window and message alone.
  ASSERT_THAT(heard, ElementsAre(LoggedMessage{dialog, WM_SETFONT, 0, 0}, LoggedMessage{dialog, WM_INITDIALOG, 0, 0}));
  const std::vector<HWND> children = ChildrenOf(dialog);
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(childrenAtSetFont, 0u);
  EXPECT_EQ(heard[1].wParam, reinterpret_cast<WPARAM>(children[0]));
  EXPECT_EQ(heard[1].lParam, 0x1234);

  // The recorder control heard its creation, then the dialog's font.
  EXPECT_THAT(MessageLog::Only({WM_NCCREATE, WM_CREATE, WM_SETFONT}),
              ElementsAre(LoggedMessage{dialog, WM_SETFONT, 0, 0}, LoggedMessage{children[2], WM_NCCREATE, 0, 0},
                          LoggedMessage{children[2], WM_CREATE, 0, 0}, LoggedMessage{children[2], WM_SETFONT, 0, 0}));

  const char* const classes[] = {"Button", "Static", kRecorderClass};
  const char* const texts[] = {"Map", "Origin:", ""};
  // Control ids are 16 bits in the comparison, so 0xFFFF must come back as 65535 and not as -1.
  const int ids[] = {1031, 0xFFFF, 1027};
  for (size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(classes[i]);
    const TemplateControl& c = kControls[i];
    EXPECT_EQ(ClassNameOf(children[i]), classes[i]);
    EXPECT_EQ(TextOf(children[i]), texts[i]);
    EXPECT_EQ(GetDlgCtrlID(children[i]), ids[i]);
    EXPECT_EQ(DWORD(GetWindowLongA(children[i], GWL_STYLE)), c.style);
    EXPECT_EQ(GetWindowLongPtrA(children[i], GWLP_HINSTANCE), reinterpret_cast<LONG_PTR>(module_));
    // Template coordinates are in dialog units, which depend on the dialog's font, so the expected
    // pixels are worked out from the dialog itself.
    EXPECT_EQ(RectInParent(children[i]), ControlRectInPixels(dialog, c.x, c.y, c.cx, c.cy));
    EXPECT_EQ(GetParent(children[i]), dialog);
    EXPECT_EQ(GetDlgItem(dialog, ids[i]), children[i]);
  }
  EXPECT_EQ(ClassNameOf(dialog), "#32770");
  EXPECT_EQ(TextOf(dialog), "Page");
  EXPECT_TRUE(IsWindowVisible(dialog)) << "the template has WS_VISIBLE";
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, DialogLayoutTest, testing::Values(kClassicDialog, kExtendedDialog),
                         [](const testing::TestParamInfo<WORD>& info) {
                           return info.param == kClassicDialog ? "Classic" : "Extended";
                         });

TEST_F(WindowTest, WithoutAFontThereIsNoSetFontAndTheTemplateSizeIsTheClientArea) {
  HWND dialog = Create(kNoFontDialog);
  ASSERT_TRUE(dialog);
  EXPECT_THAT(MessageLog::Only({WM_SETFONT, WM_INITDIALOG}, dialog),
              ElementsAre(LoggedMessage{dialog, WM_INITDIALOG, 0, 0}));
  RECT expected{0, 0, 200, 100};
  // MapDialogRect converts in place: 200 by 100 dialog units become the pixels that the client
  // area must measure.
  ASSERT_TRUE(MapDialogRect(dialog, &expected));
  RECT client{};
  ASSERT_TRUE(GetClientRect(dialog, &client));
  EXPECT_EQ(client, expected);
}

TEST_F(WindowTest, MapDialogRectTakesOnlyDialogs) {
  HWND dialog = Create(kClassicDialog);
  RECT rect{0, 0, 4, 8};
  EXPECT_FALSE(MapDialogRect(GetDlgItem(dialog, 1031), &rect)) << "a control is no dialog";
}

// A dialog fails, leaving no window, when a control's class is unknown or
// the control refuses its creation, and the platform gives no reason for it:
// the last error is ERROR_SUCCESS.
TEST_F(WindowTest, AControlThatCannotBeMadeFailsTheDialogAndLeavesNoWindow) {
  for (WORD failing : {kUnknownClassDialog, kRefusingControlDialog}) {
    SCOPED_TRACE(failing == kUnknownClassDialog ? "unknown class" : "refused creation");
    MessageLog::Clear();
    SetLastError(kUntouched);
    EXPECT_EQ(Create(failing), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    // The log still holds the handles of windows that existed for a moment during the failed
    // creation. It must not be empty, or the loop below would check nothing.
    const std::vector<LoggedMessage> made = MessageLog::Only({WM_SETFONT, WM_NCCREATE});
    ASSERT_FALSE(made.empty());
    for (const LoggedMessage& m : made) EXPECT_FALSE(IsWindow(m.window));
    // The host is the parent of every dialog made here, so a dialog left behind would show up as
    // its child.
    EXPECT_EQ(GetWindow(host_.get(), GW_CHILD), nullptr) << "no control is left either";
  }
  // These calls look for the template among a module's resources, not in templates_, so even the
  // number of a template stored there finds nothing.
  EXPECT_EQ(CreateDialogParamA(module_, MAKEINTRESOURCEA(999), host_.get(), RecordingDialogProc, 0), nullptr);
  EXPECT_EQ(CreateDialogParamA(nullptr, MAKEINTRESOURCEA(kClassicDialog), host_.get(), RecordingDialogProc, 0),
            nullptr);
}

// Controls are made with the dialog's instance: a local class of another
// module is not found, one of the template's module is, and so is a global
// class of any module.
TEST_F(WindowTest, ADialogFindsALocalClassOfItsModuleOrAGlobalClass) {
  const struct {
    const char* name;
    HINSTANCE instance;
    UINT style;
    bool found;
  } kCases[] = {{"local to another module", other_, 0, false},
                {"local to the template's module", module_, 0, true},
                {"global, of another module", other_, CS_GLOBALCLASS, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The same name is registered anew for each case, with only the owner and the style changed,
    // so these alone decide whether the template's control is found.
    ASSERT_TRUE(RegisterTestClass(kLookupClass, LoggingWindowProc, c.instance, c.style));
    SetLastError(kUntouched);
    HWND dialog = Create(kLookupDialog);
    EXPECT_EQ(dialog != nullptr, c.found);
    if (!c.found) {
      EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    }
    // Windows refuses to unregister a class that still has a window, so the dialog and its control
    // go first.
    DestroyWindow(dialog);
    EXPECT_TRUE(UnregisterClassA(kLookupClass, c.instance));
  }
}

TEST_F(WindowTest, TheDialogProceduresAnswerDecidesWhetherDefaultProcessingRuns) {
  HWND dialog = Create(kClassicDialog);
  // Set only after the dialog exists, so that its creation runs with default processing.
  dialogAnswer = TRUE;  // handled: the default does not store the text
  SetWindowTextA(dialog, "kept out");
  dialogResult = 42;
  EXPECT_EQ(SendMessageA(dialog, WM_USER, 0, 0), 42) << "a handled message's result is DWLP_MSGRESULT";
  // Put back before the text is read; a query that passes through the dialog procedure would
  // otherwise be answered with dialogResult.
  dialogAnswer = FALSE;
  EXPECT_EQ(TextOf(dialog), "Page");
  SetWindowTextA(dialog, "stored");
  EXPECT_EQ(TextOf(dialog), "stored");
}

TEST_F(WindowTest, TextsAreCopiedWithinTheCapacity) {
  HWND dialog = Create(kClassicDialog);
  EXPECT_TRUE(SetDlgItemTextA(dialog, 1031, "Checker (3D)"));
  EXPECT_EQ(GetWindowTextLengthA(GetDlgItem(dialog, 1031)), 12);
  char buffer[8] = "xxxxxxx";
  // Eight bytes hold 7 characters and the terminator, so "Checker (3D)" is cut to "Checker" and 7
  // is returned, not the full length of 12.
  EXPECT_EQ(GetDlgItemTextA(dialog, 1031, buffer, sizeof buffer), 7u);
  EXPECT_STREQ(buffer, "Checker");
  // A capacity of 1 has room for the terminator only, and a capacity of 0 for nothing; both return
  // 0.
  EXPECT_EQ(GetWindowTextA(GetDlgItem(dialog, 1031), buffer, 1), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(GetWindowTextA(GetDlgItem(dialog, 1031), buffer, 0), 0);
  // A control that does not exist is no error the platform reports.
  SetLastError(kUntouched);
  EXPECT_FALSE(SetDlgItemTextA(dialog, 4242, "no such control"));
  EXPECT_EQ(GetDlgItemTextA(dialog, 4242, buffer, sizeof buffer), 0u);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
  // None of the three calls on the missing control may have changed the last error.
  EXPECT_EQ(GetLastError(), kUntouched);
  // A null text empties the control.
  EXPECT_TRUE(SetDlgItemTextA(dialog, 1031, nullptr));
  EXPECT_EQ(TextOf(GetDlgItem(dialog, 1031)), "");
}

TEST_F(WindowTest, DestroyTellsTheDialogThenItsControlsAndDropsWhatWasPostedToThem) {
  HWND dialog = Create(kClassicDialog);
  HWND recorder = GetDlgItem(dialog, 1027);
  HWND button = GetDlgItem(dialog, 1031);
  // Posted but never dispatched, so the message is still waiting in the queue when its window is
  // destroyed.
  PostMessageA(recorder, WM_USER, 0, 0);
  MessageLog::Clear();
  ASSERT_TRUE(DestroyWindow(dialog));
  // The button and the label are destroyed too, but their classes do not log, so only the dialog
  // and the recorder appear.
  EXPECT_THAT(MessageLog::Only({WM_DESTROY}),
              ElementsAre(LoggedMessage{dialog, WM_DESTROY, 0, 0}, LoggedMessage{recorder, WM_DESTROY, 0, 0}));
  for (HWND gone : {dialog, recorder, button}) EXPECT_FALSE(IsWindow(gone));
  MSG msg;
  // A null window makes the search cover the whole thread, so a message left for the destroyed
  // recorder would be found.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
}

TEST_F(WindowTest, AButtonReportsAPressAndReleaseOverItAsAClickToItsParent) {
  HWND dialog = Create(kClassicDialog);
  HWND button = GetDlgItem(dialog, 1031);
  MessageLog::Clear();
  SendMessageA(button, WM_LBUTTONUP, 0, 0);  // a release alone is no click
  SendMessageA(button, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 3));
  EXPECT_EQ(GetCapture(), button) << "the press takes the mouse";
  SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(4, 5));
  EXPECT_EQ(GetCapture(), nullptr);
  const std::vector<LoggedMessage> commands = MessageLog::Only({WM_COMMAND});
  // Exactly one command is expected, which also shows that the lone release before the press sent
  // none.
  ASSERT_THAT(commands, ElementsAre(LoggedMessage{dialog, WM_COMMAND, 0, 0}));
  // The low word is the control's id and the high word the notification code; lParam holds the
  // button's handle.
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(1031, BN_CLICKED));
  EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(button));

  MessageLog::Clear();
  SendMessageA(button, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 3));
  // An x of -5 lies left of the button, so the press is dropped without a command.
  SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(-5, 3));  // released beside it
  EXPECT_TRUE(MessageLog::Only({WM_COMMAND}).empty());
}

// The platform's input passes a disabled window by; what is sent straight to
// its procedure is handled all the same.
TEST_F(WindowTest, APressSentStraightToADisabledButtonIsStillAClick) {
  HWND dialog = Create(kClassicDialog);
  HWND button = GetDlgItem(dialog, 1031);
  // The bit is added to the present style, because writing WS_DISABLED alone would clear WS_CHILD
  // and WS_VISIBLE.
  SetWindowLongA(button, GWL_STYLE, GetWindowLongA(button, GWL_STYLE) | WS_DISABLED);
  MessageLog::Clear();
  SendMessageA(button, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 3));
  SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(2, 3));
  EXPECT_THAT(MessageLog::Only({WM_COMMAND}), ElementsAre(LoggedMessage{dialog, WM_COMMAND, 0, 0}));
}

TEST_F(WindowTest, ClassNamesMatchWithoutRegardToCaseAndRegisterOnce) {
  WNDCLASSA wc{};
  EXPECT_TRUE(GetClassInfoA(nullptr, "button", &wc));
  EXPECT_TRUE(GetClassInfoA(nullptr, "STATIC", &wc));
  // This class is local to module_, so it is looked up there, while the system classes above are
  // found with a null instance.
  EXPECT_TRUE(GetClassInfoA(module_, "WINDOWTESTRECORDER", &wc));
  // wc still holds what the last query filled in, so the attempt registers the recorder's class
  // again under a name that differs only in case.
  wc.lpszClassName = "windowTestRecorder";
  SetLastError(kUntouched);
  EXPECT_FALSE(RegisterClassA(&wc));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_ALREADY_EXISTS));
}

}  // namespace
