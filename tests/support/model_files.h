// Model files that tests write: OBJ text as given, and glTF files made from
// meshes and nodes, as a .gltf beside its .bin, a .gltf with its buffer in a
// data URI, or a .glb; and their parts, for tests that damage them.
#ifndef TRIHUE_TESTS_SUPPORT_MODEL_FILES_H
#define TRIHUE_TESTS_SUPPORT_MODEL_FILES_H

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/types.h"

// Builds glTF output by joining strings and packing bytes, with no state kept between calls.
// WriteGltf picks the layout and has EncodeGltf lay all vertex and index data into one buffer and
// write the JSON that points into it. Depending on the layout, Base64 or GlbBytes then packs the
// result, and WriteBytes puts it on disk. Nodes, meshes and roots refer to one another by position
// in the model's vectors, and those numbers go into the JSON unchecked.
struct GltfMesh {
  std::vector<Point3> positions;
  std::vector<Point3> normals;  // none, or one for each position
  std::vector<uint16_t> indices;  // none: the positions in order
  int mode = 4;  // triangles
};

struct GltfNode {
  // Negative means that the node has no mesh; its "mesh" member is then left out.
  int mesh = -1;
  std::vector<int> children;
  // Pasted into the node's JSON object as it stands, so it needs its own quotes but no leading or
  // trailing comma.
  std::string transform;  // JSON members, such as "\"translation\":[1,2,3]"
};

struct GltfModel {
  std::vector<GltfMesh> meshes;
  std::vector<GltfNode> nodes;
  std::vector<int> roots;  // the scene's nodes
};

enum class GltfLayout { kSeparateBuffer, kDataUri, kBinary };

// The JSON and the one buffer of a model.
struct GltfParts {
  std::string json;
  std::string buffer;
};

// Binary mode keeps newline bytes in the buffer from being translated on Windows. The temporary
// stream closes at the end of the statement, so the file is complete on return; a failure to open
// or write is not reported.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Base64(const std::string& bytes) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = 0;
    // Missing bytes count as zero, so the group always has 24 bits.
    for (size_t k = 0; k < 3; ++k) group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // n bytes give n + 1 digits, and '=' fills the rest: the single byte "M" (0x4D) makes the
    // group 0x4D0000, digits 19 and 16, hence "TQ==".
    for (size_t k = 0; k < 4; ++k) text += k <= n ? digits[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return text;
}

