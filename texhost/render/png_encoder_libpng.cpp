#include <png.h>

#include <csetjmp>
#include <new>

#include "render/png_encoder.h"

namespace render {
namespace {

struct Output {
  std::vector<unsigned char>* bytes;
  std::string* error;
};

// libpng reports its errors here; the message is kept and control returns
// to the setjmp in EncodePng.
void OnPngError(png_structp png, png_const_charp message) {
  *static_cast<Output*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// No exception may pass through libpng's frames: a failure to grow the
// buffer becomes a libpng error, raised outside the handler.
void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
  std::vector<unsigned char>& bytes = *static_cast<Output*>(png_get_io_ptr(png))->bytes;
  bool grown = true;
  try {
    bytes.insert(bytes.end(), data, data + size);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  if (!grown) png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

// No object with a destructor lives in this frame, so the longjmp of an
// error skips nothing. The rows are built by the caller for that reason.
bool Encode(const Rgba8Image& image, png_bytep* rows, Output& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    *out.error = "cannot start the PNG encoder";
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendBytes, FlushNothing);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool EncodePng(const Rgba8Image& image, std::vector<unsigned char>& png, std::string& error) {
  std::vector<png_bytep> rows(size_t(image.height));
  for (int y = 0; y < image.height; ++y) rows[size_t(y)] = const_cast<png_bytep>(image.At(0, y));
  png.clear();
  Output out{&png, &error};
  return Encode(image, rows.data(), out);
}

}  // namespace render
