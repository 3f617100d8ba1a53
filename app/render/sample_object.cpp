/*
 * Turns an object's name into a new object: analytic shapes are constructed directly, meshes come
 * from their factories. An unlisted name gives null, so the list and the lookup must agree.
 */
#include "render/sample_object.h"

#include "render/analytic_objects.h"
#include "render/mesh_objects.h"

namespace render {

const std::vector<std::string>& SampleObjectNames() {
  static const std::vector<std::string> names = {"sphere", "box", "cylinder", "torus", "teapot"};
  return names;
}

std::unique_ptr<SampleObject> MakeSampleObject(const std::string& name) {
  if (name == "sphere") return std::make_unique<SphereObject>();
  if (name == "box") return std::make_unique<BoxObject>();
  if (name == "cylinder") return std::make_unique<CylinderObject>();
  if (name == "torus") return MakeTorus();
  if (name == "teapot") return MakeTeapot();
  return nullptr;
}

}  // namespace render
