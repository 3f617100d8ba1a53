// Windows, dialogs from templates of both layouts, texts, window longs and
// stale handles.
#include <windows.h>
#include <win32/module.h>
#include <win32/window.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/message_loop.h"

#include <string>
#include <vector>

#include "win32_test_support.h"

namespace {

using testing::ElementsAre;
using win32_test::ByteWriter;
using win32_test::Bytes;

constexpr WORD kClassicDialog = 100;
constexpr WORD kExtendedDialog = 101;
constexpr WORD kUnknownClassDialog = 102;
constexpr WORD kNoFontDialog = 103;
constexpr WORD kUsLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr const char kRecorderClass[] = "WindowTestRecorder";

struct Control {
  DWORD style;
  std::int16_t x, y, cx, cy;
  DWORD id;
  win32::NameOrOrdinal window_class;
  std::u16string text;
};

// A DLGTEMPLATE (or, with `extended`, a DLGTEMPLATEEX) at 0,0 of 200 x 100
// dialog units with the given controls and, unless point_size is 0, a font.
Bytes DialogTemplate(bool extended, WORD point_size, const std::vector<Control>& controls) {
  ByteWriter t;
  DWORD style = WS_CHILD | WS_VISIBLE | (point_size ? DS_SETFONT : 0);
  if (extended) t.U16(1).U16(0xFFFF).U32(0).U32(0).U32(style);
  else t.U32(style).U32(0);
  t.U16(std::uint32_t(controls.size())).U16(0).U16(0).U16(200).U16(100);
  t.U16(0).U16(0).String(u"Page");
  if (point_size) {
    t.U16(point_size);
    if (extended) t.U16(400).U8(0).U8(0);
    t.String(u"MS Sans Serif");
  }
  for (const Control& c : controls) {
    t.AlignToDword();
    if (extended) t.U32(0).U32(0).U32(c.style);
    else t.U32(c.style).U32(0);
    t.U16(std::uint16_t(c.x)).U16(std::uint16_t(c.y)).U16(std::uint16_t(c.cx)).U16(std::uint16_t(c.cy));
    if (extended) t.U32(c.id);
    else t.U16(c.id);
    t.NameOrOrdinal(c.window_class).String(c.text).U16(0);
  }
  return t.bytes();
}

const std::vector<Control> kControls = {
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP, 90, 16, 115, 12, 1031, WORD(0x0080), u"Map"},  // BUTTON atom
    {WS_CHILD | WS_VISIBLE | SS_RIGHT, 6, 18, 30, 8, 0xFFFF, std::u16string(u"static"), u"Origin:"},
    {WS_CHILD | WS_VISIBLE, 38, 15, 40, 14, 1027, std::u16string(u"windowtestrecorder"), u""},
};

// Every message that a recorded window or dialog hears, with what the window
// looked like then.
struct Heard {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  size_t children;  // how many children the dialog had when it heard the message
};
std::vector<Heard> heard;
INT_PTR dialogAnswer = FALSE;

void Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND dialog = GetParent(window) ? GetParent(window) : window;
  heard.push_back({window, message, wParam, lParam, win32::ChildWindows(dialog).size()});
}

INT_PTR CALLBACK RecordingDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Record(window, message, wParam, lParam);
  return dialogAnswer;
}

LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Record(window, message, wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

std::vector<UINT> MessagesOf(HWND window) {
  std::vector<UINT> messages;
  for (const Heard& h : heard) {
    if (h.window == window && h.message != WM_PAINT) messages.push_back(h.message);
  }
  return messages;
}

class WindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    win32::RegisterWindowClass(kRecorderClass, RecorderProc);
    win32_test::ResWriter res;
    res.Add(WORD(RT_DIALOG), kClassicDialog, kUsLanguage, DialogTemplate(false, 8, kControls));
    res.Add(WORD(RT_DIALOG), kExtendedDialog, kUsLanguage, DialogTemplate(true, 8, kControls));
    std::vector<Control> unknown = kControls;
    unknown.push_back({WS_CHILD, 0, 0, 10, 10, 7, std::u16string(u"NoSuchClass"), u""});
    res.Add(WORD(RT_DIALOG), kUnknownClassDialog, kUsLanguage, DialogTemplate(false, 8, unknown));
    res.Add(WORD(RT_DIALOG), kNoFontDialog, kUsLanguage, DialogTemplate(false, 0, {}));
    module_ = win32::CreateModuleFromResources(res.bytes(), "window_test.res");
  }
  static void TearDownTestSuite() { win32::DestroyModule(module_); }

  void SetUp() override {
    heard.clear();
    dialogAnswer = FALSE;
    DrainQueue();
  }
  void TearDown() override {
    for (HWND window : created_) DestroyWindow(window);
    DrainQueue();
  }

  static void DrainQueue() { DispatchUntilIdle(); }

  HWND Create(WORD templateId, LPARAM param = 0) {
    HWND dialog = CreateDialogParamA(module_, MAKEINTRESOURCEA(templateId), nullptr, RecordingDialogProc, param);
    if (dialog) created_.push_back(dialog);
    return dialog;
  }

  static inline HINSTANCE module_ = nullptr;
  std::vector<HWND> created_;
};

class DialogLayoutTest : public WindowTest, public testing::WithParamInterface<WORD> {};

TEST_P(DialogLayoutTest, ControlsFollowTheTemplateAndInitDialogComesLast) {
  HWND dialog = Create(GetParam(), 0x1234);
  ASSERT_TRUE(dialog);

  // The dialog hears the font before any control exists, and WM_INITDIALOG
  // after all of them, with the first tab stop and the creator's parameter.
  ASSERT_THAT(MessagesOf(dialog), ElementsAre(WM_SETFONT, WM_INITDIALOG));
  const std::vector<HWND> children = win32::ChildWindows(dialog);
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(heard.front().children, 0u);
  const Heard& init = heard.back();
  EXPECT_EQ(init.message, UINT(WM_INITDIALOG));
  EXPECT_EQ(init.wParam, reinterpret_cast<WPARAM>(children[0]));
  EXPECT_EQ(init.lParam, 0x1234);

  // The recorder control heard its creation and the dialog's font.
  ASSERT_THAT(MessagesOf(children[2]), ElementsAre(WM_CREATE, WM_SETFONT));
  const HFONT font = reinterpret_cast<HFONT>(heard[0].wParam);
  ASSERT_TRUE(win32::FindDialogFont(font));
  EXPECT_EQ(win32::FindDialogFont(font)->point_size, 8);

  const char* const classes[] = {"BUTTON", "STATIC", kRecorderClass};
  const char* const texts[] = {"Map", "Origin:", ""};
  const int ids[] = {1031, GetParam() == kExtendedDialog ? int(0xFFFF) : 0xFFFF, 1027};
  // 8-point dialog fonts give 6 x 13 pixels per 4 x 8 dialog units.
  const RECT rects[] = {{135, 26, 308, 46}, {9, 29, 54, 42}, {57, 24, 117, 47}};
  for (size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(classes[i]);
    const auto info = win32::DescribeWindow(children[i]);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->class_name, classes[i]);
    EXPECT_EQ(info->text, texts[i]);
    EXPECT_EQ(info->id, ids[i]);
    EXPECT_EQ(info->style, kControls[i].style);
    EXPECT_EQ(info->rect.left, rects[i].left);
    EXPECT_EQ(info->rect.top, rects[i].top);
    EXPECT_EQ(info->rect.right, rects[i].right);
    EXPECT_EQ(info->rect.bottom, rects[i].bottom);
    EXPECT_EQ(GetParent(children[i]), dialog);
    EXPECT_EQ(GetDlgItem(dialog, ids[i]), i == 1 ? children[1] : children[i]);
  }
  EXPECT_EQ(win32::DescribeWindow(dialog)->class_name, win32::kDialogClassName);
  EXPECT_EQ(win32::DescribeWindow(dialog)->text, "Page");
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, DialogLayoutTest, testing::Values(kClassicDialog, kExtendedDialog),
                         [](const testing::TestParamInfo<WORD>& info) {
                           return info.param == kClassicDialog ? "Classic" : "Extended";
                         });

