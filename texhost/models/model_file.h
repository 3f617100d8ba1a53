// Models read from files: a Wavefront OBJ file (.obj) or a glTF 2.0 file
// (.gltf with its buffer files, or .glb), known by the extension in any case,
// made one mesh in texhost's object space, +Z up, in the file's own units.
#ifndef TRIHUE_TEXHOST_MODELS_MODEL_FILE_H
#define TRIHUE_TEXHOST_MODELS_MODEL_FILE_H

#include <memory>
#include <string>

#include "models/axis_turn.h"
#include "models/model_mesh.h"

namespace models {

enum class ModelFormat { kNone, kObj, kGltf, kGlb };

ModelFormat ModelFormatOf(const std::string& path);

// The model in the file at `path`; an OBJ file's `objUp` axis becomes +Z
// (a glTF file is +Y up by definition). Throws texhost::CommandError
// "PATH: what is wrong and where" when the file cannot be read or holds no
// model that can be shown.
std::unique_ptr<ModelMesh> LoadModel(const std::string& path, UpAxis objUp);

}  // namespace models

#endif
