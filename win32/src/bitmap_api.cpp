// Bitmaps from resources and their pixels in device-independent form.
#include <windows.h>
#include <win32/module_resources.h>

#include <algorithm>
#include <cstring>

#include "errors.h"
#include "gdi_objects.h"
#include "missing_resource.h"

namespace win32 {
namespace {

GdiObjects& Objects() { return GdiObjects::Instance(); }

// The resource's picture converted to the display's format, as the platform
// makes a device-dependent bitmap of it.
DeviceBitmap ToDeviceBitmap(const Bitmap& resource) {
  DeviceBitmap bitmap{resource.width(), resource.height(), {}};
  bitmap.pixels.reserve(std::size_t(bitmap.width) * std::size_t(bitmap.height));
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) bitmap.pixels.push_back(resource.ColorAt(x, y));
  }
  return bitmap;
}

std::size_t StrideOf(LONG width, WORD bitCount) { return (std::size_t(width) * bitCount + 31) / 32 * 4; }

// Fills in the format that GetDIBits would give for a bit count of 0 (the
// bitmap's own), or the image size for one that is asked for.
int DescribeFormat(const DeviceBitmap& bitmap, BITMAPINFOHEADER& h) {
  if (h.biBitCount == 0) {
    h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), bitmap.width, bitmap.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  } else if (h.biBitCount != 24 && h.biBitCount != 32) {
    return 0;
  }
  h.biSizeImage = DWORD(StrideOf(bitmap.width, h.biBitCount) * std::size_t(bitmap.height));
  return 1;
}

// Scan lines are counted from the bottom for a bottom-up DIB (a positive
// height) and from the top for a top-down one; the first one copied goes to
// the start of `bits`. The count of lines copied.
int CopyScanLines(const DeviceBitmap& bitmap, UINT start, UINT lines, std::uint8_t* bits, const BITMAPINFOHEADER& h) {
  if (h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth <= 0 || h.biHeight == 0) {
    return 0;
  }
  const bool topDown = h.biHeight < 0;
  const UINT height = std::min<UINT>(UINT(bitmap.height), UINT(topDown ? -std::int64_t(h.biHeight) : h.biHeight));
  if (start >= height) return 0;
  const UINT count = std::min(lines, height - start);
  const std::size_t stride = StrideOf(h.biWidth, h.biBitCount);
  const int bytesPerPixel = h.biBitCount / 8;
  const int width = std::min(int(h.biWidth), bitmap.width);
  for (UINT i = 0; i < count; ++i) {
    const UINT scan = start + i;
    const int row = topDown ? int(scan) : bitmap.height - 1 - int(scan);
    std::uint8_t* out = bits + std::size_t(i) * stride;
    std::memset(out, 0, stride);
    for (int x = 0; x < width; ++x) {
      const RGBQUAD& c = bitmap.pixels[std::size_t(row) * std::size_t(bitmap.width) + std::size_t(x)];
      std::uint8_t* pixel = out + std::size_t(x) * std::size_t(bytesPerPixel);
      pixel[0] = c.rgbBlue;
      pixel[1] = c.rgbGreen;
      pixel[2] = c.rgbRed;
    }
  }
  return int(count);
}

}  // namespace
}  // namespace win32

// Bitmaps only, at their own size; a name is a string or MAKEINTRESOURCE(n),
// or its text form "#n". Sizes other than 0 and the options that ask for DIB
// sections, shared images or other colours are refused, not ignored.
HANDLE WINAPI LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT options) {
  if (type != IMAGE_BITMAP || width != 0 || height != 0 || options != LR_DEFAULTCOLOR || !name) {
    return win32::Fail<HANDLE>(ERROR_INVALID_PARAMETER);
  }
  const win32::Result<win32::Bitmap> resource =
      win32::LoadBitmapResource(instance, win32::NameOrOrdinal::FromResourceName(name));
  if (!resource) return win32::Fail<HANDLE>(win32::MissingResourceError(instance, WORD(RT_BITMAP)));
  return win32::Objects().Add(win32::ToDeviceBitmap(*resource));
}

HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name) {
  return static_cast<HBITMAP>(LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

// Uncompressed 24 and 32 bits a pixel, in either row order; with null bits,
// the format (a bit count of 0 asks for the bitmap's own).
int WINAPI GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
  if (!win32::Objects().Holds<win32::DeviceContext>(dc) || !info || usage != DIB_RGB_COLORS ||
      info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
    return 0;
  }
  int result = 0;
  win32::Objects().Read<win32::DeviceBitmap>(bitmap, [&](const win32::DeviceBitmap& b) {
    result = bits ? win32::CopyScanLines(b, start, lines, static_cast<std::uint8_t*>(bits), info->bmiHeader)
                  : win32::DescribeFormat(b, info->bmiHeader);
  });
  return result;
}
