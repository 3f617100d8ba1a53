// A glTF file read into tinygltf's model, after the checks the library does
// not make: the binary container's chunks against the file's length
// (glb_container.h), the JSON (gltf_json_check.h), and every buffer file,
// which must lie in or under the model's own folder (a relative uri), be a
// regular file, and hold the bytes that its buffer's byteLength gives. The
// library reads only those files, through callbacks of texhost's: never a
// file found through the working folder, never an image.
#ifndef TRIHUE_TEXHOST_MODELS_GLTF_LOADING_H
#define TRIHUE_TEXHOST_MODELS_GLTF_LOADING_H

#include <cstdint>
#include <string>

#include "models/tiny_gltf_config.h"

namespace models {

struct LoadedGltf {
  tinygltf::Model model;
  uint64_t bytes = 0;  // of the file and its buffer files
};

// `path` is the model's file, `bytes` its contents, `binary` for a .glb.
// Throws texhost::CommandError with what is wrong and where (the caller
// names the file).
LoadedGltf LoadGltf(const std::string& path, std::string bytes, bool binary);

}  // namespace models

#endif
