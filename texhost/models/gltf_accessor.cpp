/*
 * Gives bounds-checked access to the points or indices that a glTF accessor describes. The
 * constructor follows the accessor to its buffer view and on to the buffer, checks each step
 * before it uses it, and throws a CommandError at the first that does not hold. What remains is a
 * pointer, a stride, a count and a component type, from which PointAt and IndexAt read without
 * further checks. The pointer leads into the model's own buffer, so the model must outlive the
 * reader and its buffers stay unchanged.
 */
#include "models/gltf_accessor.h"

#include <cstring>

#include "text/errors.h"

namespace models {
namespace {

using texhost::CommandError;

const char* TypeName(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR: return "SCALAR";
    case TINYGLTF_TYPE_VEC2: return "VEC2";
    case TINYGLTF_TYPE_VEC3: return "VEC3";
    case TINYGLTF_TYPE_VEC4: return "VEC4";
    case TINYGLTF_TYPE_MAT2: return "MAT2";
    case TINYGLTF_TYPE_MAT3: return "MAT3";
    case TINYGLTF_TYPE_MAT4: return "MAT4";
    default: return "an unknown type";
  }
}

const char* ComponentName(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return "BYTE";
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return "UNSIGNED_BYTE";
    case TINYGLTF_COMPONENT_TYPE_SHORT: return "SHORT";
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return "UNSIGNED_SHORT";
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return "UNSIGNED_INT";
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return "FLOAT";
    default: return "an unknown component type";
  }
}

// Meant for types that Fits has let through: the default stands for UNSIGNED_INT and FLOAT.
// Another accepted type of a different size would need its own case, or strides and bounds would
// be reckoned with 4.
size_t ComponentSize(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    default: return 4;
  }
}

// Accepts exact pairs of shape and component only, which lets PointAt copy three floats and
// IndexAt choose among three widths without asking again.
bool Fits(const tinygltf::Accessor& accessor, AccessorUse use) {
  if (use == AccessorUse::kPoints) {
    return accessor.type == TINYGLTF_TYPE_VEC3 && accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
  }
  return accessor.type == TINYGLTF_TYPE_SCALAR && (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                                   accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
                                                   accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
}

// `end` is the first byte after the range, so 12 bytes from the start read "bytes 0 to 12".
std::string Range(uint64_t first, uint64_t end) {
  return "bytes " + std::to_string(first) + " to " + std::to_string(end);
}

}  // namespace

AccessorReader::AccessorReader(const tinygltf::Model& model, int index, AccessorUse use, const std::string& role) {
  if (index < 0 || size_t(index) >= model.accessors.size()) {
    throw CommandError(role + ": accessor " + std::to_string(index) + " is not in the file, which has " +
                       std::to_string(model.accessors.size()));
  }
  // Set before `fail` is first called, since every message from there on begins with it.
  name_ = "accessor " + std::to_string(index) + " (" + role + ")";
  const tinygltf::Accessor& accessor = model.accessors[size_t(index)];
  const auto fail = [&](const std::string& problem) { throw CommandError(name_ + ": " + problem); };
  if (accessor.sparse.isSparse) fail("sparse accessors are not read");
  if (!Fits(accessor, use)) {
    fail(std::string("holds ") + TypeName(accessor.type) + " of " + ComponentName(accessor.componentType) + ", not " +
         (use == AccessorUse::kPoints ? "VEC3 of FLOAT" : "SCALAR of UNSIGNED_BYTE, UNSIGNED_SHORT or UNSIGNED_INT"));
  }
  if (accessor.bufferView < 0 || size_t(accessor.bufferView) >= model.bufferViews.size()) {
    fail(accessor.bufferView < 0 ? "it has no buffer view (its values would all be zero, or come from a compression "
                                   "extension, which texhost does not read)"
                                 : "its buffer view " + std::to_string(accessor.bufferView) + " is not in the file");
  }
  const tinygltf::BufferView& view = model.bufferViews[size_t(accessor.bufferView)];
  const std::string viewName = "buffer view " + std::to_string(accessor.bufferView);
  if (view.buffer < 0 || size_t(view.buffer) >= model.buffers.size()) {
    fail(viewName + " names buffer " + std::to_string(view.buffer) + ", which is not in the file");
  }
  const std::vector<unsigned char>& buffer = model.buffers[size_t(view.buffer)].data;
  // Offsets and lengths are below 2^31 (the JSON is checked so), their sums
  // far within 64 bits.
  const uint64_t viewEnd = uint64_t(view.byteOffset) + view.byteLength;
  // The view is checked against the buffer here and the elements against the view below; only the
  // two together keep the last element inside the buffer.
  if (viewEnd > buffer.size()) {
    fail(viewName + " takes " + Range(view.byteOffset, viewEnd) + " of buffer " + std::to_string(view.buffer) +
         ", which has " + std::to_string(buffer.size()));
  }
  const size_t componentCount = use == AccessorUse::kPoints ? 3 : 1;
  const size_t elementSize = componentCount * ComponentSize(accessor.componentType);
  // A byteStride of 0 means that elements follow one another without gaps: 12 bytes apart for
  // points, 2 for UNSIGNED_SHORT indices.
  stride_ = view.byteStride == 0 ? elementSize : view.byteStride;
  if (stride_ < elementSize) {
    fail(viewName + "'s byteStride " + std::to_string(stride_) + " is shorter than an element's " +
         std::to_string(elementSize) + " bytes");
  }
  count_ = accessor.count;
  // With no elements, count_ - 1 would wrap round. The bounds check is skipped and data_ is not
  // set here, so nothing may then be read.
  if (count_ > 0) {
    // The last element needs its own size and not a whole stride: 3 points 16 bytes apart from
    // offset 4 end at 4 + 2 * 16 + 12 = 48, so a view of 48 bytes is long enough.
    const uint64_t end = uint64_t(accessor.byteOffset) + uint64_t(count_ - 1) * stride_ + elementSize;
    if (end > view.byteLength) {
      fail(std::to_string(count_) + " elements of " + std::to_string(elementSize) + " bytes, " +
           std::to_string(stride_) + " apart, take " + Range(accessor.byteOffset, end) + " of " + viewName +
           ", which has " + std::to_string(view.byteLength));
    }
    data_ = buffer.data() + view.byteOffset + accessor.byteOffset;
  }
  componentType_ = accessor.componentType;
}

// `i` must be below the count, which is not checked here. The bytes are copied and not read
// through a float pointer, because offset and stride may leave them unaligned.
Point3 AccessorReader::PointAt(size_t i) const {
  float xyz[3];
  std::memcpy(xyz, data_ + i * stride_, sizeof xyz);
  return Point3(xyz[0], xyz[1], xyz[2]);
}

// Widens the index to 32 bits whatever its width in the file; `i` must be below the count here
// too.
uint32_t AccessorReader::IndexAt(size_t i) const {
  const unsigned char* at = data_ + i * stride_;
  switch (componentType_) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return at[0];
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t value;
      std::memcpy(&value, at, sizeof value);
      return value;
    }
    // Fits has left UNSIGNED_INT as the one type that can come here.
    default: {
      uint32_t value;
      std::memcpy(&value, at, sizeof value);
      return value;
    }
  }
}

}  // namespace models
