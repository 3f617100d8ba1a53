/*
 * Decodes a PNG file through libpng's simplified API in two steps: the first reads the header, the
 * second fills a buffer sized from it.
 */
#include "support/png_reader.h"

#include <png.h>

#include <cstring>

PngPixels ReadPng(const std::string& path) {
  PngPixels result;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    result.error = image.message;
    return result;
  }
  image.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE depends on image.format, so the format must be set first.
  result.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
    result.error = image.message;
    png_image_free(&image);
    return result;
  }
  result.ok = true;
  result.width = int(image.width);
  result.height = int(image.height);
  return result;
}
