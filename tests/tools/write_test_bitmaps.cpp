// Writes the bitmaps of tests/fixtures/runtime_tests.rc as .bmp files into the
// folder given: each a BITMAPFILEHEADER and the device-independent bitmap that
// the tests read back through LoadBitmapA and GetDIBits.
//
// Usage: write_test_bitmaps <folder>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/resource_writers.h"

namespace {

using win32_test::Bytes;
using win32_test::Dib;

// The file header: "BM", the file's size, two reserved words, and where the
// pixels start (after the header, the DIB's own header and its palette).
Bytes BmpFile(const Bytes& dib, std::size_t palette_entries) {
  const std::size_t pixels = 14 + 40 + 4 * palette_entries;
  win32_test::ByteWriter out;
  out.U8('B').U8('M').U32(std::uint32_t(14 + dib.size())).U16(0).U16(0).U32(std::uint32_t(pixels));
  return out.Append(dib).bytes();
}

bool Write(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_test_bitmaps FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  // Rows of the palette's indices (0x112233, 0x445566, 0x778899), bottom row first.
  const Bytes paletted = Dib(3, 2, 8, {0x112233, 0x445566, 0x778899}, {2, 1, 0, 0, /* top: */ 0, 1, 2, 0}, 3);
  // Blue, green, red, bottom row first. Resources are stored bottom-up: Wine
  // loads a top-down bitmap resource as black.
  const Bytes trueColor =
      Dib(2, 2, 24, {}, {0x09, 0x08, 0x07, 0x0C, 0x0B, 0x0A, 0, 0, 0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0, 0});
  const Bytes named = Dib(1, 1, 32, {}, {0x30, 0x20, 0x10, 0xFF});
  const bool written = Write(folder + "/test_paletted.bmp", BmpFile(paletted, 3)) &&
                       Write(folder + "/test_true_color.bmp", BmpFile(trueColor, 0)) &&
                       Write(folder + "/test_named.bmp", BmpFile(named, 0));
  if (!written) std::fprintf(stderr, "write_test_bitmaps: cannot write into %s\n", folder.c_str());
  return written ? 0 : 1;
}
