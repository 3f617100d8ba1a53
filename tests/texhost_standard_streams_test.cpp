// texhost's standard streams: output that does not reach standard output and
// input that cannot be read are errors, never a silent success.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

struct Printing {
  const char* label;
  std::vector<std::string> args;  // "{scene}" is a scene file
  std::string input;
};

// Every command that prints, each through its own path to standard output.
const Printing kPrinting[] = {
    {"eval", {"eval", "1,2,3"}, ""},
    {"eval from standard input", {"eval"}, "1,2,3\n"},
    {"info", {"info"}, ""},
    {"tree", {"tree"}, ""},
    {"scene show", {"scene", "show", "{scene}"}, ""},
    {"edit's show", {"edit"}, "show\n"},
    {"help", {"--help"}, ""},
    {"a command's help", {"render", "--help"}, ""},
};

class LostOutputTest : public testing::TestWithParam<OutputSink> {
 protected:
  void SetUp() override {
    scene_ = folder_.File("a.txs");
    ASSERT_EQ(RunTexhost({"scene", "new", scene_}).status, 0);
  }
  std::vector<std::string> Args(std::vector<std::string> args) const {
    for (std::string& arg : args) {
      if (arg == "{scene}") arg = scene_;
    }
    return args;
  }
  std::string Error() const {
    return "texhost: error: cannot write standard output: " + OutputSinkError(GetParam()) + "\n";
  }

  TempFolder folder_;
  std::string scene_;
};

TEST_P(LostOutputTest, EveryCommandThatPrintsFailsWithTheReason) {
  for (const Printing& command : kPrinting) {
    SCOPED_TRACE(command.label);
    const ProcessResult r = RunTexhost(Args(command.args), command.input, GetParam());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, Error());
  }
}

// More than a buffer holds (about 100 kB): writes fail on the way, and the
// last one too. (Fewer points than Windows' longest command line takes.)
TEST_P(LostOutputTest, ManyLinesFailAsOneDoes) {
  std::vector<std::string> args = {"eval"};
  for (int i = 0; i < 2000; ++i) args.push_back(std::to_string(i) + ",1,2");
  const ProcessResult r = RunTexhost(args, "", GetParam());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, Error());
}

// An editing session stops at the first line whose output is lost: what it
// would do next is not done unseen.
TEST_P(LostOutputTest, EditSessionEndsAtTheLineWhoseOutputIsLost) {
  const ProcessResult r = RunTexhost({"edit"}, "show\nsave " + folder_.File("b.txs") + "\n", GetParam());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, Error());
  EXPECT_FALSE(std::filesystem::exists(folder_.File("b.txs")));
}

// Commands that print nothing need no standard output.
TEST_P(LostOutputTest, CommandsThatPrintNothingSucceed) {
  const ProcessResult made = RunTexhost({"scene", "new", folder_.File("c.txs")}, "", GetParam());
  EXPECT_EQ(made.status, 0) << made.err;
  const ProcessResult rendered = RunTexhost({"render", "--size", "4x4", "-o", folder_.File("c.png")}, "", GetParam());
  EXPECT_EQ(rendered.status, 0) << rendered.err;
  const ProcessResult edited = RunTexhost({"edit"}, "pick x 1,2,3\n", GetParam());
  EXPECT_EQ(edited.status, 0) << edited.err;
}

INSTANTIATE_TEST_SUITE_P(Sinks, LostOutputTest, testing::Values(OutputSink::kRefused, OutputSink::kClosed),
                         [](const testing::TestParamInfo<OutputSink>& info) {
                           return info.param == OutputSink::kRefused ? "Refused" : "Closed";
                         });

// A script that cannot be read is named with the reason (a folder: the
// system's text for reading one, or for opening one where that fails).
TEST(UnreadableInput, EditScriptThatIsAFolderIsAnError) {
  TempFolder folder;
  const ProcessResult r = RunTexhost({"edit", "--script", folder.Path()});
  EXPECT_EQ(r.status, 1);
  const std::string prefix = "texhost: error: cannot read the script " + folder.Path() + ": ";
  EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << r.err;
  EXPECT_GT(r.err.size(), prefix.size() + 1) << "a reason follows: " << r.err;
  EXPECT_TRUE(r.out.empty()) << r.out;
}

}  // namespace
