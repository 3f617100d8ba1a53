// Pictures too thin to show the objects are refused; the thinnest that are
// taken show every object.
#include <gtest/gtest.h>

#include "support/png_reader.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

// Each of these is rendered in every view of the second test; the refusal test names no object
// except "all".
const char* const kObjects[] = {"sphere", "box", "cylinder", "torus", "teapot"};

// For --ortho the messages fit an object of 2 units across the picture's width: 2 * 1 / 2 gives 1
// pixel, 2 * 64 / 100 gives 1.28, and 3 pixels at width 1 need --ortho 2 / 3 = 0.666667.
TEST(TexhostRenderThin, PicturesTooThinForTheObjectAreRefused) {
  TempFolder folder;
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--object", "all", "--size", "1x8192"},
       "--size 1x8192: too thin to show the object, which fills the shorter side; it must be at least 3 pixels"},
      {{"--size", "8192x2"}, "--size 8192x2: too thin"},
      {{"--size", "1x1"}, "--size 1x1: too thin"},
      {{"--ortho", "2", "--size", "1x8192"},
       "--ortho 2 with --size 1x8192: the object would be 1 pixels across, and needs 3 (--ortho at most 0.666667)"},
      {{"--ortho", "100", "--size", "64x64"}, "--ortho 100 with --size 64x64: the object would be 1.28 pixels across"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = {"render", "-o", folder.File("thin.png")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult r = RunTexhost(args);
    EXPECT_EQ(r.status, 2);
    // Finding the text at position 0 makes this a prefix check, so a case may give just the start
    // of its message.
    EXPECT_EQ(r.err.rfind("texhost render: error: " + c.message, 0), 0u) << r.err;
    EXPECT_TRUE(folder.Names().empty());
  }
}

// Of both parities, where an object centred between pixel centres falls
// between them soonest; and thin orthographic strips through the object.
TEST(TexhostRenderThin, ThinnestPicturesTakenShowEveryObject) {
  TempFolder folder;
  // With --ortho the width alone decides: 8192x1 is taken although it is one pixel high, and 42.6
  // at width 64 leaves 128 / 42.6 = 3.005 pixels, just above the limit of 3.
  const std::vector<std::vector<std::string>> views = {
      {"--size", "3x8192"}, {"--size", "8191x3"}, {"--size", "3x4"},
      {"--ortho", "2", "--size", "3x8192"}, {"--ortho", "2", "--size", "8192x1"}, {"--ortho", "42.6", "--size", "64x2"},
  };
  for (const std::vector<std::string>& view : views) {
    for (const char* object : kObjects) {
      SCOPED_TRACE(testing::Message() << object << " " << view[view.size() - 1] << " " << view[1]);
      std::vector<std::string> args = {"render", "--object", object, "-o", folder.File("a.png")};
      args.insert(args.end(), view.begin(), view.end());
      const ProcessResult r = RunTexhost(args);
      ASSERT_EQ(r.status, 0) << r.err;
      const PngPixels png = ReadPng(folder.File("a.png"));
      ASSERT_TRUE(png.ok) << png.error;
      long coverage = 0;
      // Byte 3 of each RGBA pixel is its alpha, so the sum stays 0 only if the object touched no
      // pixel.
      for (size_t i = 3; i < png.rgba.size(); i += 4) coverage += png.rgba[i];
      EXPECT_GT(coverage, 0) << "the object covers pixels";
    }
  }
}

}  // namespace
