// GDI objects: solid and stock brushes and their descriptions, deleting them,
// and filling through device contexts.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Checks brushes, stock objects and device contexts by what the calls return and describe, without
// reading pixels back. The brush tests compare the LOGBRUSH that GetObjectA fills in. The context
// tests each make a hidden Static popup, take its context with GetDC, and release the context
// before they destroy the window. Selected objects and modes are read through the setters, which
// return the value they replace.
TEST(GdiTest, ASolidBrushDescribesItsColourUntilItIsDeleted) {
  const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(GetObjectA(brush, 0, nullptr), int(sizeof(LOGBRUSH)));
  LOGBRUSH description{};
  ASSERT_EQ(GetObjectA(brush, sizeof description, &description), int(sizeof description));
  EXPECT_EQ(description.lbStyle, UINT(BS_SOLID));
  EXPECT_EQ(description.lbColor, RGB(1, 2, 3));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush)) << "a deleted brush is no object";
  EXPECT_EQ(GetObjectA(brush, sizeof description, &description), 0);
}

TEST(GdiTest, StockBrushesHaveTheirColoursAndOutliveDeleteObject) {
  const struct {
    int index;
    UINT style;
    COLORREF color;
  } kBrushes[] = {{WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255)}, {LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192)},
                  {GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128)},   {DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64)},
                  {BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0)},        {NULL_BRUSH, BS_NULL, 0}};
  for (const auto& b : kBrushes) {
    SCOPED_TRACE(b.index);
    const HGDIOBJ brush = GetStockObject(b.index);
    ASSERT_NE(brush, nullptr);
    // Deleting a stock object succeeds but does nothing, so the description read afterwards shows
    // that the brush is still there.
    EXPECT_TRUE(DeleteObject(brush));
    LOGBRUSH description{};
    ASSERT_EQ(GetObjectA(brush, sizeof description, &description), int(sizeof description));
    EXPECT_EQ(description.lbStyle, b.style);
    // A null brush paints nothing, so its colour is not compared.
    if (b.style == BS_SOLID) {
      EXPECT_EQ(description.lbColor, b.color);
    }
    EXPECT_EQ(GetStockObject(b.index), brush) << "the same object every time";
  }
}

TEST(GdiTest, FillRectAndFrameRectTakeBrushesAndSystemColours) {
  const HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  const HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  const RECT rect{0, 0, 10, 10};
  const HBRUSH brush = CreateSolidBrush(RGB(9, 8, 7));
  EXPECT_NE(FillRect(dc, &rect, brush), 0);
  // A system colour is passed as its index plus one, which keeps index 0 apart from a null handle:
  // COLOR_WINDOW is 5, so the value passed is 6.
  EXPECT_NE(FillRect(dc, &rect, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1))), 0)
      << "a system colour stands for its brush";
  EXPECT_NE(FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH))), 0);
  // The brush was passed to FillRect and never selected into the context, so it can be deleted
  // while the context is still held.
  DeleteObject(brush);
  EXPECT_EQ(ReleaseDC(window, dc), 1);
  DestroyWindow(window);
}

TEST(GdiTest, AContextStartsWithTheSystemFontOpaqueBackgroundsAndBlackText) {
  const HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
  const HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  const HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
  ASSERT_NE(gui, nullptr);
  // The first call answers the font the context started with; the second answers the one just
  // selected and puts the system font back.
  EXPECT_EQ(SelectObject(dc, gui), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), gui);
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
  EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
  EXPECT_EQ(SetTextColor(dc, RGB(0, 0, 0)), RGB(1, 2, 3));
  ReleaseDC(window, dc);
  DestroyWindow(window);
}

TEST(GdiTest, DrawTextMeasuresALineWithoutMovingItsTopLeftCorner) {
  const HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
  const HDC dc = GetDC(window);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  // Both rectangles start empty at (3, 4), so any width or height they have afterwards comes from
  // the measurement.
  RECT shorter{3, 4, 3, 4}, longer{3, 4, 3, 4};
  // With DT_CALCRECT nothing is drawn; the rectangle is resized to the text. A length of -1 means
  // that the text ends at its NUL, while the call below gives the count of characters itself.
  const int height = DrawTextA(dc, "12", -1, &shorter, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_GT(height, 0);
  EXPECT_EQ(DrawTextA(dc, "12345678", 8, &longer, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX), height);
  EXPECT_EQ(shorter.left, 3);
  EXPECT_EQ(shorter.top, 4);
  EXPECT_EQ(shorter.bottom - shorter.top, height);
  EXPECT_GT(shorter.right, shorter.left);
  EXPECT_GT(longer.right, shorter.right) << "more characters, wider";
  RECT drawn{0, 0, 20, 20};
  EXPECT_EQ(DrawTextA(dc, "12", 2, &drawn, DT_SINGLELINE | DT_RIGHT), height);
  // The return value is measured from the rectangle's top, so centring adds the gap above the
  // text. The + 1 rounds half of an odd gap up: a height of 13 leaves 7 pixels, giving (20 + 1 -
  // 13) / 2 = 4 and a result of 17; a height of 16 gives 2 and 18.
  EXPECT_EQ(DrawTextA(dc, "12", 2, &drawn, DT_SINGLELINE | DT_VCENTER | DT_RIGHT), (20 + 1 - height) / 2 + height)
      << "centred, the offset from the top to the text's bottom";
  EXPECT_EQ(drawn.right, 20) << "drawing leaves the rectangle as it was";
  ReleaseDC(window, dc);
  DestroyWindow(window);
}

}  // namespace
