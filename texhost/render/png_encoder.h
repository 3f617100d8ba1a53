// PNG encoding by the platform's own encoder: libpng on Linux
// (png_encoder_libpng.cpp), the Windows Imaging Component on Windows
// (png_encoder_wic.cpp).
#ifndef TRIHUE_TEXHOST_RENDER_PNG_ENCODER_H
#define TRIHUE_TEXHOST_RENDER_PNG_ENCODER_H

#include <string>
#include <vector>

#include "render/image.h"

namespace render {

// The bytes of an 8-bit RGBA PNG file of the image, which has pixels. False
// with `error` set when the encoder fails.
bool EncodePng(const Rgba8Image& image, std::vector<unsigned char>& png, std::string& error);

}  // namespace render

#endif
