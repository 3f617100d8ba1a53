// texhost under an address-space limit (ulimit -v): a thread or an
// allocation the system refuses is a clear error with status 1, never an
// abort.
#include <gtest/gtest.h>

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

// 8192 x 8192 pixels of four floats are 1 GB.
TEST(TexhostUnderLimits, PictureTooLargeForMemoryIsAnError) {
  TempFolder folder;
  const ProcessResult r =
      RunTexhostLimited("1500000", "render --size 8192x8192 --threads 2 -o " + folder.File("a.png"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "texhost: error: out of memory\n");
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
