// texhost edit's snapshot command on every platform: the file's name says
// which picture it takes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

using testing::HasSubstr;

// Only the end of the name decides: "panel.svg.txt" contains .svg but is refused like a name with
// no ending at all. The message names the input line, and the folder must stay empty.
TEST(TexhostEditSnapshot, ANameOfNeitherKindIsRefusedAndWritesNothing) {
  for (const char* name : {"panel.bmp", "panel", "panel.svg.txt"}) {
    SCOPED_TRACE(name);
    // A new folder for each name, so that a file written by one case cannot be blamed on the next.
    TempFolder folder;
    const ProcessResult r = RunTexhost({"edit"}, "snapshot " + folder.File(name) + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("standard input line 1: snapshot "));
    EXPECT_THAT(r.err, HasSubstr("must end in .svg or .png"));
    EXPECT_EQ(folder.Names(), std::set<std::string>{});
  }
}

// Case is ignored in choosing the kind, but the file keeps its name exactly as typed: "panel.SVG".
TEST(TexhostEditSnapshot, TheKindIsReadWithoutRegardToCase) {
  TempFolder folder;
  const ProcessResult r = RunTexhost({"edit"}, "snapshot " + folder.File("panel.SVG") + "\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(folder.Names(), std::set<std::string>{"panel.SVG"});
}

}  // namespace
