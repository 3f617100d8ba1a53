/*
 * Decodes a device-independent bitmap (info header, colour table, pixel rows) into a checked
 * Bitmap and answers pixel queries on it. Parse reads the parts in their stored order and keeps
 * its own copies, from which the accessors work. Callers count y from the top; Row alone
 * translates that to the stored row order, so IndexAt and ColorAt need not know it. Queries
 * outside the picture give zero values or an empty span.
 */
#include <win32/bitmap.h>

#include "byte_reader.h"

#include <optional>
#include <string>

namespace win32 {
namespace {

constexpr DWORD kInfoHeaderSize = 40;
// Wider or taller than any bitmap a resource holds; it keeps the size
// arithmetic far from overflow before the bytes are checked.
constexpr LONG kMaxDimension = 1 << 16;

bool IsSupportedDepth(WORD bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

BITMAPINFOHEADER ReadInfoHeader(ByteReader& reader) {
  BITMAPINFOHEADER h{};
  h.biSize = reader.U32("biSize");
  h.biWidth = LONG(reader.U32("biWidth"));
  h.biHeight = LONG(reader.U32("biHeight"));
  h.biPlanes = reader.U16("biPlanes");
  h.biBitCount = reader.U16("biBitCount");
  h.biCompression = reader.U32("biCompression");
  h.biSizeImage = reader.U32("biSizeImage");
  h.biXPelsPerMeter = LONG(reader.U32("biXPelsPerMeter"));
  h.biYPelsPerMeter = LONG(reader.U32("biYPelsPerMeter"));
  h.biClrUsed = reader.U32("biClrUsed");
  h.biClrImportant = reader.U32("biClrImportant");
  return h;
}

// Returns the text of the first fault, or nullopt for a header that Parse may go on with. The size
// arithmetic, shifts and row lookups further down rely on these limits.
std::optional<std::string> CheckHeader(const BITMAPINFOHEADER& h) {
  if (h.biSize < kInfoHeaderSize) return "header size " + std::to_string(h.biSize) + " is not a BITMAPINFOHEADER's";
  if (h.biWidth <= 0 || h.biWidth > kMaxDimension) return "width " + std::to_string(h.biWidth) + " is out of range";
  if (h.biHeight == 0 || h.biHeight < -kMaxDimension || h.biHeight > kMaxDimension) {
    return "height " + std::to_string(h.biHeight) + " is out of range";
  }
  if (h.biPlanes != 1) return "plane count " + std::to_string(h.biPlanes) + " is not 1";
  if (!IsSupportedDepth(h.biBitCount)) return std::to_string(h.biBitCount) + " bits per pixel are not supported";
  if (h.biCompression != BI_RGB) return "compression " + std::to_string(h.biCompression) + " is not supported";
  // The depth is tested first because shifting 1u by 32 would be undefined. At 4 bits the limit is
  // 16 colours.
  if (h.biBitCount <= 8 && h.biClrUsed > (1u << h.biBitCount)) {
    return std::to_string(h.biClrUsed) + " colours are too many for " + std::to_string(h.biBitCount) + " bits";
  }
  return std::nullopt;
}

}  // namespace

Result<Bitmap> Bitmap::Parse(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  Bitmap bitmap;
  bitmap.header_ = ReadInfoHeader(reader);
  if (reader.failed()) return Error{"bitmap: " + reader.error()};
  const BITMAPINFOHEADER& h = bitmap.header_;
  if (std::optional<std::string> fault = CheckHeader(h)) return Error{"bitmap: " + *fault};
  // CheckHeader has ensured that biSize is at least 40, so this unsigned subtraction cannot wrap;
  // a 124-byte header skips 84 bytes.
  reader.Skip(h.biSize - kInfoHeaderSize, "header extension");

  // Palettised bitmaps carry biClrUsed colours, or all their depth allows if
  // it is 0; deeper ones have none that matter here.
  const std::size_t colors = h.biBitCount > 8 ? 0 : h.biClrUsed != 0 ? h.biClrUsed : (1u << h.biBitCount);
  const std::vector<std::uint8_t> table = reader.Bytes(colors * 4, "colour table");
  // Rows are padded to whole DWORDs: 10 pixels at 4 bits are 40 bits, (40 + 31) / 32 = 2 DWORDs, 8
  // bytes.
  bitmap.stride_ = (std::size_t(h.biWidth) * h.biBitCount + 31) / 32 * 4;
  const std::size_t rows = std::size_t(h.biHeight < 0 ? -std::int64_t(h.biHeight) : h.biHeight);
  bitmap.pixels_ = reader.Bytes(bitmap.stride_ * rows, "pixel rows");
  if (reader.failed()) return Error{"bitmap: " + reader.error()};

  // Only after the failed() check: a failed read returns an empty table, which the loop would
  // index past its end.
  bitmap.palette_.resize(colors);
  for (std::size_t i = 0; i < colors; ++i) {
    bitmap.palette_[i] = {table[4 * i], table[4 * i + 1], table[4 * i + 2], table[4 * i + 3]};
  }
  return bitmap;
}

int Bitmap::height() const { return header_.biHeight < 0 ? -header_.biHeight : header_.biHeight; }

bool Bitmap::Contains(int x, int y) const { return x >= 0 && x < width() && y >= 0 && y < height(); }

std::span<const std::uint8_t> Bitmap::Row(int y) const {
  if (y < 0 || y >= height()) return {};
  const bool bottom_up = header_.biHeight > 0;
  // In a bottom-up bitmap of height 3, y = 0 is stored row 2.
  const std::size_t stored = bottom_up ? std::size_t(height() - 1 - y) : std::size_t(y);
  return std::span(pixels_).subspan(stored * stride_, stride_);
}

// Outside the picture and above 8 bits the answer is 0, which a caller cannot tell from a real
// index 0.
unsigned Bitmap::IndexAt(int x, int y) const {
  if (!Contains(x, y) || header_.biBitCount > 8) return 0;
  const std::span<const std::uint8_t> row = Row(y);
  const unsigned bits = header_.biBitCount;
  const std::size_t bit = std::size_t(x) * bits;
  // At 4 bits, x = 0 gives shift 4 (high nibble) and x = 1 gives shift 0.
  const unsigned shift = 8 - bits - unsigned(bit % 8);  // the leftmost pixel sits in the high bits
  return (row[bit / 8] >> shift) & ((1u << bits) - 1);
}

RGBQUAD Bitmap::ColorAt(int x, int y) const {
  if (!Contains(x, y)) return {0, 0, 0, 0};
  if (header_.biBitCount <= 8) {
    const unsigned index = IndexAt(x, y);
    // The table may hold fewer colours than the depth can index, so an index beyond it reads as
    // black.
    return index < palette_.size() ? palette_[index] : RGBQUAD{0, 0, 0, 0};
  }
  const std::span<const std::uint8_t> row = Row(y);
  const std::size_t at = std::size_t(x) * (header_.biBitCount / 8);
  // Pixels are stored blue, green, red, the order of RGBQUAD's members; a 32-bit pixel's fourth
  // byte is dropped.
  return {row[at], row[at + 1], row[at + 2], 0};
}

}  // namespace win32
