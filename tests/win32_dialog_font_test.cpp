// libwin32's own model of the dialog fonts: 6 x 13 pixels per 4 x 8 dialog
// units for an 8-point font, the system font's 8 x 16 without one. A real
// platform measures the fonts it has (Wine gives 7 x 13 for 8-point "MS Sans
// Serif"), so the shared tests compute their expectations with MapDialogRect.
#include <windows.h>
#include <win32/window.h>

#include <gtest/gtest.h>

#include <optional>

#include "support/host_window.h"
#include "support/rect_printer.h"
#include "support/window_queries.h"
#include "win32_test_support.h"

namespace {

HFONT fontHeard = nullptr;

INT_PTR CALLBACK FontRecordingProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_SETFONT) fontHeard = reinterpret_cast<HFONT>(wParam);
  return FALSE;
}

HWND CreateFromMemory(HWND parent, const win32_test::Bytes& dialogTemplate) {
  return CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(dialogTemplate.data()), parent,
                                    FontRecordingProc, 0);
}

TEST(DialogFontTest, BaseUnitsFollowTheModelledFonts) {
  HostWindow host;
  const win32_test::Bytes withFontTemplate = win32_test::DialogTemplate(
      false, 8, {{WS_CHILD | WS_VISIBLE, 90, 16, 115, 12, 1031, WORD(0x0080), std::u16string(u"Map")}});
  fontHeard = nullptr;
  HWND withFont = CreateFromMemory(host.get(), withFontTemplate);
  ASSERT_NE(withFont, nullptr);
  RECT units{0, 0, 4, 8};
  ASSERT_TRUE(MapDialogRect(withFont, &units));
  EXPECT_EQ(units, (RECT{0, 0, 6, 13}));
  EXPECT_EQ(RectInParent(GetDlgItem(withFont, 1031)), (RECT{135, 26, 308, 46}));
  const std::optional<win32::DialogFont> font = win32::FindDialogFont(fontHeard);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->point_size, 8);

  HWND withoutFont = CreateFromMemory(host.get(), win32_test::DialogTemplate(false, 0, {}));
  ASSERT_NE(withoutFont, nullptr);
  units = RECT{0, 0, 4, 8};
  ASSERT_TRUE(MapDialogRect(withoutFont, &units));
  EXPECT_EQ(units, (RECT{0, 0, 8, 16}));
  DestroyWindow(withFont);
  DestroyWindow(withoutFont);
}

}  // namespace
