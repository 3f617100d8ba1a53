// The objects that `render --object`, `edit --object` and the editor's
// `object` command name: a built-in sample object by its name, or a model
// file by its extension (.obj, .gltf or .glb).
#ifndef TRIHUE_TEXHOST_MODELS_OBJECT_CHOICE_H
#define TRIHUE_TEXHOST_MODELS_OBJECT_CHOICE_H

#include <memory>
#include <string>

#include "text/errors.h"
#include "models/axis_turn.h"
#include "render/sample_object.h"

namespace models {

// The usage error for `what` ("--object cube"), which names no object:
// short, since the help lists the objects.
texhost::UsageError NoSuchObject(const std::string& what);

// Whether `name` is a built-in object's name or a model file's path.
bool NamesObject(const std::string& name);

// The object that `name` names. Throws NoSuchObject(`what`) when it names
// none, texhost::CommandError when a model file cannot be read.
std::unique_ptr<render::SampleObject> MakeNamedObject(const std::string& name, UpAxis objUp, const std::string& what);

// --up y|z, or the same in a script: which of an OBJ file's axes is up.
// Throws texhost::UsageError for another value, naming `what`.
UpAxis ParseUpAxis(const std::string& value, const std::string& what);

}  // namespace models

#endif
