#include "render/png_file.h"

namespace render {
namespace {

// Encoded bytes are written to the file a piece of this size at a time: the
// encoder hands them on in small pieces.
constexpr size_t kWritePiece = size_t(1) << 20;

const std::string& WithPixels(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) throw files::WriteError(path, "an image has no pixels");
  return path;
}

// The encoder's failure as the file's.
template <class Step>
void Encoding(const std::string& path, Step step) {
  try {
    step();
  } catch (const PngEncodeError& e) {
    throw files::WriteError(path, std::string("cannot encode it as PNG (") + e.what() + ")");
  }
}

}  // namespace

// The file is opened (and so checked) before the encoder starts.
PngFileWriter::PngFileWriter(const std::string& path, int width, int height)
    : path_(path), file_(WithPixels(path, width, height)) {
  pending_.reserve(kWritePiece);
  Encoding(path_, [&] {
    encoder_.emplace(width, height, [this](const unsigned char* bytes, size_t size) { Output(bytes, size); });
  });
}

void PngFileWriter::Output(const unsigned char* bytes, size_t size) {
  pending_.insert(pending_.end(), bytes, bytes + size);
  if (pending_.size() >= kWritePiece) Drain();
}

void PngFileWriter::Drain() {
  file_.Write(pending_.data(), pending_.size());
  pending_.clear();
}

// What the band made goes to the file before the next band is rendered,
// which also stops the writing there if an interrupt has come.
void PngFileWriter::AddRows(const Rgba8Image& band) {
  Encoding(path_, [&] { encoder_->AddRows(band.bytes.data(), band.height); });
  Drain();
}

void PngFileWriter::Commit() {
  Encoding(path_, [&] { encoder_->Finish(); });
  Drain();
  file_.Commit();
}

void WritePngAtomically(const std::string& path, const Rgba8Image& image) {
  PngFileWriter writer(path, image.width, image.height);
  writer.AddRows(image);
  writer.Commit();
}

}  // namespace render
