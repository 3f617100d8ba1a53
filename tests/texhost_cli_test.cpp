#include <gtest/gtest.h>

#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

TEST(TexhostInfo, DescribesTheLibraryAndItsClass) {
  const ProcessResult r = RunTexhost({"info"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Trihue, (c) 2026 Trihue developers\n"
            "version 0x07D00500\n"
            "class Trihue id 0x43070A1B,0x75D45F3B superclass 0xC10 category 3D Maps public yes\n");
}

TEST(TexhostEval, DefaultColoursAtTheCornersCentreAndOutside) {
  const ProcessResult r = RunTexhost({"eval", "0,0,0", "10,-10,5", "-10,-10,-10", "30,0,0"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "0.5 0.5 0.5 1 0.5\n"
            "1 0 0.75 1 0.583333373\n"
            "0 0 0 1 0\n"
            "1 0.5 0.5 1 0.666666687\n");
}

TEST(TexhostEval, PointsFromStandardInput) {
  const ProcessResult r = RunTexhost({"eval"}, "0,0,0\n\n 10, 10, 10 \n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "0.5 0.5 0.5 1 0.5\n1 1 1 1 1\n");
}

TEST(TexhostEval, ColoursBoxAndTimeOptions) {
  const ProcessResult r = RunTexhost({"eval", "--color", "x=1,1,1", "--color=y=1,1,1", "--color", "z=1,1,1",
                                      "--box", "-1,-1,-1,1,1,1", "--time=400", "--", "1,1,-1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "0.666666687 0.666666687 0.666666687 1 0.666666687\n");
  const ProcessResult flat = RunTexhost({"eval", "--box=-10,-10,0,10,10,0", "5,5,0", "5,5,1"});
  ASSERT_EQ(flat.status, 0) << flat.err;
  EXPECT_EQ(flat.out, "0 0 0 1 0\n0 0 1 1 0.333333343\n");
}

TEST(TexhostEval, UsageErrorsNameTheArgument) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"eval", "1,2"}, "point 1,2: '1,2' has 2 component(s), 3 expected"},
      {{"eval", "1,x,2"}, "point 1,x,2: 'x' is not a finite number"},
      {{"eval", "--box", "0,0,0,1,1"}, "--box 0,0,0,1,1: '0,0,0,1,1' has 5 component(s), 6 expected"},
      {{"eval", "--color", "w=1,1,1"}, "'w' is not one of origin, x, y, z"},
      {{"eval", "--time", "1.5"}, "--time 1.5: '1.5' is not a whole number"},
      {{"eval", "--frobnicate"}, "unknown option --frobnicate"},
      {{"eval", "--box"}, "--box needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const ProcessResult r = RunTexhost(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

// An argument that a message quotes is escaped and cut as eval quotes its
// points, so that it can neither act on the terminal nor make the line long.
TEST(Texhost, ArgumentsQuotedInErrorsAreEscapedAndCut) {
  const std::string escape = "\x1B[2J";
  const std::string word = escape + std::string(100, 'w');
  const std::string excerpt = "\\x1B[2J" + std::string(36, 'w') + "...";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"render", "-o", "a.png", "--shading", word}, "--shading " + excerpt + ": flat or lit expected"},
      {{"render", "-o", "a.png", "--size", word}, "--size " + excerpt + ": WxH expected"},
      {{"render", "-o", "a.png", "--object", word}, "--object " + excerpt + ": no such object"},
      {{"eval", "--" + word}, "unknown option --" + excerpt.substr(0, excerpt.size() - 5) + "..."},
      {{"info", word}, "info takes no operands, got '" + excerpt + "'"},
      {{"scene", word}, "unknown scene subcommand '" + excerpt + "'"},
      {{word}, "texhost: error: unknown command '" + excerpt + "'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProcessResult r = RunTexhost(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << r.err;
    EXPECT_LT(r.err.find('\n'), 150u) << r.err;
  }
}

TEST(TexhostEval, BadInputLineIsAnError) {
  const ProcessResult r = RunTexhost({"eval"}, "0,0,0\nnonsense\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("standard input line 2"), std::string::npos) << r.err;
}

TEST(Texhost, MissingPluginIsAnErrorNamingIt) {
  const ProcessResult r = RunTexhost({"info", "--plugin", "/nonexistent/TRIHUE.DLT"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("texhost: error: /nonexistent/TRIHUE.DLT: cannot load the library"), std::string::npos)
      << r.err;
}

TEST(Texhost, HelpForEveryCommand) {
  for (const char* command : {"info", "eval", "tree", "edit", "scene", "render"}) {
    SCOPED_TRACE(command);
    const ProcessResult r = RunTexhost({command, "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(std::string("usage: texhost ") + command), std::string::npos);
  }
  EXPECT_EQ(RunTexhost({"--help"}).status, 0);
  EXPECT_EQ(RunTexhost({}).status, 2);
  EXPECT_EQ(RunTexhost({"nonsense"}).status, 2);
}

// Every command that writes a file tells a failure the same way, naming the
// path it could not write.
TEST(Texhost, EveryCommandThatWritesNamesThePathItCouldNotWrite) {
  const TempFolder folder;
  const std::string missing = folder.File("missing");
  const struct {
    std::vector<std::string> args;
    std::string input;
    std::string path;
  } cases[] = {
      {{"render", "--size", "4x4", "-o", missing + "/out.png"}, "", missing + "/out.png"},
      {{"scene", "new", missing + "/out.txs"}, "", missing + "/out.txs"},
      {{"edit"}, "save " + missing + "/out.txs\n", missing + "/out.txs"},
      {{"edit"}, "snapshot " + missing + "/out.svg\n", missing + "/out.svg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const ProcessResult r = RunTexhost(c.args, c.input);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write " + c.path + ": cannot create a temporary file in " + missing + " ("),
              std::string::npos)
        << r.err;
  }
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
