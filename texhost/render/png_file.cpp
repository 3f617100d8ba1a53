#include "render/png_file.h"

#include <vector>

#include "render/png_encoder.h"

namespace render {

void WritePngAtomically(const std::string& path, const Rgba8Image& image) {
  if (image.width <= 0 || image.height <= 0) throw files::WriteError(path, "an image has no pixels");
  std::vector<unsigned char> png;
  std::string error;
  if (!EncodePng(image, png, error)) throw files::WriteError(path, "cannot encode it as PNG (" + error + ")");
  files::WriteFileAtomically(path, png);
}

}  // namespace render
