// Reads arbitrary bytes as a model file: the first byte chooses the reader
// (an OBJ file, a .gltf or a .glb, whose buffer files would be looked for in
// a folder that has none), the rest is the file.
//
// Whatever the bytes, reading either fails with an error or yields a mesh
// whose every ray test holds; anything else (a crash, a hang, a sanitizer
// report, memory beyond libFuzzer's limit, a mesh with points that are not
// finite) is a fault.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "commands/cli.h"
#include "models/gltf_reader.h"
#include "models/obj_reader.h"

namespace {

void Probe(const models::ModelMesh& mesh) {
  const Box3 box = mesh.Bounds();
  for (int k = 0; k < 3; ++k) {
    if (!std::isfinite(box.pmin[k]) || !std::isfinite(box.pmax[k]) || box.pmin[k] > box.pmax[k]) std::abort();
  }
  const Point3 centre = mesh.Centre();
  const float reach = 2 * mesh.BoundingRadius() + 1;
  const Point3 directions[] = {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0.6f, 0.48f, -0.64f}};
  for (const Point3& d : directions) {
    render::Hit hit{};
    if (mesh.Intersect(render::Ray{centre - d * reach, d}, 0.0f, INFINITY, hit) && !std::isfinite(hit.t)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    switch (data[0] % 3) {
      case 0: Probe(*models::ReadObj(file, models::UpAxis::kY)); break;
      case 1: Probe(*models::ReadGltf("no-such-folder/model.gltf", std::move(file), false)); break;
      default: Probe(*models::ReadGltf("no-such-folder/model.glb", std::move(file), true)); break;
    }
  } catch (const texhost::CommandError&) {
  }
  return 0;
}
