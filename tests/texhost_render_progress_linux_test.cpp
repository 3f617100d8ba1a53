// texhost render's progress bar, with standard error on a terminal: a
// pseudo-terminal of util-linux's script(1).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

// What texhost writes to the terminal, standard output and error together.
ProcessResult RunTexhostOnTerminal(const std::string& args) {
  return RunProcess("/usr/bin/script", {"-qec", std::string(TEXHOST_PROGRAM) + " " + args, "/dev/null"});
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A single frame shows its rows as they are done (drawn as it starts, a few
// times a second, and as it ends), up to all of them, and the line is
// cleared at the end.
TEST(TexhostRenderProgress, SingleFrameShowsItsRows) {
  TempFolder folder;
  const ProcessResult r = RunTexhostOnTerminal("render --object all --size 8x64 -o " + folder.File("a.png"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_GE(Count(r.out, "\rrendering ["), 2u) << r.out;
  EXPECT_NE(r.out.find("\rrendering [##############################] 320/320 rows"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - 4), "\r\033[K") << r.out;
}

TEST(TexhostRenderProgress, SequenceShowsTheRowsOfAllItsFrames) {
  TempFolder folder;
  const ProcessResult r = RunTexhostOnTerminal("render --size 8x8 --frames 3-5 -o " + folder.File("seq.png"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\rrendering frames 3-5 [##############################] 24/24 rows"), std::string::npos)
      << r.out;
}

// The bar changes nothing in the picture.
TEST(TexhostRenderProgress, PictureIsTheSameWithTheBar) {
  TempFolder folder;
  const std::string args = "render --object teapot --size 96x80 --samples 4 --threads 3 -o ";
  ASSERT_EQ(RunTexhostOnTerminal(args + folder.File("bar.png")).status, 0);
  const ProcessResult plain = RunTexhost({"render", "--object", "teapot", "--size", "96x80", "--samples", "4",
                                          "--threads", "3", "-o", folder.File("plain.png")});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_TRUE(plain.err.empty()) << plain.err;
  EXPECT_EQ(FileBytes(folder.File("bar.png")), FileBytes(folder.File("plain.png")));
}

}  // namespace
