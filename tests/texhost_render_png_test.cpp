// PNG files written through the platform's encoder, read back through its
// decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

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

std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// The rows of `image` from `top`, at most `rows` of them.
render::Rgba8Image Band(const render::Rgba8Image& image, int top, int rows) {
  render::Rgba8Image band(image.width, std::min(rows, image.height - top));
  std::copy_n(image.At(0, top), band.bytes.size(), band.bytes.begin());
  return band;
}

// Rows given a band at a time, of any height, make the file that the whole
// picture makes, byte for byte.
TEST(PngFile, BandsOfRowsMakeTheFileThatTheWholePictureMakes) {
  TempFolder folder;
  const render::Rgba8Image image = Gradient(300, 37, 5);
  render::WritePngAtomically(folder.File("whole.png"), image);
  const std::vector<unsigned char> whole = FileBytes(folder.File("whole.png"));
  for (int bandRows : {1, 2, 7, 36}) {
    SCOPED_TRACE(testing::Message() << bandRows << " rows a band");
    const std::string path = folder.File("bands.png");
    {
      render::PngFileWriter writer(path, image.width, image.height);
      for (int top = 0; top < image.height; top += bandRows) writer.AddRows(Band(image, top, bandRows));
      writer.Commit();
    }
    EXPECT_EQ(FileBytes(path), whole);
  }
}

// A writer that ends before its Commit, as when rendering fails on the way,
// leaves the old file and no temporary one.
TEST(PngFile, AWriterEndedBeforeItsCommitLeavesTheOldFile) {
  TempFolder folder;
  const std::string path = folder.File("image.png");
  render::WritePngAtomically(path, Gradient(4, 4, 1));
  {
    render::PngFileWriter writer(path, 300, 40);
    writer.AddRows(Band(Gradient(300, 40, 3), 0, 20));
  }
  const PngPixels back = ReadPng(path);
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.rgba, Gradient(4, 4, 1).bytes);
  EXPECT_EQ(folder.Names(), std::set<std::string>{"image.png"});
}

}  // namespace