// `bufferUri` empty: the buffer is a .glb's binary chunk.
inline GltfParts EncodeGltf(const GltfModel& model, const std::string& bufferUri) {
  GltfParts parts;
  std::string views, accessors, meshes;
  int accessorCount = 0;
  // Appends data at the next multiple of four and gives it one view and one accessor, so a single
  // index names both. A triangle's positions take bytes 0 to 35 and its three indices 36 to 41;
  // the next data starts at 44, while the index view still says 6 bytes.
  const auto add = [&](const std::string& data, const std::string& accessor) {
    while (parts.buffer.size() % 4) parts.buffer += '\0';
    const size_t offset = parts.buffer.size();
    parts.buffer += data;
    if (!views.empty()) views += ",";
    views += "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) + ",\"byteLength\":" +
             std::to_string(data.size()) + "}";
    if (!accessors.empty()) accessors += ",";
    accessors += "{\"bufferView\":" + std::to_string(accessorCount) + "," + accessor + "}";
    return accessorCount++;
  };
  const auto points = [&](const std::vector<Point3>& values) {
    std::string data(values.size() * 12, '\0');
    for (size_t i = 0; i < values.size(); ++i) {
      // Going through a plain array packs the coordinates tightly, whatever the layout of Point3.
      const float xyz[3] = {values[i].x, values[i].y, values[i].z};
      std::memcpy(&data[12 * i], xyz, 12);
    }
    return add(data, "\"componentType\":5126,\"count\":" + std::to_string(values.size()) + ",\"type\":\"VEC3\"");
  };
  for (const GltfMesh& mesh : model.meshes) {
    std::string primitive = "{\"attributes\":{\"POSITION\":" + std::to_string(points(mesh.positions));
    if (!mesh.normals.empty()) primitive += ",\"NORMAL\":" + std::to_string(points(mesh.normals));
    primitive += "}";
    // Without indices the member is left out, and a reader takes the vertices in order.
    if (!mesh.indices.empty()) {
      std::string data(mesh.indices.size() * 2, '\0');
      std::memcpy(data.data(), mesh.indices.data(), data.size());
      primitive += ",\"indices\":" + std::to_string(add(data, "\"componentType\":5123,\"count\":" +
                                                              std::to_string(mesh.indices.size()) +
                                                              ",\"type\":\"SCALAR\""));
    }
    primitive += ",\"mode\":" + std::to_string(mesh.mode) + "}";
    if (!meshes.empty()) meshes += ",";
    meshes += "{\"primitives\":[" + primitive + "]}";
  }
  std::string nodes;
  for (const GltfNode& node : model.nodes) {
    std::string members;
    if (node.mesh >= 0) members += "\"mesh\":" + std::to_string(node.mesh);
    if (!node.children.empty()) {
      std::string children;
      for (int c : node.children) children += (children.empty() ? "" : ",") + std::to_string(c);
      // The std::string is needed because two character pointers cannot be added; below,
      // node.transform already is a string.
      members += std::string(members.empty() ? "" : ",") + "\"children\":[" + children + "]";
    }
    if (!node.transform.empty()) members += (members.empty() ? "" : ",") + node.transform;
    nodes += std::string(nodes.empty() ? "" : ",") + "{" + members + "}";
  }
  std::string roots;
  for (int r : model.roots) roots += (roots.empty() ? "" : ",") + std::to_string(r);
  const std::string uri = bufferUri.empty() ? "" : "\"uri\":\"" + bufferUri + "\",";
  parts.json = "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[" + roots + "]}],\"nodes\":[" +
               nodes + "],\"meshes\":[" + meshes + "],\"buffers\":[{" + uri + "\"byteLength\":" +
               std::to_string(parts.buffer.size()) + "}],\"bufferViews\":[" + views + "],\"accessors\":[" +
               accessors + "]}";
  return parts;
}

// A .glb of the JSON and the binary chunk, each padded to four bytes.
inline std::string GlbBytes(std::string json, std::string buffer) {
  while (json.size() % 4) json += ' ';
  while (buffer.size() % 4) buffer += '\0';
  // Copies the integer in the machine's byte order; the format wants little-endian, so this relies
  // on a little-endian machine.
  const auto word = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  // The total covers the 12-byte header and an 8-byte header per chunk: JSON of 5 bytes and a
  // buffer of 6, both padded to 8, give 12 + 16 + 16 = 44.
  std::string glb = "glTF" + word(2) + word(uint32_t(12 + 8 + json.size() + (buffer.empty() ? 0 : 8 + buffer.size())));
  glb += word(uint32_t(json.size())) + "JSON" + json;
  // The chunk type's fourth byte is a zero, added separately because a literal converted to a
  // string ends at its first zero.
  if (!buffer.empty()) glb += word(uint32_t(buffer.size())) + "BIN" + std::string(1, '\0') + buffer;
  return glb;
}

// Writes the model in `folder` as STEM.gltf (and STEM.bin) or STEM.glb; the
// path of the model's file.
inline std::string WriteGltf(const std::string& folder, const std::string& stem, const GltfModel& model,
                             GltfLayout layout) {
  const std::string base = folder + "/" + stem;
  switch (layout) {
    case GltfLayout::kSeparateBuffer: {
      // The URI is the bare file name, which a reader resolves relative to the .gltf beside it.
      const GltfParts parts = EncodeGltf(model, stem + ".bin");
      WriteBytes(base + ".bin", parts.buffer);
      WriteBytes(base + ".gltf", parts.json);
      return base + ".gltf";
    }
    case GltfLayout::kDataUri: {
      // The first pass is only for its buffer, which does not depend on the URI; the second embeds
      // those bytes in the JSON.
      const GltfParts buffer = EncodeGltf(model, "x");
      const GltfParts parts = EncodeGltf(model, "data:application/octet-stream;base64," + Base64(buffer.buffer));
      WriteBytes(base + ".gltf", parts.json);
      return base + ".gltf";
    }
    case GltfLayout::kBinary: {
      const GltfParts parts = EncodeGltf(model, "");
      WriteBytes(base + ".glb", GlbBytes(parts.json, parts.buffer));
      return base + ".glb";
    }
  }
  return "";
}

#endif
