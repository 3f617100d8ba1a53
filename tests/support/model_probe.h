// What a test asks of a model read from a file: where a ray meets it, and the
// model itself, or the message that refused it.
#ifndef TRIHUE_TESTS_SUPPORT_MODEL_PROBE_H
#define TRIHUE_TESTS_SUPPORT_MODEL_PROBE_H

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "commands/cli.h"
#include "models/model_file.h"
#include "render/sample_object.h"

// The hit of a ray from `origin` along `direction`, if any.
inline std::optional<render::Hit> Shoot(const render::SampleObject& object, const Point3& origin,
                                        const Point3& direction) {
  render::Hit hit{};
  if (!object.Intersect(render::Ray{origin, direction}, 0.0f, INFINITY, hit)) return std::nullopt;
  return hit;
}

// Where a ray straight down from high above (x, y) meets the object.
inline std::optional<render::Hit> ShootDown(const render::SampleObject& object, float x, float y) {
  return Shoot(object, Point3(x, y, 1000), Point3(0, 0, -1));
}

// The model, or null with the message that refused it.
inline std::unique_ptr<models::ModelMesh> TryLoadModel(const std::string& path, std::string& error,
                                                       models::UpAxis up = models::UpAxis::kZ) {
  try {
    return models::LoadModel(path, up);
  } catch (const texhost::CommandError& e) {
    error = e.what();
    return nullptr;
  }
}

// The message that refuses the model at `path`, or "loaded".
inline std::string RefusalOf(const std::string& path, models::UpAxis up = models::UpAxis::kZ) {
  std::string error;
  return TryLoadModel(path, error, up) ? "loaded" : error;
}

#endif
