// The colour picker as Windows puts it on screen: captured from its window the
// way texhost's PNG snapshots capture the panel, its sample shows the swatch's
// colour, and follows a drag of a slider once the picker has painted.
//
// With TRIHUE_COLOR_PICKER_PNG set to a file name, the picture of the open
// picker is also written there; the README's docs/color_picker.png is made so.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "host/colorpicker.h"
#include "host/colorswatch.h"
#include "host/customcontrols.h"
#include "render/png_file.h"
#include "support/message_loop.h"
#include "support/picker_person.h"
#include "platform/window_capture.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

class ColorPickerPictureTest : public testing::Test {
 protected:
  void SetUp() override {
    InitCustomControls(GetModuleHandleA(nullptr));
    editor_ = CreateWindowExA(0, "Static", "editor", WS_POPUP | WS_VISIBLE, 100, 50, 300, 100, nullptr, nullptr,
                              nullptr, nullptr);
    swatch_ = CreateWindowExA(0, "ColorSwatch", "", WS_CHILD | WS_VISIBLE, 20, 20, 60, 20, editor_,
                              reinterpret_cast<HMENU>(5), nullptr, nullptr);
    ASSERT_TRUE(editor_ && swatch_);
    color_ = GetIColorSwatch(swatch_, RGB(255, 128, 0), "X Color");
  }
  void TearDown() override {
    ReleaseIColorSwatch(color_);
    DestroyWindow(editor_);
    DispatchUntilIdle();
  }

  // The colour at the middle of the picker's sample, as it is on screen.
  static Rgb SampleOnScreen(HWND picker) {
    DispatchUntilIdle();
    RECT client{}, sample{};
    GetClientRect(picker, &client);
    const render::Rgba8Image picture = texhost::CaptureClientArea(picker, client);
    GetWindowRect(GetDlgItem(picker, IDC_COLOR_PICKER_SAMPLE), &sample);
    MapWindowPoints(nullptr, picker, reinterpret_cast<POINT*>(&sample), 2);
    const uint8_t* p = picture.At((sample.left + sample.right) / 2, (sample.top + sample.bottom) / 2);
    return Rgb{p[0], p[1], p[2]};
  }
  // As a person sees it: active, painted, with the focus on its first
  // slider. Another test's window may have taken the activation from it
  // since it opened; it is made active again, which gives its focus back,
  // and captured before anything else can take it.
  static void WriteWhenAsked(HWND picker) {
    const char* path = std::getenv("TRIHUE_COLOR_PICKER_PNG");
    if (!path || !*path) return;
    DispatchUntilIdle();
    SetActiveWindow(picker);
    ASSERT_EQ(GetFocus(), GetDlgItem(picker, IDC_COLOR_PICKER_RED));
    RedrawWindow(picker, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client{};
    GetClientRect(picker, &client);
    render::WritePngAtomically(path, texhost::CaptureClientArea(picker, client));
  }

  HWND editor_ = nullptr;
  HWND swatch_ = nullptr;
  IColorSwatch* color_ = nullptr;
};

TEST_F(ColorPickerPictureTest, TheSampleShowsTheSwatchsColourAndFollowsADrag) {
  SendMessageA(swatch_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  const HWND picker = host::ColorPickerOf(swatch_);
  ASSERT_TRUE(picker);
  EXPECT_EQ(SampleOnScreen(picker), (Rgb{255, 128, 0}));
  WriteWhenAsked(picker);

  picker_person::DragSlider(picker, IDC_COLOR_PICKER_RED, {-0.2});
  EXPECT_EQ(SampleOnScreen(picker), (Rgb{0, 128, 0}));
}

}  // namespace
