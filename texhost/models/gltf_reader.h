// glTF 2.0 files (.gltf with its buffers, or .glb), read by tinygltf: the mesh
// of every node of the default scene, with the node's transform and those of
// the nodes above it, turned from glTF's +Y up to +Z up. A primitive's
// normals are the file's where it has them; one without them is flat, as
// glTF defines it. Triangles, strips and fans are read; points and lines,
// materials, textures, skins and morph targets are not.
#ifndef TRIHUE_TEXHOST_MODELS_GLTF_READER_H
#define TRIHUE_TEXHOST_MODELS_GLTF_READER_H

#include <memory>
#include <string>

#include "models/model_mesh.h"

namespace models {

// The most vertices and triangles, together, that a file may make for each
// of its bytes (its buffer files' included): nodes that use one mesh many
// times, or primitives that share an accessor, could otherwise make a small
// file take memory far beyond its size.
constexpr uint64_t kMaxElementsPerByte = 64;

// The model in the glTF file at `path`, whose bytes are `bytes`; `binary`
// for a .glb. Throws texhost::CommandError with what is wrong and where (the
// caller names the file).
std::unique_ptr<ModelMesh> ReadGltf(const std::string& path, std::string bytes, bool binary);

}  // namespace models

#endif
