// PNG encoding by the platform's own encoder: libpng on Linux
// (png_encoder_libpng.cpp), the Windows Imaging Component on Windows
// (png_encoder_wic.cpp). The rows go in as they come, top first, and the
// encoded bytes come out as they are made, so that neither the whole picture
// nor the whole file need be in memory.
#ifndef TRIHUE_TEXHOST_RENDER_PNG_ENCODER_H
#define TRIHUE_TEXHOST_RENDER_PNG_ENCODER_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace render {

// The encoder failed: the text is its reason.
struct PngEncodeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An 8-bit RGBA PNG file of width × height pixels (both above 0).
class PngRowEncoder {
 public:
  // Takes the encoded bytes as they are made, a piece at a time; what it
  // throws comes out of the call that made the piece.
  using Output = std::function<void(const unsigned char* bytes, size_t size)>;

  PngRowEncoder(int width, int height, Output output);
  ~PngRowEncoder();
  PngRowEncoder(const PngRowEncoder&) = delete;
  PngRowEncoder& operator=(const PngRowEncoder&) = delete;

  // The next `rows` rows, four bytes a pixel (red, green, blue, alpha),
  // width × 4 bytes a row.
  void AddRows(const uint8_t* rgba, int rows);
  // Ends the file once every row is in.
  void Finish();

  struct Encoder;  // the platform's own

 private:
  std::unique_ptr<Encoder> encoder_;
};

}  // namespace render

#endif
