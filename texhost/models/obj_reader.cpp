/*
 * Parses OBJ text through a checked line stream and turns the library's arrays into one mesh. The
 * two entry points differ only in the source of bytes they give Gather(), which parses the text,
 * maps each corner to a mesh vertex and adds the triangles to a builder; Build() then makes the
 * mesh. Corners must be mapped while the parsed arrays live, since positions and normals are read
 * from them.
 */
#include "models/obj_reader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <istream>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "text/errors.h"
#include "files/open_file.h"
#include "models/library_message.h"
#include "models/mesh_builder.h"
#include "models/obj_line_stream.h"

#define TINYOBJLOADER_IMPLEMENTATION
#include <tiny_obj_loader.h>

namespace models {
namespace {

using texhost::CommandError;

struct ObjFile {
  tinyobj::attrib_t attrib;
  std::vector<tinyobj::shape_t> shapes;
  // Used only to say what the file held when it gives no triangles.
  ObjLineCounts counts;
};

// Materials are not read: no material file is opened.
ObjFile Parse(const ObjLineStream::Source& source) {
  ObjFile file;
  std::vector<tinyobj::material_t> materials;
  std::string warnings, errors;
  ObjLineStream lines(source);
  std::istream in(&lines);
  const bool read = tinyobj::LoadObj(&file.attrib, &file.shapes, &materials, &warnings, &errors, &in, nullptr,
                                     /*triangulate=*/true, /*default_vcols_fallback=*/false);
  // This comes before the library's own result: a line that fails the check looks to the library
  // like the end of the file, so it may report success on what came before.
  if (!lines.Problem().empty()) throw CommandError(lines.Problem());
  if (!read) throw CommandError("the OBJ reader refuses it: " + LibraryMessage(errors));
  file.counts = lines.Counts();
  return file;
}

// `what` "vertex" or "normal", counted from 1 as the file counts them.
Point3 FinitePoint(const std::vector<tinyobj::real_t>& values, size_t index, const char* what, UpAxis up) {
  // Each point takes three numbers: index 2 reads values 6, 7 and 8, and a message calls it number
  // 3.
  const Point3 p(values[3 * index], values[3 * index + 1], values[3 * index + 2]);
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
    throw CommandError(std::string(what) + " " + std::to_string(index + 1) +
                       ": a coordinate is beyond the range of a 32-bit float");
  }
  return TurnToZUp(p, up);
}

// The vertices of the mesh: one for each position and normal that corners
// share. Most files give each position one normal (or none), which needs no
// more than a table by position; a position with several normals (at a hard
// edge) has the others looked up by both.
class CornerVertices {
 public:
  CornerVertices(const tinyobj::attrib_t& attrib, UpAxis up, MeshBuilder& builder)
      : attrib_(attrib), up_(up), builder_(builder),
        first_(attrib.vertices.size() / 3, kNone), firstNormal_(attrib.vertices.size() / 3, -1) {}

  uint32_t VertexOf(const tinyobj::index_t& corner) {
    const size_t position = size_t(corner.vertex_index);
    const int normal = corner.normal_index;
    // A normal of -1 means that the corner has none; other indices outside the arrays would read
    // beyond them.
    if (corner.vertex_index < 0 || position >= first_.size() || normal < -1 ||
        (normal >= 0 && size_t(normal) >= attrib_.normals.size() / 3)) {
      throw CommandError("a corner names a vertex or normal that the file does not have");
    }
    // Only first_ tells whether a position has been seen: the -1 that firstNormal_ starts with is
    // also what a corner without a normal has.
    if (first_[position] == kNone) {
      first_[position] = Add(position, normal);
      firstNormal_[position] = normal;
      return first_[position];
    }
    if (firstNormal_[position] == normal) return first_[position];
    // The position fills the upper half and the normal the lower, moved up by one so that no
    // normal becomes 0: position 5 with normal 2 gives 5 * 2^32 + 3.
    const uint64_t key = (uint64_t(position) << 32) | uint32_t(normal + 1);
    const auto [found, added] = others_.try_emplace(key, 0);
    if (added) found->second = Add(position, normal);
    return found->second;
  }

 private:
  // No vertex can have this index: the builder refuses another once it holds 4294967295, so the
  // highest it gives is 4294967294.
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

  uint32_t Add(size_t position, int normal) {
    const Point3 p = FinitePoint(attrib_.vertices, position, "vertex", up_);
    // All corners at a position that lack a normal share this one vertex, so the faces around it
    // add up in a single normal.
    if (normal < 0) return builder_.AddSmoothVertex(p);
    return builder_.AddVertex(p, FinitePoint(attrib_.normals, size_t(normal), "normal", up_));
  }

  const tinyobj::attrib_t& attrib_;
  UpAxis up_;
  MeshBuilder& builder_;
  std::vector<uint32_t> first_;
  // The normal index that the vertex in first_ was made with.
  std::vector<int> firstNormal_;
  std::unordered_map<uint64_t, uint32_t> others_;
};

std::string CountOf(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string NoPolygons(const ObjLineCounts& counts) {
  if (counts.faces > 0) return "no triangles: each of its faces has fewer than three corners";
  return "no faces to render: it has " + CountOf(counts.vertices, "vertex", "vertices") + ", " +
         CountOf(counts.lines, "line", "lines") + " and " + CountOf(counts.points, "point", "points");
}

MeshBuilder Gather(const ObjLineStream::Source& source, UpAxis up) {
  const ObjFile file = Parse(source);
  size_t triangles = 0;
  // The library has cut the polygons into triangles, so three corners in a row make one.
  for (const tinyobj::shape_t& shape : file.shapes) triangles += shape.mesh.indices.size() / 3;
  if (triangles == 0) throw CommandError(NoPolygons(file.counts));
  MeshBuilder builder;
  // One vertex for each position is only a starting size; positions with several normals make
  // more, and the builder's arrays then grow.
  builder.Reserve(file.attrib.vertices.size() / 3, triangles);
  CornerVertices vertices(file.attrib, up, builder);
  for (const tinyobj::shape_t& shape : file.shapes) {
    const std::vector<tinyobj::index_t>& corners = shape.mesh.indices;
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
      const uint32_t a = vertices.VertexOf(corners[i]);
      const uint32_t b = vertices.VertexOf(corners[i + 1]);
      builder.AddTriangle(a, b, vertices.VertexOf(corners[i + 2]));
    }
  }
  return builder;
}

}  // namespace

// The library's structures go before the mesh's tree is built.
std::unique_ptr<ModelMesh> ReadObjFile(const std::string& path, UpAxis up) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(files::OpenFile(path, "rb"), std::fclose);
  if (!file) throw CommandError(std::string("cannot open (") + std::strerror(errno) + ")");
  return Gather(
             [&](char* into, size_t size) {
               const size_t got = std::fread(into, 1, size, file.get());
               // Thrown inside the stream, which keeps the text as its problem; Parse() throws it
               // again. Without this a failed read would pass for the end of the file, which is
               // also 0 bytes.
               if (got == 0 && std::ferror(file.get())) {
                 throw CommandError(std::string("cannot read (") + std::strerror(errno) + ")");
               }
               return got;
             },
             up)
      .Build();
}

std::unique_ptr<ModelMesh> ReadObj(const std::string& text, UpAxis up) {
  size_t at = 0;
  return Gather(
             [&](char* into, size_t size) {
               // Once the text is used up this is 0, which the stream takes as the end.
               const size_t n = std::min(size, text.size() - at);
               std::memcpy(into, text.data() + at, n);
               at += n;
               return n;
             },
             up)
      .Build();
}

}  // namespace models
