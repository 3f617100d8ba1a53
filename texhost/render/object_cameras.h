// The cameras that texhost points at a sample object: the default view,
// fitted to the object's bounding sphere about its centre, and the view down
// -Z over its centre, from just above its box.
#ifndef TRIHUE_TEXHOST_RENDER_OBJECT_CAMERAS_H
#define TRIHUE_TEXHOST_RENDER_OBJECT_CAMERAS_H

#include <memory>

#include "render/camera.h"
#include "render/sample_object.h"

namespace render {

std::unique_ptr<Camera> MakeDefaultCamera(const SampleObject& object, int width, int height);
std::unique_ptr<Camera> MakeTopCamera(const SampleObject& object, float viewWidth, int width, int height);

// How wide the object is across the top view: the larger of its box's X and
// Y extents (2 for every built-in object).
float TopViewWidth(const SampleObject& object);

}  // namespace render

#endif