TEST_F(WindowTest, WithoutAFontThereIsNoSetFontAndTheSystemFontSetsTheUnits) {
  HWND dialog = Create(kNoFontDialog);
  ASSERT_TRUE(dialog);
  EXPECT_THAT(MessagesOf(dialog), ElementsAre(WM_INITDIALOG));
  const RECT rect = win32::DescribeWindow(dialog)->rect;
  EXPECT_EQ(rect.right, 400);
  EXPECT_EQ(rect.bottom, 200);
}

TEST_F(WindowTest, AControlOfAnUnknownClassFailsTheDialogAndLeavesNoWindow) {
  const size_t before = win32::WindowCount();
  EXPECT_EQ(Create(kUnknownClassDialog), nullptr);
  EXPECT_EQ(win32::WindowCount(), before);
  EXPECT_EQ(CreateDialogParamA(module_, MAKEINTRESOURCEA(999), nullptr, RecordingDialogProc, 0), nullptr);
  EXPECT_EQ(CreateDialogParamA(nullptr, MAKEINTRESOURCEA(kClassicDialog), nullptr, RecordingDialogProc, 0), nullptr);
}

TEST_F(WindowTest, DialogProcedureResultDecidesWhetherDefaultProcessingRuns) {
  HWND dialog = Create(kClassicDialog);
  dialogAnswer = TRUE;  // handled: the default does not store the text
  SetWindowTextA(dialog, "kept out");
  EXPECT_EQ(win32::DescribeWindow(dialog)->text, "Page");
  dialogAnswer = FALSE;
  SetWindowTextA(dialog, "stored");
  EXPECT_EQ(win32::DescribeWindow(dialog)->text, "stored");
}

TEST_F(WindowTest, TextsAreCopiedWithinTheCapacity) {
  HWND dialog = Create(kClassicDialog);
  EXPECT_TRUE(SetDlgItemTextA(dialog, 1031, "Checker (3D)"));
  char buffer[8] = "xxxxxxx";
  EXPECT_EQ(GetDlgItemTextA(dialog, 1031, buffer, sizeof buffer), 7u);
  EXPECT_STREQ(buffer, "Checker");
  EXPECT_EQ(GetWindowTextA(GetDlgItem(dialog, 1031), buffer, 1), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(GetWindowTextA(GetDlgItem(dialog, 1031), buffer, 0), 0);
  EXPECT_FALSE(SetDlgItemTextA(dialog, 4242, "no such control"));
  EXPECT_EQ(GetDlgItemTextA(dialog, 4242, buffer, sizeof buffer), 0u);
  EXPECT_STREQ(buffer, "");
  EXPECT_TRUE(SetDlgItemTextA(dialog, 1031, nullptr));
  EXPECT_EQ(win32::DescribeWindow(GetDlgItem(dialog, 1031))->text, "");
}

TEST_F(WindowTest, PointerSizedUserDataKeepsAllBitsAndTheLongFormKeepsTheLow32) {
  HWND dialog = Create(kClassicDialog);
  const LONG_PTR pointer = LONG_PTR(0x00007F12345678A0LL);
  EXPECT_EQ(SetWindowLongPtrA(dialog, GWLP_USERDATA, pointer), 0);
  EXPECT_EQ(GetWindowLongPtrA(dialog, GWLP_USERDATA), pointer);
  EXPECT_EQ(GetWindowLongA(dialog, GWL_USERDATA), LONG(0x345678A0));
  EXPECT_EQ(SetWindowLongA(dialog, GWL_USERDATA, 0), LONG(0x345678A0));
  EXPECT_EQ(GetWindowLongPtrA(dialog, GWLP_USERDATA), 0);
  EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, 1027), GWL_ID), 1027);
  EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, 1031), GWL_STYLE), LONG(kControls[0].style));
}

