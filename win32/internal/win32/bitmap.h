// Device-independent bitmaps as RT_BITMAP resources hold them: a
// BITMAPINFOHEADER (or one of its longer successors), the colour table, then
// the pixel rows, each padded to a multiple of 4 bytes. Uncompressed (BI_RGB)
// bitmaps of 1, 4 or 8 bits per pixel with a palette, and of 24 or 32 bits.
#ifndef TRIHUE_WIN32_BITMAP_H
#define TRIHUE_WIN32_BITMAP_H

#include <windows.h>
#include <win32/result.h>

#include <cstdint>
#include <span>
#include <vector>

namespace win32 {

class WIN32_API Bitmap {
 public:
  // Checks the header, the palette size and that the rows fit in the bytes.
  static Result<Bitmap> Parse(std::span<const std::uint8_t> bytes);

  const BITMAPINFOHEADER& header() const { return header_; }
  int width() const { return header_.biWidth; }
  int height() const;  // positive, whether the rows are stored bottom-up or top-down
  int bit_count() const { return header_.biBitCount; }
  const std::vector<RGBQUAD>& palette() const { return palette_; }  // empty above 8 bits
  std::size_t stride() const { return stride_; }

  // Pixels are addressed from the top left, whichever way the rows are stored;
  // outside the picture a row is empty and a pixel reads as 0 or black.
  bool Contains(int x, int y) const;
  // Row y as stored, padding included.
  std::span<const std::uint8_t> Row(int y) const;
  // The palette index of a pixel; 0 above 8 bits per pixel.
  unsigned IndexAt(int x, int y) const;
  // An index beyond the palette reads as black.
  RGBQUAD ColorAt(int x, int y) const;

 private:
  BITMAPINFOHEADER header_{};
  std::vector<RGBQUAD> palette_;
  std::size_t stride_ = 0;
  std::vector<std::uint8_t> pixels_;  // rows as stored
};

}  // namespace win32

#endif
