// texhost edit --window on Linux, which shows no windows: an error that says
// where the windowed editor runs, before any window or file is made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

using testing::HasSubstr;

TEST(TexhostEditWindowLinux, TheWindowIsRefusedWithWhereItRuns) {
  TempFolder folder;
  const ProcessResult r =
      RunTexhost({"edit", "--window", "--slot-log", folder.File("slot.log"), "--color", "x=0,0,1"}, "show\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "") << "no session ran";
  EXPECT_THAT(r.err, HasSubstr("texhost: error: --window: "));
  EXPECT_THAT(r.err, HasSubstr("texhost.exe edit --window"));
  EXPECT_THAT(r.err, HasSubstr("under Wine"));
  EXPECT_TRUE(folder.Names().empty());
}

TEST(TexhostEditWindowLinux, TheSlotLogGoesWithTheWindowOnly) {
  const ProcessResult r = RunTexhost({"edit", "--slot-log", "slot.log"}, "show\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_THAT(r.err, HasSubstr("--slot-log goes with --window"));
}

}  // namespace