TEST_F(WindowTest, DestroyTellsTheParentThenTheChildrenAndLeavesEveryHandleStale) {
  HWND dialog = Create(kClassicDialog);
  HWND recorder = GetDlgItem(dialog, 1027);
  HWND button = GetDlgItem(dialog, 1031);
  PostMessageA(recorder, WM_USER, 0, 0);
  heard.clear();
  ASSERT_TRUE(DestroyWindow(dialog));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].window, dialog);
  EXPECT_EQ(heard[0].message, UINT(WM_DESTROY));
  EXPECT_EQ(heard[1].window, recorder);

  const HWND never = reinterpret_cast<HWND>(std::uintptr_t(0xDEADBEEF0000ULL));
  for (HWND stale : {dialog, recorder, button, never}) {
    SCOPED_TRACE(reinterpret_cast<std::uintptr_t>(stale));
    char buffer[4] = "xx";
    EXPECT_FALSE(IsWindow(stale));
    EXPECT_FALSE(DestroyWindow(stale));
    EXPECT_EQ(GetParent(stale), nullptr);
    EXPECT_EQ(GetDlgItem(stale, 1031), nullptr);
    EXPECT_FALSE(SetWindowTextA(stale, "x"));
    EXPECT_EQ(GetWindowTextA(stale, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(SetWindowLongPtrA(stale, GWLP_USERDATA, 5), 0);
    EXPECT_EQ(GetWindowLongPtrA(stale, GWLP_USERDATA), 0);
    EXPECT_EQ(SendMessageA(stale, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageA(stale, WM_USER, 0, 0));
    EXPECT_FALSE(InvalidateRect(stale, nullptr, FALSE));
    EXPECT_FALSE(win32::DescribeWindow(stale));
  }
  // The message posted before the end was dropped with its window.
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
}

TEST_F(WindowTest, AButtonReportsAPressAndReleaseAsAClickToItsParent) {
  HWND dialog = Create(kClassicDialog);
  HWND button = GetDlgItem(dialog, 1031);
  heard.clear();
  SendMessageA(button, WM_LBUTTONUP, 0, 0);  // a release alone is no click
  SendMessageA(button, WM_LBUTTONDOWN, 0, 0);
  SendMessageA(button, WM_LBUTTONUP, 0, 0);
  ASSERT_THAT(MessagesOf(dialog), ElementsAre(WM_COMMAND));
  EXPECT_EQ(heard.back().wParam, MAKEWPARAM(1031, BN_CLICKED));
  EXPECT_EQ(heard.back().lParam, reinterpret_cast<LPARAM>(button));

  SetWindowLongA(button, GWL_STYLE, GetWindowLongA(button, GWL_STYLE) | WS_DISABLED);
  heard.clear();
  SendMessageA(button, WM_LBUTTONDOWN, 0, 0);
  SendMessageA(button, WM_LBUTTONUP, 0, 0);
  EXPECT_TRUE(MessagesOf(dialog).empty());
}

TEST_F(WindowTest, ClassNamesMatchWithoutRegardToCaseAndRegisterOnce) {
  EXPECT_TRUE(win32::IsWindowClassRegistered("button"));
  EXPECT_TRUE(win32::IsWindowClassRegistered("Static"));
  EXPECT_TRUE(win32::IsWindowClassRegistered("WINDOWTESTRECORDER"));
  EXPECT_FALSE(win32::RegisterWindowClass("windowTestRecorder", RecorderProc));
  EXPECT_FALSE(win32::RegisterWindowClass("", RecorderProc));
  EXPECT_FALSE(win32::RegisterWindowClass("NoProcedure", nullptr));
  EXPECT_FALSE(win32::CreateWindowOfClass("NoSuchClass", "", WS_CHILD, RECT{}, nullptr, 1));
}

}  // namespace
