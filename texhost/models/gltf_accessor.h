// The elements of a glTF accessor as the file stores them: an accessor's
// buffer view, the view's buffer and every element's bytes are checked to lie
// within what the file has before anything is read or made for them, so a
// count or an offset that the file claims cannot make texhost read beyond a
// buffer or take memory beyond the buffer's size.
#ifndef TRIHUE_TEXHOST_MODELS_GLTF_ACCESSOR_H
#define TRIHUE_TEXHOST_MODELS_GLTF_ACCESSOR_H

#include <cstdint>
#include <string>

#include "host/types.h"
#include "models/tiny_gltf_config.h"

namespace models {

// What texhost reads from an accessor.
enum class AccessorUse {
  kPoints,   // VEC3 of FLOAT: positions, normals
  kIndices,  // SCALAR of UNSIGNED_BYTE, UNSIGNED_SHORT or UNSIGNED_INT
};

class AccessorReader {
 public:
  // Accessor `index` of `model` for `use`, `role` naming it in messages
  // ("POSITION of mesh 0, primitive 1"). Throws texhost::CommandError when
  // the accessor is missing, sparse, of another type, or reaches beyond its
  // view or buffer.
  AccessorReader(const tinygltf::Model& model, int index, AccessorUse use, const std::string& role);

  size_t Count() const { return count_; }
  // Element i of a kPoints accessor.
  Point3 PointAt(size_t i) const;
  // Element i of a kIndices accessor.
  uint32_t IndexAt(size_t i) const;
  // "accessor 3 (POSITION of mesh 0, primitive 1)", for messages.
  const std::string& Name() const { return name_; }

 private:
  const unsigned char* data_ = nullptr;  // the first element
  size_t count_ = 0;
  size_t stride_ = 0;
  int componentType_ = 0;
  std::string name_;
};

}  // namespace models

#endif
