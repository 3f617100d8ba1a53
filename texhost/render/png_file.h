// Writing an image as an RGBA PNG file, atomically (files/atomic_file.h):
// the target is never seen half written.
#ifndef TRIHUE_TEXHOST_RENDER_PNG_FILE_H
#define TRIHUE_TEXHOST_RENDER_PNG_FILE_H

#include <string>

#include "files/atomic_file.h"
#include "render/image.h"

namespace render {

// Throws files::WriteError naming the file and the reason; then neither the
// target nor a temporary file is left behind by this call.
void WritePngAtomically(const std::string& path, const Rgba8Image& image);

}  // namespace render

#endif
