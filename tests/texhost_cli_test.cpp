/*
 * Runs the texhost program with given arguments, and sometimes text for its standard input, and
 * checks its exit status, its output and its error text. Across the tests a status of 2 means that
 * the command line was refused, and 1 that the work failed later, as with a bad line of input, a
 * plugin that does not load or a path that cannot be written. Several tests read the help texts
 * and compare them with one another and with what the program accepts. The tests share no state;
 * those that watch for files make a TempFolder of their own.
 */
#include <gtest/gtest.h>

#include <regex>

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
  // With the default box a coordinate c gives (c + 10) / 20, held within 0 to 1, and the last
  // number is the mean of the three. So 10,-10,5 gives 1, 0 and 0.75 with the mean 0.583333373,
  // and the 30 of the last point gives 1 just as 10 would. Points that begin with a minus sign are
  // taken as points, not as options.
  const ProcessResult r = RunTexhost({"eval", "0,0,0", "10,-10,5", "-10,-10,-10", "30,0,0"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "0.5 0.5 0.5 1 0.5\n"
            "1 0 0.75 1 0.583333373\n"
            "0 0 0 1 0\n"
            "1 0.5 0.5 1 0.666666687\n");
}

TEST(TexhostEval, PointsFromStandardInput) {
  // Without points among the arguments they are read from standard input. The empty line gives no
  // output and the blanks around numbers are ignored, so three lines make two results.
  const ProcessResult r = RunTexhost({"eval"}, "0,0,0\n\n 10, 10, 10 \n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "0.5 0.5 0.5 1 0.5\n1 1 1 1 1\n");
}

TEST(TexhostEval, ColoursBoxAndTimeOptions) {
  // Options take their value either as the next argument or after "=", and in --color=y=1,1,1 only
  // the first "=" separates the two. All three axes are white here, and the point lies at the full
  // end of x and y and at the zero end of z, so every channel is 2/3.
  const ProcessResult r = RunTexhost({"eval", "--color", "x=1,1,1", "--color=y=1,1,1", "--color", "z=1,1,1",
                                      "--box", "-1,-1,-1,1,1,1", "--time=400", "--", "1,1,-1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "0.666666687 0.666666687 0.666666687 1 0.666666687\n");
  // The corners share z = 0, so the box has no depth. Then x and y give 0 too, although 5 lies at
  // three quarters of their range, and z gives 0 in the plane and 1 at z = 1.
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

// A whole number beyond what the option takes is out of its range, however
// many bits it needs: the same message on every platform, whether or not the
// number fits the C library's long.
TEST(Texhost, WholeNumbersBeyondThirtyTwoBitsAreOutsideTheRange) {
  const TempFolder folder;
  const std::string out = folder.File("out.png");
  const std::string time = "-2147483647..2147483647";
  // Several numbers would look valid if cut to 32 bits: 4294967304 is 2^32 + 8 and would become a
  // width of 8, and -4294967296 would become time 0. Others do not even fit 64 signed bits, such
  // as 9223372036854775808, which is 2^63. The message repeats the number as it was typed, with
  // its plus sign.
  const struct {
    std::vector<std::string> args;
    std::string input;
    std::string message;
  } cases[] = {
      {{"eval", "--time", "2147483648", "0,0,0"}, "", "--time 2147483648: 2147483648 is outside " + time},
      {{"eval", "--time", "-4294967296", "0,0,0"}, "", "--time -4294967296: -4294967296 is outside " + time},
      {{"eval", "--animate", "x=9223372036854775808:1,1,1", "0,0,0"}, "", "9223372036854775808 is outside " + time},
      {{"render", "--time", "99999999999999999999", "-o", out}, "", "99999999999999999999 is outside " + time},
      {{"render", "--size", "4294967304x8", "-o", out}, "", "--size 4294967304x8 width: 4294967304 is outside 1..8192"},
      {{"render", "--frames", "0-4294967296", "-o", out}, "", "4294967296 is outside 0..99999"},
      {{"render", "--threads", "+2147483649", "-o", out}, "", "--threads +2147483649: +2147483649 is outside 1..1024"},
      {{"render", "--samples", "-18446744073709551617", "-o", out}, "", "-18446744073709551617 is outside 1..1024"},
      {{"edit"}, "time 2147483648\n", "standard input line 1: time 2147483648: 2147483648 is outside " + time},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const ProcessResult r = RunTexhost(c.args, c.input);
    // The case with input is the one whose number arrives in a line for edit, which fails while
    // running; the others are refused as arguments.
    EXPECT_EQ(r.status, c.input.empty() ? 2 : 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // The render cases name a file in this folder, so an empty folder shows that they were refused
  // before anything was written.
  EXPECT_TRUE(folder.Names().empty());
}

// An argument that a message quotes is escaped and cut as eval quotes its
// points, so that it can neither act on the terminal nor make the line long.
TEST(Texhost, ArgumentsQuotedInErrorsAreEscapedAndCut) {
  const std::string escape = "\x1B[2J";
  const std::string word = escape + std::string(100, 'w');
  // The cut comes after 40 characters of the argument, counted before escaping: the 4 of the
  // escape sequence and 36 of the w's. Escaped, those 4 take up 7.
  const std::string excerpt = "\\x1B[2J" + std::string(36, 'w') + "...";
  // In the unknown option's message the two dashes count towards the 40 as well, so two fewer w's
  // remain; taking 5 characters off the excerpt removes its "..." and those two.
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
    // This also fails when there is no line end at all, since npos is greater than 150.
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

// The usage lines at the top of a command's help name every option that the
// help describes below them, and each of those is one that the command takes.
TEST(Texhost, UsageLinesNameEveryOptionTheHelpDescribes) {
  const std::vector<std::string> commands[] = {{"info"},   {"eval"},         {"tree"},          {"edit"},
                                               {"render"}, {"scene", "new"}, {"scene", "show"}};
  // Matches an option that starts an indented line of the help. The first group is there only if
  // the short -o precedes it, and the second is the long name.
  const std::regex described(R"(\n {2,}(-o, )?(--[a-z][a-z-]*))");
  for (const std::vector<std::string>& command : commands) {
    std::vector<std::string> args = command;
    args.push_back("--help");
    // The help and the usage are kept in named strings because the regex iterators below point
    // into them.
    const std::string help = RunTexhost(args).out;
    const std::string usage = help.substr(0, help.find("\n\n"));
    SCOPED_TRACE(usage);
    int options = 0;
    for (auto m = std::sregex_iterator(help.begin(), help.end(), described); m != std::sregex_iterator(); ++m) {
      const std::string name = (*m)[2];
      SCOPED_TRACE(name);
      ++options;
      // An option with the short form may appear in the usage under either name. The characters
      // required around it keep a longer option that merely begins the same from counting: for
      // --box the match needs "[" or a blank before it and "]", a blank or "=" after it.
      const std::regex inUsage("[\\[ ]" + std::string((*m)[1].matched ? "(-o|" + name + ")" : name) + "[\\] =]");
      EXPECT_TRUE(std::regex_search(usage, inUsage));
      // Parsed, and refused for the unknown option after it, doing nothing.
      std::vector<std::string> probe = command;
      // The "=x" form gives the option its value in the same argument, so it cannot swallow
      // --no-such-option as its value. A complaint about the value x is fine here; only being
      // called unknown is not.
      probe.insert(probe.end(), {name + "=x", "--no-such-option"});
      EXPECT_EQ(RunTexhost(probe).err.find("unknown option " + name + "\n"), std::string::npos);
    }
    // Without this, a change in the help's layout that left the pattern with no match would let
    // the loop pass having checked nothing.
    EXPECT_GT(options, 0);
    // The other direction: what the usage names must be described. The short form is caught with
    // its trailing blank, as "-o ", and looked up as "-o, ", the way the descriptions write it.
    const std::regex named("(-o |--[a-z][a-z-]*)");
    for (auto m = std::sregex_iterator(usage.begin(), usage.end(), named); m != std::sregex_iterator(); ++m) {
      const std::string name = (*m)[1];
      EXPECT_TRUE(std::regex_search(help, std::regex("\\n {2,}" + (name == "-o " ? std::string("-o, ") : name))))
          << name << " is described";
    }
  }
}

// Every option and command that takes a time says what its ticks are.
TEST(Texhost, HelpSaysWhatATickIs) {
  const std::vector<std::string> commands[] = {{"eval"}, {"tree"}, {"edit"}, {"render"}, {"scene", "new"}};
  // Each command is copied, not referred to, because --help is appended to it.
  for (std::vector<std::string> args : commands) {
    SCOPED_TRACE(args[0]);
    args.push_back("--help");
    // As a person reads it, whatever the line ends and blanks between words.
    const std::string help = std::regex_replace(RunTexhost(args).out, std::regex("\\s+"), " ");
    // The two figures must agree: 6000 ticks / 30 frames = 200 ticks a frame.
    EXPECT_NE(help.find("6000 ticks a second, 200 a frame at 30 frames a second"), std::string::npos) << help;
  }
}

TEST(Texhost, VersionIsTheProjects) {
  const ProcessResult r = RunTexhost({"--version"});
  EXPECT_EQ(r.status, 0);
  // TRIHUE_VERSION has to be a string literal, since it is joined to its neighbours at compile
  // time.
  EXPECT_EQ(r.out, "texhost " TRIHUE_VERSION "\n");
  EXPECT_EQ(r.err, "");
  EXPECT_NE(RunTexhost({"--help"}).out.find("--version"), std::string::npos);
}

// The scene command's own help and its subcommands' agree on their usage.
TEST(Texhost, SceneHelpAgreesWithItsSubcommands) {
  const std::string scene = RunTexhost({"scene", "--help"}).out;
  for (const char* sub : {"new", "show"}) {
    SCOPED_TRACE(sub);
    const std::string help = RunTexhost({"scene", sub, "--help"}).out;
    const std::string first = help.substr(0, help.find('\n'));
    // "usage: texhost scene new [--plugin PATH] ... FILE": its start and its end.
    const std::string start = "texhost scene " + std::string(sub) + " [";
    // The 7 is the length of "usage: ", so the subcommand's usage must follow it directly.
    ASSERT_EQ(first.find(start), 7u) << first;
    EXPECT_NE(scene.find(start), std::string::npos) << scene;
    const std::string usage = help.substr(0, help.find("\n\n"));
    EXPECT_EQ(usage.substr(usage.size() - 5), " FILE") << usage;
    const std::string line = scene.substr(scene.find(start));
    // A subcommand's own usage may run over several lines and is cut at the first empty line, but
    // in the scene command's help it has to end in FILE on the line where it starts.
    EXPECT_EQ(line.substr(0, line.find('\n')).substr(line.find('\n') - 5), " FILE") << scene;
  }
}

// Every command that writes a file tells a failure the same way, naming the
// path it could not write.
TEST(Texhost, EveryCommandThatWritesNamesThePathItCouldNotWrite) {
  // The folder "missing" is never created, so each command fails at its temporary file, before
  // there is a target to replace.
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
