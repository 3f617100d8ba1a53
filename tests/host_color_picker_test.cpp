// The host's colour picker as a person uses it: the press on a swatch that
// opens it, its sliders, OK, Cancel, closing and Escape, and what the swatch's
// parent hears of it all, in order.
#include <windows.h>
#include <commctrl.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "host/colorpicker.h"
#include "host/colorswatch.h"
#include "host/colorswatch_control.h"
#include "host/customcontrols.h"
#include "host/notifications.h"
#include "support/message_loop.h"
#include "support/picker_person.h"
#include "support/window_queries.h"

namespace {

using testing::InSequence;
using testing::StrictMock;
using picker_person::Click;
using picker_person::DragSlider;
using picker_person::Key;

// The ids reach PageProc in the low word of wParam, which is how the expectations tell the two
// swatches apart.
constexpr int kSwatchA = 1001;
constexpr int kSwatchB = 1002;
constexpr COLORREF kStart = RGB(10, 20, 30);

// The swatch notifications the page hears, each with the colour its swatch
// shows at that moment.
class PageListener {
 public:
  // The high word matters for kSwatchButtonUp: the tests below expect 1 when the colour was kept
  // and 0 when the drag was cancelled.
  MOCK_METHOD(void, Heard, (UINT code, WORD id, WORD high, COLORREF shown));
};

// A window procedure gets no fixture pointer, so the mock is reached through this global. It is
// null outside the span from the end of SetUp to the start of TearDown, and notifications are then
// ignored.
PageListener* listener = nullptr;

// Reads the swatch's colour while the notification is being handled, so a test can tell whether
// the swatch changed before or after its parent heard. A window that can't be described gives
// COLORREF(-1), which equals no RGB value because RGB leaves the top byte 0.
LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (listener && (message == kSwatchButtonDown || message == kSwatchColorChanged || message == kSwatchButtonUp)) {
    const std::optional<host::SwatchView> view = host::DescribeSwatch(reinterpret_cast<HWND>(lParam));
    listener->Heard(message, LOWORD(wParam), HIWORD(wParam), view ? view->color : COLORREF(-1));
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The window must be a live swatch: for other windows DescribeSwatch gives an empty optional.
COLORREF Shown(HWND swatch) { return host::DescribeSwatch(swatch)->color; }

// Whether the top-level window `upper` comes before `lower` in z-order.
bool IsAbove(HWND upper, HWND lower) {
  // GW_HWNDNEXT steps down the z-order, so meeting lower on the way means that upper is above it.
  // A window does not count as above itself.
  for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == lower) return true;
  }
  return false;
}

// Builds a top-level editor window, a child page in it and two swatches on the page, so that owner
// and notified parent are different windows. The mock is strict: a notification that no test
// expects is a failure, which is how the tests prove that nothing more was sent.
class ColorPickerTest : public testing::Test {
 protected:
  // Both window classes must be registered before SetUp creates windows of them.
  static void SetUpTestSuite() {
    InitCustomControls(GetModuleHandleA(nullptr));
    RegisterTestClass("PickerTestPage", PageProc);
  }

