// PNG files written through libpng, read back through libpng.
#include <gtest/gtest.h>

#include <fstream>

#include "render/png_file.h"
#include "support/png_reader.h"
#include "support/temp_folder.h"

namespace {

render::Rgba8Image Gradient(int width, int height, int seed) {
  render::Rgba8Image image(width, height);
  for (size_t i = 0; i < image.bytes.size(); ++i) image.bytes[i] = uint8_t(i * 37 + size_t(seed));
  return image;
}

TEST(PngFile, RoundTripKeepsEveryByteAndLeavesOnlyTheFile) {
  TempFolder folder;
  for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {17, 5}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    const render::Rgba8Image image = Gradient(w, h, w);
    render::WritePngAtomically(folder.File("image.png"), image);
    const PngPixels back = ReadPng(folder.File("image.png"));
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    EXPECT_EQ(back.rgba, image.bytes);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"image.png"}) << "the temporary file is gone";
  }
}

TEST(PngFile, FailedWriteKeepsTheOldFile) {
  TempFolder folder;
  const std::string path = folder.File("image.png");
  render::WritePngAtomically(path, Gradient(4, 4, 1));
  EXPECT_THROW(render::WritePngAtomically(path, render::Rgba8Image()), files::WriteError);
  EXPECT_THROW(render::WritePngAtomically(folder.File("no/such/folder.png"), Gradient(4, 4, 2)), files::WriteError);
  const PngPixels back = ReadPng(path);
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.rgba, Gradient(4, 4, 1).bytes);
  EXPECT_EQ(folder.Names(), std::set<std::string>{"image.png"});
}

}  // namespace
