// The text that `texhost scene show` prints: the slots, then every object of
// the graph with its references and, for parameter blocks, each parameter's
// value at time 0 and its keys.
#ifndef TRIHUE_TEXHOST_SCENE_PRINTER_H
#define TRIHUE_TEXHOST_SCENE_PRINTER_H

#include <string>

#include "scene/scene.h"

namespace texhost {

std::string DescribeScene(const Scene& scene);

}  // namespace texhost

#endif
