// OBJ text that tests write: a UV sphere of many faces, and vertices and
// faces from lists.
#ifndef TRIHUE_TESTS_SUPPORT_OBJ_TEXT_H
#define TRIHUE_TESTS_SUPPORT_OBJ_TEXT_H

#include <cmath>
#include <cstdio>
#include <string>

// A sphere of radius 1 about the origin, Z up, of `rings` rings of
// `segments` quads each (triangles at the poles), without normals.
inline std::string UvSphereObj(int rings, int segments) {
  const double pi = 3.14159265358979323846;
  std::string text;
  char line[96];
  text += "v 0 0 1\n";
  for (int r = 1; r < rings; ++r) {
    const double polar = pi * r / rings;
    for (int s = 0; s < segments; ++s) {
      const double azimuth = 2 * pi * s / segments;
      std::snprintf(line, sizeof line, "v %.9g %.9g %.9g\n", std::sin(polar) * std::cos(azimuth),
                    std::sin(polar) * std::sin(azimuth), std::cos(polar));
      text += line;
    }
  }
  text += "v 0 0 -1\n";
  const int south = 2 + (rings - 1) * segments;
  const auto at = [&](int ring, int segment) { return 2 + (ring - 1) * segments + segment % segments; };
  for (int s = 0; s < segments; ++s) {
    std::snprintf(line, sizeof line, "f 1 %d %d\n", at(1, s), at(1, s + 1));
    text += line;
    std::snprintf(line, sizeof line, "f %d %d %d\n", south, at(rings - 1, s + 1), at(rings - 1, s));
    text += line;
  }
  for (int r = 1; r + 1 < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      std::snprintf(line, sizeof line, "f %d %d %d %d\n", at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
      text += line;
    }
  }
  return text;
}

#endif
