// tinygltf as texhost builds it, the same in every translation unit: no image
// decoding (a texture map's pictures are of no use to a preview of a
// procedural texture), no images read from files, and no file access of the
// library's own (the reader gives it the buffer files it has checked).
#ifndef TRIHUE_TEXHOST_MODELS_TINY_GLTF_CONFIG_H
#define TRIHUE_TEXHOST_MODELS_TINY_GLTF_CONFIG_H

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
// The library's writer, which texhost does not call, uses file streams even
// without its file access.
#include <fstream>
#include <tiny_gltf.h>

#endif
