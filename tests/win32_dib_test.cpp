// Bitmaps as programs read them: LoadBitmapA, GetObjectA and GetDIBits in
// both row orders, and the bitmap that a static control of a dialog template
// loads, sizes itself to and gives through STM_GETIMAGE. The bitmaps are the
// test program's own resources (tests/fixtures/runtime_tests.rc).
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "resource.h"
#include "runtime_test_resources.h"
#include "support/host_window.h"
#include "support/rect_printer.h"
#include "support/window_queries.h"
#include "win32_test_support.h"

namespace {

using testing::ElementsAreArray;
using win32_test::Bytes;
using Rows = std::vector<std::vector<std::uint32_t>>;  // 0xRRGGBB, top row first

// Set as the last error beforehand, so that the code found later must come from the failed load.
constexpr DWORD kUntouched = 0xDEADBEEF;

// The second row is the first one reversed, so swapped rows as well as mirrored columns would
// show.
const Rows kPalettedPixels = {{0x112233, 0x445566, 0x778899}, {0x778899, 0x445566, 0x112233}};
// Each colour part has a value of its own, so an exchange of red and blue would show.
const Rows kTrueColorPixels = {{0x010203, 0x040506}, {0x070809, 0x0A0B0C}};

// Two static controls that show the paletted bitmap, the second keeping the
// template's size.
Bytes BitmapDialogTemplate() {
  // The first control names its class in text and the second by the atom of STATIC, so both ways
  // lead to a bitmap. A number as the title is the bitmap's resource ID.
  const std::vector<win32_test::TemplateControl> statics = {
      {WS_CHILD | WS_VISIBLE | SS_BITMAP, 2, 3, 50, 50, 1, std::u16string(u"STATIC"), WORD(IDB_TEST_PALETTED)},
      {WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_CENTERIMAGE, 60, 3, 50, 50, 2, WORD(0x0082), WORD(IDB_TEST_PALETTED)},
  };
  return win32_test::DialogTemplate(false, 8, statics);
}

// The bitmap's pixels as GetDIBits gives them at 32 bits, in either row
// order, turned into rows from the top.
Rows PixelsOf(HBITMAP bitmap, bool topDown) {
  BITMAP size{};
  // Failure gives no rows at all, which a test below uses to show that a deleted bitmap is gone.
  if (!GetObjectA(bitmap, sizeof size, &size)) return {};
  BITMAPINFO info{};
  // A negative height asks for the top row first and a positive one for the bottom row first. The
  // image size may stay 0 for BI_RGB.
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), size.bmWidth, topDown ? -size.bmHeight : size.bmHeight,
                                    1, 32, BI_RGB, 0, 0, 0, 0, 0};
  // Rows are padded to a multiple of 4 bytes. At 32 bits a pixel is 4 bytes already, so there is
  // no padding and one RGBQUAD for each pixel is enough.
  std::vector<RGBQUAD> bits(std::size_t(size.bmWidth) * std::size_t(size.bmHeight));
  HDC screen = GetDC(nullptr);
  const int lines = GetDIBits(screen, bitmap, 0, UINT(size.bmHeight), bits.data(), &info, DIB_RGB_COLORS);
  // Released before the result is checked, so that the early return does not leak the device
  // context.
  ReleaseDC(nullptr, screen);
  if (lines != size.bmHeight) return {};
  Rows rows(std::size_t(size.bmHeight));
  for (int y = 0; y < size.bmHeight; ++y) {
    // With a height of 2 and the bottom row first, the top row, y = 0, is stored at index 1.
    const int stored = topDown ? y : size.bmHeight - 1 - y;
    for (int x = 0; x < size.bmWidth; ++x) {
      const RGBQUAD& c = bits[std::size_t(stored) * std::size_t(size.bmWidth) + std::size_t(x)];
      // RGBQUAD keeps blue first in memory, so the parts are put together by name: 0x11, 0x22 and
      // 0x33 become 0x112233.
      rows[std::size_t(y)].push_back(std::uint32_t(c.rgbRed) << 16 | std::uint32_t(c.rgbGreen) << 8 | c.rgbBlue);
    }
  }
  return rows;
}

