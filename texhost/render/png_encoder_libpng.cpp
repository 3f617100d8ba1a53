#include <png.h>

#include <csetjmp>
#include <exception>

#include "render/png_encoder.h"

namespace render {

// libpng reports an error by a longjmp to the setjmp of the call that led
// to it: each call into libpng sets its own, in a frame that holds no object
// with a destructor, and what failed (libpng's message, or what the output
// threw, which may not pass through libpng's frames) is kept here.
struct PngRowEncoder::Encoder {
  Output output;
  png_structp png = nullptr;
  png_infop info = nullptr;
  int width = 0;
  std::string message;
  std::exception_ptr outputFailure;

  ~Encoder() { png_destroy_write_struct(&png, info ? &info : nullptr); }

  // After a call into libpng that failed: its reason.
  [[noreturn]] void Fail() {
    if (outputFailure) std::rethrow_exception(outputFailure);
    throw PngEncodeError(message);
  }
};

namespace {

using Encoder = PngRowEncoder::Encoder;

void OnPngError(png_structp png, png_const_charp message) {
  static_cast<Encoder*>(png_get_error_ptr(png))->message = message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void OnPngOutput(png_structp png, png_bytep data, png_size_t size) {
  Encoder& encoder = *static_cast<Encoder*>(png_get_io_ptr(png));
  try {
    encoder.output(data, size);
  } catch (...) {
    encoder.outputFailure = std::current_exception();
  }
  if (encoder.outputFailure) png_error(png, "the encoded bytes could not be written");
}

void FlushNothing(png_structp) {}

bool Start(Encoder& e, int height) {
  if (setjmp(png_jmpbuf(e.png))) return false;
  png_set_write_fn(e.png, &e, OnPngOutput, FlushNothing);
  png_set_IHDR(e.png, e.info, png_uint_32(e.width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(e.png, e.info);
  return true;
}

bool WriteRows(Encoder& e, const uint8_t* rgba, int rows) {
  if (setjmp(png_jmpbuf(e.png))) return false;
  for (int y = 0; y < rows; ++y) png_write_row(e.png, rgba + size_t(y) * size_t(e.width) * 4);
  return true;
}

bool End(Encoder& e) {
  if (setjmp(png_jmpbuf(e.png))) return false;
  png_write_end(e.png, e.info);
  return true;
}

}  // namespace

PngRowEncoder::PngRowEncoder(int width, int height, Output output) : encoder_(std::make_unique<Encoder>()) {
  Encoder& e = *encoder_;
  e.output = std::move(output);
  e.width = width;
  e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &e, OnPngError, OnPngWarning);
  e.info = e.png ? png_create_info_struct(e.png) : nullptr;
  if (!e.info) throw PngEncodeError("cannot start the PNG encoder");
  if (!Start(e, height)) e.Fail();
}

PngRowEncoder::~PngRowEncoder() = default;

void PngRowEncoder::AddRows(const uint8_t* rgba, int rows) {
  if (!WriteRows(*encoder_, rgba, rows)) encoder_->Fail();
}

void PngRowEncoder::Finish() {
  if (!End(*encoder_)) encoder_->Fail();
}

}  // namespace render
