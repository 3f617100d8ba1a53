// texhost under an address-space limit (ulimit -v): a thread the system
// refuses is a clear error with status 1, never an abort; and a large
// picture needs little memory.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

ProcessResult RunTexhostLimited(const std::string& kilobytes, const std::string& args) {
  return RunProcess("/bin/sh", {"-c", "ulimit -v " + kilobytes + " && exec \"$0\" " + args, TEXHOST_PROGRAM});
}

// 1024 threads' stacks do not fit in 1 GB.
TEST(TexhostUnderLimits, ThreadThatCannotStartIsAnError) {
  TempFolder folder;
  const ProcessResult r = RunTexhostLimited("1000000", "render --threads 1024 --size 8x8 -o " + folder.File("a.png"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "texhost: error: cannot start a render thread: Resource temporarily unavailable\n");
  EXPECT_TRUE(folder.Names().empty());
}

// The picture is rendered and written a band of rows at a time: 8192 x 4096
// pixels, whose floats alone would be 512 MiB, take far less than 100 MB.
TEST(TexhostUnderLimits, ALargePictureRendersInTheMemoryOfABand) {
  TempFolder folder;
  const std::string path = folder.File("a.png");
  const ProcessResult r = RunTexhostLimited("100000", "render --size 8192x4096 --threads 2 -o " + path);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // The width and the height of the header's first chunk, big-endian.
  EXPECT_EQ(std::vector<unsigned char>(header + 16, header + 24),
            (std::vector<unsigned char>{0, 0, 0x20, 0, 0, 0, 0x10, 0}));
  EXPECT_EQ(folder.Names(), std::set<std::string>{"a.png"});
}

}  // namespace
