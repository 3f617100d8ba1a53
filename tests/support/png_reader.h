// Reading a PNG file back as 8-bit RGBA, to check what was written.
#ifndef TRIHUE_TESTS_SUPPORT_PNG_READER_H
#define TRIHUE_TESTS_SUPPORT_PNG_READER_H

#include <cstdint>
#include <string>
#include <vector>

struct PngPixels {
  bool ok = false;
  std::string error;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the top

  const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

PngPixels ReadPng(const std::string& path);

#endif
