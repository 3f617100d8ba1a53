// texhost eval's standard streams where they fail: input that cannot be read
// and output that cannot be written.
#include <gtest/gtest.h>

#include <string>

#include "support/run_process.h"

namespace {

// texhost with its standard input or output redirected by the shell.
ProcessResult RunTexhostRedirected(const std::string& redirections, const std::string& input = "") {
  return RunProcess("/bin/sh", {"-c", "\"$0\" eval " + redirections, TEXHOST_PROGRAM}, input);
}

TEST(TexhostEvalStreams, UnreadableStandardInputIsAnErrorWithTheReason) {
  const ProcessResult r = RunTexhostRedirected("< /");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "texhost: error: cannot read standard input: Is a directory\n");
  EXPECT_EQ(r.out, "");
}

TEST(TexhostEvalStreams, OutputThatCannotBeWrittenIsAnErrorWithTheReason) {
  std::string manyPoints;
  for (int i = 0; i < 100000; ++i) manyPoints += "1,2,3\n";
  for (const std::string& input : {std::string("0,0,0\n"), manyPoints}) {
    const ProcessResult r = RunTexhostRedirected("> /dev/full", input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "texhost: error: cannot write standard output: No space left on device\n");
  }
  const ProcessResult operands = RunProcess("/bin/sh", {"-c", "\"$0\" eval 1,2,3 > /dev/full", TEXHOST_PROGRAM});
  EXPECT_EQ(operands.status, 1);
  EXPECT_EQ(operands.err, "texhost: error: cannot write standard output: No space left on device\n");
}

}  // namespace