  void SetUp() override {
    editor_ = CreateWindowExA(0, "Static", "editor", WS_POPUP | WS_VISIBLE, 100, 50, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
    page_ = CreateWindowExA(0, "PickerTestPage", "page", WS_CHILD | WS_VISIBLE, 10, 20, 300, 200, editor_, nullptr,
                            nullptr, nullptr);
    a_ = MakeSwatch(kSwatchA, 40);
    b_ = MakeSwatch(kSwatchB, 80);
    ASSERT_TRUE(editor_ && page_ && a_ && b_);
    colorA_ = GetIColorSwatch(a_, kStart, "X Color");
    colorB_ = GetIColorSwatch(b_, RGB(200, 100, 0), "Y Color");
    // Set last, so that whatever creating the windows and taking the interfaces sends is not
    // counted.
    listener = &heard_;
  }
  // The listener goes first, so a picker that a test left open can end here without its
  // notifications failing the strict mock. Destroying the editor takes the page and swatches with
  // it; a test may have destroyed it already. The queue is then drained so that no message reaches
  // the next test.
  void TearDown() override {
    listener = nullptr;
    ReleaseIColorSwatch(colorA_);
    ReleaseIColorSwatch(colorB_);
    if (IsWindow(editor_)) DestroyWindow(editor_);
    DispatchUntilIdle();
  }

  HWND MakeSwatch(int id, int y) {
    // For a child window, CreateWindowEx takes the control id in the menu parameter.
    return CreateWindowExA(0, "ColorSwatch", "", WS_CHILD | WS_VISIBLE, 30, y, 60, 20, page_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  static LONG Slider(HWND picker, int id) { return LONG(SendMessageA(GetDlgItem(picker, id), TBM_GETPOS, 0, 0)); }
  static std::string Number(HWND picker, int id) { return TextOf(GetDlgItem(picker, id)); }
  // Checks the three places where the picker shows a colour: slider positions, number texts and
  // the sample swatch. For kStart these are 10, 20 and 30, the same as text, and the whole colour.
  static void ExpectShows(HWND picker, COLORREF c) {
    EXPECT_EQ(Slider(picker, IDC_COLOR_PICKER_RED), GetRValue(c));
    EXPECT_EQ(Slider(picker, IDC_COLOR_PICKER_GREEN), GetGValue(c));
    EXPECT_EQ(Slider(picker, IDC_COLOR_PICKER_BLUE), GetBValue(c));
    EXPECT_EQ(Number(picker, IDC_COLOR_PICKER_RED_VALUE), std::to_string(GetRValue(c)));
    EXPECT_EQ(Number(picker, IDC_COLOR_PICKER_GREEN_VALUE), std::to_string(GetGValue(c)));
    EXPECT_EQ(Number(picker, IDC_COLOR_PICKER_BLUE_VALUE), std::to_string(GetBValue(c)));
    EXPECT_EQ(Shown(GetDlgItem(picker, IDC_COLOR_PICKER_SAMPLE)), c);
  }

  HWND editor_ = nullptr;
  HWND page_ = nullptr;
  HWND a_ = nullptr;
  HWND b_ = nullptr;
  IColorSwatch* colorA_ = nullptr;
  IColorSwatch* colorB_ = nullptr;
  StrictMock<PageListener> heard_;
};

TEST_F(ColorPickerTest, APressOpensThePickerAtTheSwatchsColourBelowItTitledAndOwnedByItsWindow) {
  EXPECT_CALL(heard_, Heard(kSwatchButtonDown, kSwatchA, 0, kStart));
  EXPECT_EQ(host::ColorPickerOf(a_), nullptr);
  // SendMessage returns after the swatch has handled the press, so the picker can be looked up at
  // once without running a message loop.
  SendMessageA(a_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  const HWND picker = host::ColorPickerOf(a_);
  ASSERT_TRUE(picker);
  EXPECT_EQ(ClassNameOf(picker), "#32770");
  EXPECT_EQ(TextOf(picker), "X Color");
  // The owner is the editor and not the page, because a child window cannot own another window.
  EXPECT_EQ(GetWindow(picker, GW_OWNER), editor_);
  EXPECT_TRUE(IsWindowVisible(picker));
  EXPECT_TRUE(host::DescribeSwatch(a_)->pressed);
  for (int slider : {IDC_COLOR_PICKER_RED, IDC_COLOR_PICKER_GREEN, IDC_COLOR_PICKER_BLUE}) {
    EXPECT_EQ(SendMessageA(GetDlgItem(picker, slider), TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessageA(GetDlgItem(picker, slider), TBM_GETRANGEMAX, 0, 0), 255);
  }
  ExpectShows(picker, kStart);
  RECT swatch{}, placed{};
  GetWindowRect(a_, &swatch);
  GetWindowRect(picker, &placed);
  // Window rectangles are in screen coordinates, so the two can be compared directly: the picker's
  // top left corner meets the swatch's bottom left.
  EXPECT_EQ(placed.left, swatch.left);
  EXPECT_EQ(placed.top, swatch.bottom);
}

TEST_F(ColorPickerTest, SlidersDragTheSwatchAndOkKeepsTheColour) {
  {
    InSequence order;
    EXPECT_CALL(heard_, Heard(kSwatchButtonDown, kSwatchA, 0, kStart));
    // The exact value halfway along the slider is left open; only the sending of one notification
    // for that step is checked.
    EXPECT_CALL(heard_, Heard(kSwatchColorChanged, kSwatchA, 0, testing::_));  // the middle
    EXPECT_CALL(heard_, Heard(kSwatchColorChanged, kSwatchA, 0, RGB(255, 20, 30)));
    EXPECT_CALL(heard_, Heard(kSwatchColorChanged, kSwatchA, 0, RGB(255, 21, 30)));
    EXPECT_CALL(heard_, Heard(kSwatchColorChanged, kSwatchA, 0, RGB(255, 21, 0)));
    EXPECT_CALL(heard_, Heard(kSwatchButtonUp, kSwatchA, 1, RGB(255, 21, 0)));
  }
  Click(a_);
  const HWND picker = host::ColorPickerOf(a_);
  ASSERT_TRUE(picker);
  // The stops are fractions of the slider's length. 1.2 lies past the end and must give 255, just
  // as -0.2 for blue below must give 0.
  DragSlider(picker, IDC_COLOR_PICKER_RED, {0.5, 1.2});
  ExpectShows(picker, RGB(255, 20, 30));
  // One arrow key moves the slider by one, from 20 to 21, and counts as a change of its own.
  EXPECT_TRUE(Key(GetDlgItem(picker, IDC_COLOR_PICKER_GREEN), VK_RIGHT));
  DragSlider(picker, IDC_COLOR_PICKER_BLUE, {-0.2});
  Click(GetDlgItem(picker, IDOK));
  EXPECT_FALSE(IsWindow(picker));
  EXPECT_EQ(host::ColorPickerOf(a_), nullptr);
  EXPECT_FALSE(host::DescribeSwatch(a_)->pressed);
  EXPECT_EQ(colorA_->GetColor(), RGB(255, 21, 0));
}

TEST_F(ColorPickerTest, CancelClosingAndEscapeEachShowTheOldColourAgainAndCancel) {
  // Each pass uses the same swatch, which works because a cancelled drag puts kStart back for the
  // next one.
  for (const picker_person::Cancel& way : picker_person::Cancels()) {
    SCOPED_TRACE(way.name);
    {
      InSequence order;
      EXPECT_CALL(heard_, Heard(kSwatchButtonDown, kSwatchA, 0, kStart));
      EXPECT_CALL(heard_, Heard(kSwatchColorChanged, kSwatchA, 0, RGB(10, 255, 30)));
      // The old colour must be showing by the time the parent hears of the cancel. No colour
      // change is expected for going back, so sending one would fail.
      EXPECT_CALL(heard_, Heard(kSwatchButtonUp, kSwatchA, 0, kStart));
    }
    Click(a_);
    const HWND picker = host::ColorPickerOf(a_);
    ASSERT_TRUE(picker);
    DragSlider(picker, IDC_COLOR_PICKER_GREEN, {1.2});
    way.by(picker);
    EXPECT_FALSE(IsWindow(picker));
    EXPECT_EQ(colorA_->GetColor(), kStart);
    // Checks this way's expectations while its trace is in scope and clears them, so that a
    // missing call is not blamed on a later way.
    testing::Mock::VerifyAndClearExpectations(&heard_);
  }
}

TEST_F(ColorPickerTest, ThePickerShowsWhateverTheSwatchShows) {
  EXPECT_CALL(heard_, Heard(kSwatchButtonDown, kSwatchA, 0, kStart));
  EXPECT_CALL(heard_, Heard(kSwatchColorChanged, kSwatchA, 0, RGB(7, 8, 9)));
  SendMessageA(a_, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  const HWND picker = host::ColorPickerOf(a_);
  ASSERT_TRUE(picker);
  // Changes the colour without a notification, so no expectation stands for it, yet the open
  // picker must follow.
  colorA_->SetColor(RGB(1, 2, 3));
  ExpectShows(picker, RGB(1, 2, 3));
  host::SwatchPerson::Drag(a_, RGB(7, 8, 9));
  ExpectShows(picker, RGB(7, 8, 9));
  DispatchUntilIdle();  // paints, and nothing more is heard
}

TEST_F(ColorPickerTest, OnePickerIsOpenAtATimeAndASecondPressRaisesIt) {
  {
    InSequence order;
    EXPECT_CALL(heard_, Heard(kSwatchButtonDown, kSwatchA, 0, kStart));
    EXPECT_CALL(heard_, Heard(kSwatchColorChanged, kSwatchA, 0, RGB(255, 20, 30)));
    // Pressing another swatch ends the first drag as kept, with 1 in the high word, and this is
    // heard before the second swatch's press.
    EXPECT_CALL(heard_, Heard(kSwatchButtonUp, kSwatchA, 1, RGB(255, 20, 30)));
    EXPECT_CALL(heard_, Heard(kSwatchButtonDown, kSwatchB, 0, RGB(200, 100, 0)));
  }
  Click(a_);
  const HWND first = host::ColorPickerOf(a_);
  host::SwatchPerson::Drag(a_, RGB(255, 20, 30));
  Click(b_);
  EXPECT_FALSE(IsWindow(first));
  const HWND second = host::ColorPickerOf(b_);
  ASSERT_TRUE(second);
  EXPECT_EQ(TextOf(second), "Y Color");
  // A new window on top makes the raise visible; without it the picker could already be in front
  // and the last check would prove nothing.
  const HWND cover = CreateWindowExA(0, "Static", "cover", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                     nullptr, nullptr);
  ASSERT_TRUE(IsAbove(cover, second));
  // The picker stays the same window and no second press is heard, since the only
  // kSwatchButtonDown expected from this swatch was used by the first click.
  Click(b_);
  EXPECT_EQ(host::ColorPickerOf(b_), second);
  EXPECT_TRUE(IsAbove(second, cover));
  DestroyWindow(cover);
}

// What ends a drag other than its picker's buttons, given the fixture and the picker.
struct DragEnd {
  const char* name;
  // The ways share one signature and each uses the argument it needs. Lambdas without captures
  // convert to this pointer.
  void (*end)(HWND swatch, IColorSwatch* color, HWND picker, HWND owner);
};
// Googletest finds this by argument-dependent lookup and prints the name instead of the struct's
// bytes.
void PrintTo(const DragEnd& end, std::ostream* out) { *out << end.name; }

class ColorPickerEndTest : public ColorPickerTest, public testing::WithParamInterface<DragEnd> {};

TEST_P(ColorPickerEndTest, CancelsTheDragAndClosesThePicker) {
  {
    InSequence order;
    EXPECT_CALL(heard_, Heard(kSwatchButtonDown, kSwatchA, 0, kStart));
    EXPECT_CALL(heard_, Heard(kSwatchColorChanged, kSwatchA, 0, RGB(1, 1, 1)));
    // The cancel must be sent while the swatch can still be described, even when the swatch or its
    // owner is being destroyed. Sent later, PageProc would report COLORREF(-1) instead of kStart.
    EXPECT_CALL(heard_, Heard(kSwatchButtonUp, kSwatchA, 0, kStart));
  }
  Click(a_);
  const HWND picker = host::ColorPickerOf(a_);
  ASSERT_TRUE(picker);
  host::SwatchPerson::Drag(a_, RGB(1, 1, 1));
  GetParam().end(a_, colorA_, picker, editor_);
  EXPECT_FALSE(IsWindow(picker));
}

// The last argument names each test after its case. Googletest needs these names to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Ends, ColorPickerEndTest,
    testing::Values(DragEnd{"TheSwatchEnds", [](HWND swatch, IColorSwatch*, HWND, HWND) { DestroyWindow(swatch); }},
                    DragEnd{"TheSwatchIsDeactivated",
                            [](HWND, IColorSwatch* color, HWND, HWND) { color->Activate(FALSE); }},
                    DragEnd{"ThePickerEnds", [](HWND, IColorSwatch*, HWND picker, HWND) { DestroyWindow(picker); }},
                    DragEnd{"TheOwnerEnds", [](HWND, IColorSwatch*, HWND, HWND owner) { DestroyWindow(owner); }}),
    [](const testing::TestParamInfo<DragEnd>& info) { return std::string(info.param.name); });

TEST_F(ColorPickerTest, AReleasedInterfaceLeavesThePickerWorkingAndEnterKeeps) {
  {
    InSequence order;
    EXPECT_CALL(heard_, Heard(kSwatchButtonDown, kSwatchA, 0, kStart));
    EXPECT_CALL(heard_, Heard(kSwatchColorChanged, kSwatchA, 0, RGB(10, 20, 255)));
    EXPECT_CALL(heard_, Heard(kSwatchButtonUp, kSwatchA, 1, RGB(10, 20, 255)));
  }
  Click(a_);
  const HWND picker = host::ColorPickerOf(a_);
  ASSERT_TRUE(picker);
  // The interface goes in the middle of the drag, so the rest shows that picker and swatch do not
  // depend on it. The pointer is cleared so that TearDown does not release it a second time.
  ReleaseIColorSwatch(colorA_);
  colorA_ = nullptr;
  DragSlider(picker, IDC_COLOR_PICKER_BLUE, {1.2});
  // Enter pressed in the page must not be taken for the picker's OK, even though a picker is open.
  MSG elsewhere{page_, WM_KEYDOWN, VK_RETURN, 1, 0, POINT{0, 0}};
  EXPECT_FALSE(host::IsColorPickerMessage(&elsewhere));
  EXPECT_TRUE(Key(picker, VK_RETURN));
  EXPECT_FALSE(IsWindow(picker));
  // Read from the window, as colorA_ is gone by now.
  EXPECT_EQ(Shown(a_), RGB(10, 20, 255));
}

TEST_F(ColorPickerTest, NeitherAnInactiveSwatchNorThePickersSampleOpensAPicker) {
  colorA_->Activate(FALSE);
  SendMessageA(a_, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_EQ(host::ColorPickerOf(a_), nullptr);
  EXPECT_EQ(host::CurrentColorPicker(), nullptr);

  // This expectation is set only after the inactive swatch was pressed, so anything heard from
  // that press fails the strict mock.
  EXPECT_CALL(heard_, Heard(kSwatchButtonDown, kSwatchB, 0, RGB(200, 100, 0)));
  Click(b_);
  const HWND picker = host::ColorPickerOf(b_);
  ASSERT_TRUE(picker);
  // The sample is a swatch control too, kept inactive. Otherwise a click on it could open a picker
  // for the sample and close the one it belongs to.
  const HWND sample = GetDlgItem(picker, IDC_COLOR_PICKER_SAMPLE);
  EXPECT_FALSE(host::DescribeSwatch(sample)->active);
  Click(sample);
  EXPECT_EQ(host::ColorPickerOf(sample), nullptr);
  EXPECT_EQ(host::ColorPickerOf(b_), picker);
}

}  // namespace
