// Wavefront OBJ files, read by tinyobjloader: every group of faces of the file
// in one mesh, polygons cut into triangles by the library, positions turned
// from the file's up axis to +Z. A corner's normal is the file's where its
// face gives one (vn), otherwise the smooth normal of the faces around its
// vertex. Materials, texture coordinates, lines and points are not read.
#ifndef TRIHUE_TEXHOST_MODELS_OBJ_READER_H
#define TRIHUE_TEXHOST_MODELS_OBJ_READER_H

#include <memory>
#include <string>

#include "models/axis_turn.h"
#include "models/model_mesh.h"

namespace models {

// The model of the OBJ file at `path`, read as it is parsed, or of the text
// of one. Throw texhost::CommandError with what is wrong and where (the
// caller names the file).
std::unique_ptr<ModelMesh> ReadObjFile(const std::string& path, UpAxis up);
std::unique_ptr<ModelMesh> ReadObj(const std::string& text, UpAxis up);

}  // namespace models

#endif
