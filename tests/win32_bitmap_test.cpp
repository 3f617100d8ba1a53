// Device-independent bitmaps: the plug-in's logo from each compiler's output,
// bitmaps of each supported depth and row order, and faulty headers.
#include <windows.h>
#include <win32/bitmap.h>
#include <win32/module.h>
#include <win32/module_resources.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "resource.h"
#include "win32_test_support.h"

namespace {

using testing::HasSubstr;
using win32::Bitmap;
using win32_test::Bytes;
using win32_test::Dib;

// Runs once for each compiled resource file, so that the outputs of different compilers must yield
// the same logo properties.
class LogoTest : public testing::TestWithParam<win32_test::CompiledResources> {};

TEST_P(LogoTest, IsA130By32PictureOf8BitsWith256Colours) {
  const HINSTANCE module =
      win32::CreateModuleFromResources(win32_test::ReadFileBytes(GetParam().path), GetParam().path);
  ASSERT_NE(module, nullptr);
  const win32::Result<Bitmap> logo = win32::LoadBitmapResource(module, WORD(IDB_TRIHUE_LOGO));
  // The module goes before the bitmap is looked at, so the bitmap must not depend on the module's
  // memory.
  win32::DestroyModule(module);
  ASSERT_TRUE(logo) << logo.error();
  EXPECT_EQ(logo->width(), 130);
  EXPECT_EQ(logo->height(), 32);
  EXPECT_EQ(logo->bit_count(), 8);
  EXPECT_EQ(logo->header().biCompression, DWORD(BI_RGB));
  EXPECT_EQ(logo->header().biPlanes, 1);
  EXPECT_EQ(logo->palette().size(), 256u);
  // Rows are padded to a multiple of 4 bytes: 130 pixels of one byte each take 132.
  EXPECT_EQ(logo->stride(), 132u);
  std::set<unsigned> indices;
  for (int y = 0; y < logo->height(); ++y)
    for (int x = 0; x < logo->width(); ++x) indices.insert(logo->IndexAt(x, y));
  EXPECT_GT(indices.size(), 20u) << "a picture, not a blank";
}

INSTANTIATE_TEST_SUITE_P(Compilers, LogoTest, testing::ValuesIn(win32_test::CompiledTrihueResources()),
                         testing::PrintToStringParamName());

// The logo tool's file is a standard .bmp, and the resource is that file
// without its BITMAPFILEHEADER.
TEST(LogoFileTest, IsTheResourceWithAFileHeader) {
  const std::string logo_path = (std::filesystem::path(TRIHUE_RES_PATH).parent_path() / "trihue_logo.bmp").string();
  const Bytes file = win32_test::ReadFileBytes(logo_path);
  ASSERT_GT(file.size(), 14u) << logo_path;
  // Reads 4 bytes, lowest first. The last byte is made unsigned before its shift, because a value
  // of 0x80 or more moved up by 24 does not fit a signed int.
  auto dword = [&](std::size_t at) {
    return std::uint32_t(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | std::uint32_t(file[at + 3]) << 24);
  };
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(dword(2), file.size());
  EXPECT_EQ(dword(10), 14u + 40u + 256u * 4u) << "pixels follow the header and palette";

  const HINSTANCE module = win32::CreateModuleFromResources(win32_test::ReadFileBytes(TRIHUE_RES_PATH), "res");
  ASSERT_NE(module, nullptr);
  const std::shared_ptr<const win32::Module> found = win32::FindModule(module);
  const win32::ResourceEntry* entry = found->resources().Find(WORD(RT_BITMAP), WORD(IDB_TRIHUE_LOGO), 0x0409);
  ASSERT_NE(entry, nullptr);
  // Drops the 14 bytes of the file header; the rest must match byte for byte. The entry belongs to
  // the module, so it is read before the module is destroyed.
  EXPECT_EQ(entry->data, Bytes(file.begin() + 14, file.end()));
  win32::DestroyModule(module);
}

// Puts red in the highest of three bytes: blue 0x33, green 0x22 and red 0x11 give 0x112233. The
// reserved byte is left out, so the 0xFF in the 32-bit case does not matter.
std::uint32_t Packed(RGBQUAD c) { return std::uint32_t(c.rgbBlue) | c.rgbGreen << 8 | c.rgbRed << 16; }

// Each stored row is padded to 4 bytes. In the 1-bit case 9 pixels take 2 bytes, highest bit
// first: 0x80, 0x80 sets pixels 0 and 8 of the bottom row, and 0x7F, 0x00 sets pixels 1 to 7 of
// the top one. With 4 bits the high half comes first, so 0x01, 0x20 holds the indices 0, 1, 2.
TEST(BitmapTest, ReadsEachDepthFromTheTopLeft) {
  // Two rows, stored bottom-up unless the height is negative.
  const struct {
    const char* name;
    Bytes bytes;
    std::vector<std::vector<std::uint32_t>> colors;  // top row first, as 0xRRGGBB
  } kCases[] = {
      {"1 bit, bottom-up",
       Dib(9, 2, 1, {0x000000, 0xFFFFFF}, {0x80, 0x80, 0, 0, /* top: */ 0x7F, 0x00, 0, 0}),
       {{0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0},
        {0xFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFF}}},
      {"4 bits, top-down, 3 colours",
       Dib(3, -2, 4, {0x0000FF, 0x00FF00, 0xFF0000}, {0x01, 0x20, 0, 0, 0x22, 0x10, 0, 0}, 3),
       {{0x0000FF, 0x00FF00, 0xFF0000}, {0xFF0000, 0xFF0000, 0x00FF00}}},
      {"8 bits, an index beyond the palette reads black",
       Dib(2, 2, 8, {0x123456, 0x654321}, {1, 0, 0, 0, 0, 9, 0, 0}, 2),
       {{0x123456, 0}, {0x654321, 0x123456}}},
      {"24 bits", Dib(1, -2, 24, {}, {0x33, 0x22, 0x11, 0, 0x66, 0x55, 0x44, 0}), {{0x112233}, {0x445566}}},
      {"32 bits", Dib(1, 2, 32, {}, {0x03, 0x02, 0x01, 0xFF, 0x06, 0x05, 0x04, 0xFF}), {{0x040506}, {0x010203}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const win32::Result<Bitmap> bitmap = Bitmap::Parse(c.bytes);
    ASSERT_TRUE(bitmap) << bitmap.error();
    // The sizes are asserted before the loops, as they also bound the indexing of the expected
    // colours.
    ASSERT_EQ(bitmap->height(), int(c.colors.size()));
    for (int y = 0; y < bitmap->height(); ++y) {
      ASSERT_EQ(bitmap->width(), int(c.colors[y].size()));
      for (int x = 0; x < bitmap->width(); ++x) {
        EXPECT_EQ(Packed(bitmap->ColorAt(x, y)), c.colors[y][x]) << "at " << x << ", " << y;
      }
    }
    // Outside the picture a pixel reads black and a row is empty; neither is an error.
    EXPECT_EQ(Packed(bitmap->ColorAt(-1, 0)), 0u);
    EXPECT_EQ(Packed(bitmap->ColorAt(0, bitmap->height())), 0u);
    EXPECT_TRUE(bitmap->Row(bitmap->height()).empty());
  }
}

TEST(BitmapTest, RejectsHeadersItCannotTrust) {
  // 40 bytes of header, 1024 of palette and two rows of 4 bytes. It must parse, so that each case
  // below fails for its one change alone.
  const Bytes good = Dib(2, 2, 8, std::vector<std::uint32_t>(256), Bytes(8));
  ASSERT_TRUE(Bitmap::Parse(good));
  // A copy of the good bitmap with size bytes at offset at replaced by value, lowest byte first.
  // Offsets count from the start of the bitmap header: 4 is the width, 8 the height, 12 the
  // planes, 14 the bits per pixel, 16 the compression and 32 the colours used.
  auto with = [&](std::size_t at, std::uint32_t value, int size) {
    Bytes bytes = good;
    for (int i = 0; i < size; ++i) bytes[at + i] = std::uint8_t(value >> (8 * i));
    return bytes;
  };
  // The error text is compared too, so a case can't pass by failing some other check. The most
  // negative height has no positive counterpart in 32 bits, so it can't be turned into a row
  // count. 0x10000 rows of 4 bytes need 262144 bytes where 8 are present.
  const struct {
    const char* name;
    Bytes bytes;
    const char* error;
  } kCases[] = {
      {"header cut short", Bytes(good.begin(), good.begin() + 30), "runs past the end"},
      {"a core header", with(0, 12, 4), "header size 12"},
      {"header size past the end", with(0, 0xFFFFFFF0, 4), "header extension"},
      {"zero width", with(4, 0, 4), "width 0"},
      {"negative width", with(4, 0xFFFFFFFF, 4), "width -1"},
      {"absurd width", with(4, 0x40000000, 4), "width 1073741824"},
      {"zero height", with(8, 0, 4), "height 0"},
      {"most negative height", with(8, 0x80000000, 4), "height -2147483648"},
      {"two planes", with(12, 2, 2), "plane count 2"},
      {"16 bits", with(14, 16, 2), "16 bits per pixel"},
      {"run-length coded", with(16, 1, 4), "compression 1"},
      {"more colours than 8 bits hold", with(32, 257, 4), "257 colours"},
      {"colour table cut short", Bytes(good.begin(), good.begin() + 40 + 1000), "colour table"},
      {"rows cut short", Bytes(good.begin(), good.end() - 1), "pixel rows"},
      {"taller than the bytes", with(8, 0x10000, 4), "pixel rows"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const win32::Result<Bitmap> bitmap = Bitmap::Parse(c.bytes);
    ASSERT_FALSE(bitmap);
    EXPECT_THAT(bitmap.error(), HasSubstr(c.error));
  }
}

}  // namespace