class DibTest : public testing::Test {
 protected:
  // The handle of the running program itself. GetModuleHandleA adds no reference, so there is
  // nothing to free at the end.
  static void SetUpTestSuite() { module_ = GetModuleHandleA(nullptr); }

  static inline HINSTANCE module_ = nullptr;
};

TEST_F(DibTest, GetDIBitsGivesTheBitmapsPixelsInEitherRowOrder) {
  // The pixels are held by reference. The last case binds a temporary, which lives as long as the
  // array because it is bound in the array's own initializer. The case "#11" must find the
  // true-colour bitmap by its number.
  const struct {
    const char* name;
    LPCSTR resource;
    const Rows& pixels;
  } kCases[] = {
      {"8 bits with a palette of 3 colours", MAKEINTRESOURCEA(IDB_TEST_PALETTED), kPalettedPixels},
      {"24 bits", MAKEINTRESOURCEA(IDB_TEST_TRUE_COLOR), kTrueColorPixels},
      {"a number as text", "#11", kTrueColorPixels},
      {"a name, without regard to case", "named", Rows{{0x102030}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const HBITMAP bitmap = LoadBitmapA(module_, c.resource);
    ASSERT_NE(bitmap, nullptr);
    BITMAP size{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof size, &size), int(sizeof size));
    EXPECT_EQ(size.bmWidth, LONG(c.pixels[0].size()));
    EXPECT_EQ(size.bmHeight, LONG(c.pixels.size()));
    EXPECT_EQ(size.bmPlanes, 1);
    // PixelsOf puts either row order back to top first, so both calls must give the same rows.
    EXPECT_THAT(PixelsOf(bitmap, true), ElementsAreArray(c.pixels));
    EXPECT_THAT(PixelsOf(bitmap, false), ElementsAreArray(c.pixels));
    EXPECT_TRUE(DeleteObject(bitmap));
  }
}

TEST_F(DibTest, WithoutBitsGetDIBitsDescribesTheBitmap) {
  const HBITMAP bitmap = LoadBitmapA(module_, MAKEINTRESOURCEA(IDB_TEST_PALETTED));
  BITMAPINFO info{};
  // Only the size of the header is filled in. With a bit count of 0 and no buffer, GetDIBits fills
  // in the description and copies no pixels.
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  HDC screen = GetDC(nullptr);
  EXPECT_NE(GetDIBits(screen, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS), 0);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(info.bmiHeader.biWidth, 3);
  EXPECT_EQ(info.bmiHeader.biHeight, 2);
  EXPECT_EQ(info.bmiHeader.biPlanes, 1);
  // The depth is left open, because a loaded bitmap may be kept in the screen's format and not in
  // that of its resource.
  EXPECT_NE(info.bmiHeader.biBitCount, 0);
  DeleteObject(bitmap);
}

TEST_F(DibTest, AMissingBitmapIsNotLoadedAndADeletedOneIsGone) {
  SetLastError(kUntouched);
  EXPECT_EQ(LoadBitmapA(module_, MAKEINTRESOURCEA(99)), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
  const HBITMAP bitmap = LoadBitmapA(module_, MAKEINTRESOURCEA(IDB_TEST_PALETTED));
  ASSERT_TRUE(DeleteObject(bitmap));
  BITMAP size{};
  EXPECT_EQ(GetObjectA(bitmap, sizeof size, &size), 0);
  EXPECT_TRUE(PixelsOf(bitmap, true).empty());
}

// The static control loads the bitmap that its template's title numbers, from
// the dialog's module, and takes its size unless SS_CENTERIMAGE keeps the
// template's.
TEST_F(DibTest, ABitmapStaticOfATemplateShowsItsBitmapAtItsSize) {
  HostWindow host;
  const Bytes dialogTemplate = BitmapDialogTemplate();
  // No dialog procedure is given: the controls load their bitmaps without any help from the
  // program.
  HWND dialog = CreateDialogIndirectParamA(module_, reinterpret_cast<LPCDLGTEMPLATEA>(dialogTemplate.data()),
                                           host.get(), nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  const struct {
    int id;
    int x, y, cx, cy;  // as in the template
    bool fitted;
  } kStatics[] = {{1, 2, 3, 50, 50, true}, {2, 60, 3, 50, 50, false}};
  for (const auto& s : kStatics) {
    SCOPED_TRACE(s.id);
    HWND control = GetDlgItem(dialog, s.id);
    ASSERT_NE(control, nullptr);
    const auto bitmap = reinterpret_cast<HBITMAP>(SendMessageA(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_THAT(PixelsOf(bitmap, true), ElementsAreArray(kPalettedPixels));
    EXPECT_EQ(SendMessageA(control, STM_GETIMAGE, IMAGE_ICON, 0), 0) << "it holds no icon";
    // The template's numbers are dialog units, whose size in pixels depends on the dialog's font,
    // so the dialog itself is used to convert them.
    RECT expected = ControlRectInPixels(dialog, s.x, s.y, s.cx, s.cy);
    if (s.fitted) {
      // The bitmap is 3 pixels wide and 2 high. Only the size follows it; the top left corner
      // stays where the template put it.
      expected.right = expected.left + 3;
      expected.bottom = expected.top + 2;
    }
    EXPECT_EQ(RectInParent(control), expected);
  }
  DestroyWindow(dialog);
}

// The rows of an 8-bit .bmp file, top first, read straight from its bytes.
Rows ReadPalettedBmp(const std::string& path) {
  const Bytes file = win32_test::ReadFileBytes(path);
  // Reads four bytes, lowest first. The top byte is made unsigned before the shift, since a value
  // of 128 or more would otherwise reach the sign bit of an int.
  auto u32 = [&](std::size_t at) {
    return std::uint32_t(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | std::uint32_t(file[at + 3]) << 24);
  };
  // The file header takes 14 bytes. In the info header behind it, width and height lie 4 and 8
  // bytes in, at 18 and 22.
  const int width = int(u32(18)), height = int(u32(22));
  // The palette follows the info header, whose size is stored at offset 14: a header of 40 bytes
  // puts it at 54. Rows are padded to a multiple of 4 bytes, so a width of 5 takes 8.
  const std::size_t palette = 14 + u32(14), pixels = u32(10), stride = (std::size_t(width) + 3) / 4 * 4;
  Rows rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The file stores the bottom row first, so the row is counted from the end. This holds for a
      // positive height.
      const std::uint8_t index = file[pixels + std::size_t(height - 1 - y) * stride + std::size_t(x)];
      // A palette entry is blue, green, red and a spare byte. Read lowest byte first that gives
      // 0xRRGGBB with the spare byte on top, which the mask removes.
      rows[std::size_t(y)].push_back(u32(palette + 4u * index) & 0xFFFFFF);
    }
  }
  return rows;
}

TEST(AboutPageLogoTest, ShowsThePixelsOfTheLogoFile) {
  const HINSTANCE module = LoadLibraryA(WIN32_FIXTURE_WITH_RESOURCES);
  ASSERT_NE(module, nullptr) << GetLastError();
  HostWindow host;
  HWND page = CreateDialogParamA(module, MAKEINTRESOURCEA(IDD_TRIHUE_ABOUT), host.get(), nullptr, 0);
  ASSERT_NE(page, nullptr);
  HBITMAP logo = nullptr;
  // The logo's control has no ID of its own to look up, so the page's children are asked in turn
  // until one answers with a bitmap.
  for (HWND c = GetWindow(page, GW_CHILD); c && !logo; c = GetWindow(c, GW_HWNDNEXT)) {
    logo = reinterpret_cast<HBITMAP>(SendMessageA(c, STM_GETIMAGE, IMAGE_BITMAP, 0));
  }
  ASSERT_NE(logo, nullptr);
  const std::string file = (std::filesystem::path(TRIHUE_RES_PATH).parent_path() / "trihue_logo.bmp").string();
  const Rows expected = ReadPalettedBmp(file);
  // Makes sure that the expected rows were really read from a logo of the right height before they
  // are compared.
  ASSERT_EQ(expected.size(), 32u);
  // Compared as a plain truth value, so a mismatch does not print all the pixels.
  EXPECT_TRUE(PixelsOf(logo, true) == expected);
  // The page was made from the library's template, so it ends before the library is freed.
  DestroyWindow(page);
  FreeLibrary(module);
}

}  // namespace
