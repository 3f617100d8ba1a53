// Writing pictures as RGBA PNG files, atomically (files/atomic_file.h): the
// target is never seen half written.
#ifndef TRIHUE_TEXHOST_RENDER_PNG_FILE_H
#define TRIHUE_TEXHOST_RENDER_PNG_FILE_H

#include <optional>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "render/image.h"
#include "render/png_encoder.h"

namespace render {

// A PNG file written as its rows come, a band at a time, so that memory
// follows a band and not the picture: the encoded bytes go on to the file
// as they are made. Each step throws files::WriteError naming the file and
// the reason; a writer that ends before Commit leaves neither the target
// changed nor a temporary file behind.
class PngFileWriter {
 public:
  PngFileWriter(const std::string& path, int width, int height);
  PngFileWriter(const PngFileWriter&) = delete;
  PngFileWriter& operator=(const PngFileWriter&) = delete;

  // The next rows: a band as wide as the picture.
  void AddRows(const Rgba8Image& band);
  // Once every row is in.
  void Commit();

 private:
  void Output(const unsigned char* bytes, size_t size);
  void Drain();

  std::string path_;
  files::AtomicFileWriter file_;
  std::vector<unsigned char> pending_;     // encoded bytes not yet written
  std::optional<PngRowEncoder> encoder_;  // last: its output is the members above
};

// The whole image at once; throws files::WriteError.
void WritePngAtomically(const std::string& path, const Rgba8Image& image);

}  // namespace render

#endif
