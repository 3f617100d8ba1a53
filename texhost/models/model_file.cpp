/*
 * Chooses a reader by the path's extension and has it make the mesh. The format is settled first
 * and an empty file is turned away before a reader runs. The readers leave the path out of their
 * messages, because the handlers here put it in front and turn what they catch into one exception
 * type.
 */
#include "models/model_file.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "text/errors.h"
#include "models/file_bytes.h"
#include "models/gltf_reader.h"
#include "models/obj_reader.h"
#include "render/triangle_mesh.h"

namespace models {

ModelFormat ModelFormatOf(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return ModelFormat::kNone;
  std::string extension = path.substr(dot + 1);
  // The last dot may belong to a directory: "a.obj/mesh" gives "obj/mesh", which is no extension.
  if (extension.find_first_of("/\\") != std::string::npos) return ModelFormat::kNone;
  // Only ASCII letters are folded, so the result does not depend on the locale.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  if (extension == "obj") return ModelFormat::kObj;
  if (extension == "gltf") return ModelFormat::kGltf;
  if (extension == "glb") return ModelFormat::kGlb;
  return ModelFormat::kNone;
}

std::unique_ptr<ModelMesh> LoadModel(const std::string& path, UpAxis objUp) {
  const ModelFormat format = ModelFormatOf(path);
  try {
    if (format == ModelFormat::kNone) throw texhost::CommandError("not a model file: .obj, .gltf or .glb expected");
    // An OBJ file is read as it is parsed, a glTF file whole.
    if (format == ModelFormat::kObj) {
      if (ModelFileSize(path) == 0) throw texhost::CommandError("the file is empty");
      return ReadObjFile(path, objUp);
    }
    std::string bytes = ReadRegularFile(path);
    if (bytes.empty()) throw texhost::CommandError("the file is empty");
    return ReadGltf(path, std::move(bytes), format == ModelFormat::kGlb);
  } catch (const texhost::CommandError& e) {
    throw texhost::CommandError(path + ": " + e.what());
  } catch (const render::MeshError& e) {
    throw texhost::CommandError(path + ": " + e.what());
  } catch (const std::bad_alloc&) {
    throw texhost::CommandError(path + ": the model is too large for the memory there is");
  } catch (const std::length_error&) {
    // Containers throw this, not bad_alloc, when asked for more elements than they can ever hold.
    throw texhost::CommandError(path + ": the model is too large for the memory there is");
  }
}

}  // namespace models
