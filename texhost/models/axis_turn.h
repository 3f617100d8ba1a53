// How a file's axes become texhost's object space, +Z up. A file that is +Y
// up (glTF files by definition, and most OBJ files) is turned a quarter turn
// about its X axis: its +X stays +X, its +Y becomes +Z, and its +Z, where
// such a file's front faces, becomes -Y, towards the default camera.
#ifndef TRIHUE_TEXHOST_MODELS_AXIS_TURN_H
#define TRIHUE_TEXHOST_MODELS_AXIS_TURN_H

#include "host/types.h"

namespace models {

// Which of a file's axes is up.
enum class UpAxis { kY, kZ };

inline Point3 TurnToZUp(const Point3& p, UpAxis up) { return up == UpAxis::kY ? Point3(p.x, -p.z, p.y) : p; }

}  // namespace models

#endif
