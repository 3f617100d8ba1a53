/*
 * Decides what an object argument means: a built-in name first, then a model file by
 * ModelFormatOf. NamesObject and MakeNamedObject apply the same two tests, so a name that the
 * first accepts never makes the second throw NoSuchObject, though loading the file may still fail.
 */
#include "models/object_choice.h"

#include <algorithm>

#include "text/errors.h"
#include "models/model_file.h"

namespace models {

namespace {

bool IsBuiltIn(const std::string& name) {
  const std::vector<std::string>& names = render::SampleObjectNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

texhost::UsageError NoSuchObject(const std::string& what) {
  return texhost::UsageError(what + ": no such object; a model file ends in .obj, .gltf or .glb");
}

bool NamesObject(const std::string& name) { return IsBuiltIn(name) || ModelFormatOf(name) != ModelFormat::kNone; }

std::unique_ptr<render::SampleObject> MakeNamedObject(const std::string& name, UpAxis objUp, const std::string& what) {
  // A built-in name wins over a file format, and objUp has no effect on it.
  if (IsBuiltIn(name)) return render::MakeSampleObject(name);
  if (ModelFormatOf(name) == ModelFormat::kNone) throw NoSuchObject(what);
  return LoadModel(name, objUp);
}

UpAxis ParseUpAxis(const std::string& value, const std::string& what) {
  if (value == "y") return UpAxis::kY;
  if (value == "z") return UpAxis::kZ;
  throw texhost::UsageError(what + ": y or z expected (the OBJ file's axis that is up)");
}

}  // namespace models
