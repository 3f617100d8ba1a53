// texhost render end to end: the files it writes and the errors it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/png_reader.h"
#include "support/run_process.h"
#include "support/temp_folder.h"
#include "support/working_folder.h"

namespace {

// The colour that `texhost eval` gives at an object point of the unit box.
std::vector<float> EvalOnUnitBox(const std::vector<std::string>& textureOptions, float x, float y, float z) {
  // The box runs from -1 to 1 on each axis, as the sphere's own bounds do, so a colour that
  // depends on the place within the box comes out the same here as in the render.
  std::vector<std::string> args = {"eval", "--box", "-1,-1,-1,1,1,1"};
  args.insert(args.end(), textureOptions.begin(), textureOptions.end());
  char point[96];
  // Nine significant digits carry a float through text and back without loss, so eval works on
  // exactly the point computed by the caller.
  std::snprintf(point, sizeof point, "%.9g,%.9g,%.9g", x, y, z);
  args.push_back(point);
  const ProcessResult r = RunTexhost(args);
  // ASSERT_EQ works only in a function that returns void, so a failed run is recorded here and the
  // function still returns four values. Channels that cannot be read from the output are 0.
  EXPECT_EQ(r.status, 0) << r.err;
  std::istringstream in(r.out);
  std::vector<float> rgba(4);
  for (float& v : rgba) in >> v;
  return rgba;
}

// The same colour options go to render and to eval, so the pixels are held against the texture
// itself and not against stored numbers.
TEST(TexhostRender, FlatOrthographicPixelsAreWhatEvalGivesAtTheirPoints) {
  TempFolder folder;
  const std::vector<std::string> colours = {"--color", "x=1,0.5,0", "--color", "origin=0,0,0.2"};
  std::vector<std::string> args = {"render", "--object", "sphere", "--ortho", "2.5", "--size", "10x8",
                                   "--shading", "flat", "-o", folder.File("sphere.png")};
  args.insert(args.end(), colours.begin(), colours.end());
  const ProcessResult r = RunTexhost(args);
  ASSERT_EQ(r.status, 0) << r.err;
  const PngPixels png = ReadPng(folder.File("sphere.png"));
  ASSERT_TRUE(png.ok) << png.error;
  ASSERT_EQ(png.width, 10);
  ASSERT_EQ(png.height, 8);
  // Pixel centres 0.25 units apart; the sphere's visible point above (x, y).
  for (auto [i, j] : {std::pair{4, 3}, {1, 4}, {7, 1}, {5, 6}, {2, 2}}) {
    SCOPED_TRACE(testing::Message() << "pixel " << i << "," << j);
    // The 2.5 units across 10 pixels make each 0.25 wide, and rows count downwards while y points
    // up. Pixel (4, 3) gives x = (4.5 - 5) * 0.25 = -0.125 and y = (4 - 3.5) * 0.25 = 0.125. A
    // pixel added to the list must have x * x + y * y below 1, or the square root has no real
    // value.
    const float x = (i + 0.5f - 5) * 0.25f, y = (4 - (j + 0.5f)) * 0.25f;
    const std::vector<float> expected = EvalOnUnitBox(colours, x, y, std::sqrt(1 - x * x - y * y));
    // The file holds whole steps of 0..255 and eval gives fractions of 1, so one step of
    // difference is allowed for rounding.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(png.At(i, j)[k], 255 * expected[k], 1.0) << "channel " << k;
  }
  // A corner misses: the default black background with alpha 0.
  EXPECT_EQ(std::vector<int>(png.At(0, 0), png.At(0, 0) + 4), std::vector<int>({0, 0, 0, 0}));
}

TEST(TexhostRender, ContactSheetHasEveryObjectSideBySide) {
  TempFolder folder;
  const ProcessResult r =
      RunTexhost({"render", "--object", "all", "--size", "40x30", "--background", "0,0,1", "-o", folder.File("all.png")});
  ASSERT_EQ(r.status, 0) << r.err;
  const PngPixels png = ReadPng(folder.File("all.png"));
  ASSERT_TRUE(png.ok) << png.error;
  // The sheet is a single row of cells, each of the size asked for: 200 by 30 here, with cell 4
  // starting at column 160.
  EXPECT_EQ(png.width, 5 * 40);
  EXPECT_EQ(png.height, 30);
  for (int cell = 0; cell < 5; ++cell) {
    SCOPED_TRACE(testing::Message() << "cell " << cell);
    EXPECT_EQ(png.At(cell * 40 + 20, 15)[3], 255) << "the object is at the centre of its cell";
    EXPECT_EQ(png.At(cell * 40, 0)[2], 255) << "the background at its corner";
    // The background gives its colour but no coverage: blue is 255 while alpha stays 0.
    EXPECT_EQ(png.At(cell * 40, 0)[3], 0);
  }
}

// A file that cannot be opened reads as empty, and two such files would compare equal, so check
// first that the runs writing them succeeded.
std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// A picture is rendered and written a band of rows at a time, the bands
// taller with more threads (here 256 rows on one thread, 320 on forty): the
// file is the same, and each cell of a sheet is its object's own picture.
TEST(TexhostRender, APictureOfManyBandsIsTheSameOnAnyNumberOfThreads) {
  TempFolder folder;
  for (const char* threads : {"1", "40"}) {
    const ProcessResult r = RunTexhost({"render", "--object", "all", "--size", "1024x700", "--samples", "2",
                                        "--threads", threads, "-o", folder.File(std::string("all-") + threads + ".png")});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  // Whole files are compared, not decoded pixels, so the compressed data must not depend on the
  // height of the bands either.
  EXPECT_EQ(FileBytes(folder.File("all-1.png")), FileBytes(folder.File("all-40.png")));
  const ProcessResult r = RunTexhost(
      {"render", "--object", "teapot", "--size", "1024x700", "--samples", "2", "-o", folder.File("teapot.png")});
  ASSERT_EQ(r.status, 0) << r.err;
  const PngPixels sheet = ReadPng(folder.File("all-1.png")), teapot = ReadPng(folder.File("teapot.png"));
  ASSERT_TRUE(sheet.ok && teapot.ok) << sheet.error << teapot.error;
  int differing = 0;
  // The last of five cells starts at column 4 * 1024 = 4096, and a row of one cell is 1024 pixels
  // of four bytes. Counting the rows gives one failure with a total instead of up to 700 messages.
  for (int y = 0; y < 700; ++y) differing += !std::equal(teapot.At(0, y), teapot.At(0, y) + 1024 * 4, sheet.At(4 * 1024, y));
  EXPECT_EQ(differing, 0) << "rows of the sheet's last cell that are not the teapot's";
}

TEST(TexhostRender, FramesMakeANumberedSequence) {
  TempFolder folder;
  const ProcessResult r =
      RunTexhost({"render", "--size", "8x8", "--frames", "3-5", "--threads", "2", "-o", folder.File("seq.png")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << "no progress bar when standard error is not a terminal: " << r.err;
  // Both ends of the range are rendered, and the numbers are padded to four digits. Comparing the
  // whole set also shows that neither a plain seq.png nor a temporary file remains.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"seq_0003.png", "seq_0004.png", "seq_0005.png"}));
  for (const char* name : {"seq_0003.png", "seq_0005.png"}) EXPECT_TRUE(ReadPng(folder.File(name)).ok) << name;
}

// One rule for every output: the number goes before the file name's
// extension, and a dot that only leads the name starts none.
TEST(TexhostRender, FrameNamesPutTheNumberBeforeTheExtension) {
  TempFolder folder;
  // The dot in this folder's name must not be taken for the start of an extension: a search
  // through the whole path would turn a.b/out into a_0007.b/out.
  std::filesystem::create_directory(folder.File("a.b"));
  const WorkingFolder here(folder.Path());
  // A name without an extension gains .png, and an existing one keeps its case. The frames are
  // written without a leading "./" to match the listing below, and no two are alike, so no run
  // overwrites another's file.
  const std::pair<const char*, const char*> cases[] = {
      {"seq.png", "seq_0007.png"},
      {"noext", "noext_0007.png"},
      {".hidden", ".hidden_0007.png"},
      {"./.other", ".other_0007.png"},
      {".shown.png", ".shown_0007.png"},
      {"seq.v2.png", "seq.v2_0007.png"},
      {"LOUD.PNG", "LOUD_0007.PNG"},
      {"a.b/out", "a.b/out_0007.png"},
      {"a.b/.dot", "a.b/.dot_0007.png"},
  };
  std::set<std::string> made;
  for (const auto& [output, frame] : cases) {
    SCOPED_TRACE(output);
    const ProcessResult r = RunTexhost({"render", "--size", "4x4", "--frames", "7-7", "-o", output});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(frame));
    made.insert(frame);
  }
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
    // Entries found from "." begin with "./", which is removed here, and forward slashes are used
    // on every platform.
    if (!entry.is_directory()) names.insert(entry.path().lexically_relative(".").generic_string());
  }
  // Equal sets mean that each run made its one numbered frame and nothing else, in either folder.
  EXPECT_EQ(names, made);
}

TEST(TexhostRender, HelpDescribesTheOptions) {
  const ProcessResult r = RunTexhost({"render", "--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* text : {"usage: texhost render", "--object NAME", "--ortho WIDTH", "--frames A-B", "--color"}) {
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
  }
}

TEST(TexhostRender, BadOptionsAreErrorsAndLeaveNoFileBehind) {
  TempFolder folder;
  const std::string out = folder.File("out.png");
  // Status 2 stands for options that are refused, and 1 for an output that cannot be written.
  // "0x10" is read as width 0 and height 10, not as a hexadecimal number.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"--size", "0x10", "-o", out}, 2, "--size 0x10 width: 0 is outside 1..8192"},
      {{"--size", "64", "-o", out}, 2, "--size 64: WxH expected"},
      {{"--object", "cube", "-o", out}, 2, "--object cube: no such object"},
      {{"--samples", "0", "-o", out}, 2, "--samples 0: 0 is outside 1..1024"},
      {{"--threads", "0", "-o", out}, 2, "--threads 0: 0 is outside 1..1024"},
      {{"--shading", "glossy", "-o", out}, 2, "--shading glossy: flat or lit expected"},
      {{"--ortho", "0", "-o", out}, 2, "--ortho 0: the width must be above 0"},
      {{"--background", "2,0,0", "-o", out}, 2, "each channel must lie in 0..1"},
      {{"--frames", "5-2", "-o", out}, 2, "the last frame comes before the first"},
      {{"--time", "0", "--frames", "0-1", "-o", out}, 2, "--time and --frames exclude each other"},
      {{"--size", "8x8"}, 2, "no output file"},
      {{"--size", "8x8", "-o", folder.File("missing/out.png")}, 1,
       "texhost: error: cannot write " + folder.File("missing/out.png") + ": cannot create a temporary file in " +
           folder.File("missing") + " ("},
      {{"--size", "8x8", "-o", folder.Path()}, 2, "-o " + folder.Path() + ": names a folder"},
      {{"--size", "8x8", "--frames", "1-1", "-o", folder.Path() + "/"}, 2, "-o " + folder.Path() + "/: names a folder"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"render"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.message);
    const ProcessResult r = RunTexhost(args);
    EXPECT_EQ(r.status, c.status);
    // The message need only occur somewhere in standard error, so a case can stop before text that
    // varies, as the one ending in " (" does.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The streamed name is evaluated only when the check fails, and then there is at least one
    // name for begin() to point to.
    EXPECT_TRUE(folder.Names().empty()) << *folder.Names().begin();
  }
}

}  // namespace
