// Writing an image as an RGBA PNG file, atomically: the picture goes to a
// temporary file in the same folder, which is flushed to disk and then
// renamed over the target, so that the target is never seen half written.
#ifndef TRIHUE_APP_RENDER_PNG_FILE_H
#define TRIHUE_APP_RENDER_PNG_FILE_H

#include <stdexcept>
#include <string>

#include "render/image.h"

namespace render {

struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws FileError naming the file and the reason; then neither the target
// nor a temporary file is left behind by this call.
void WritePngAtomically(const std::string& path, const Rgba8Image& image);

}  // namespace render

#endif
