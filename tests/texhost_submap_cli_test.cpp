// texhost eval --map and texhost tree, run as a person runs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_process.h"

namespace {

// Each sub-map's colour at the point takes the place of the slot's colour, so
// a sub-map gives what the colour it shows there gives.
TEST(TexhostEvalMap, ASubMapGivesWhatItsColourAtThePointGives) {
  // Each case pairs a map with the plain colour it should show at the point, given to the same
  // slot. The first two points differ only in x, by 10, which is the checker's size, so they land
  // on opposite colours: 5,-5,-5 shows color1 and -5,-5,-5 shows color2.
  const struct {
    const char* name;
    std::string map, color, point;
  } kCases[] = {
      {"checker, first colour", "x=checker:color1=1,1,1:size=10", "x=1,1,1", "5,-5,-5"},
      {"checker, second colour", "x=checker:color2=0.2,0.4,0.6:size=10", "x=0.2,0.4,0.6", "-5,-5,-5"},
      {"checker of a given size", "origin=checker:color1=0,1,0:size=2.5", "origin=0,1,0", "1,1,1"},
      {"a solid trihue", "z=trihue:origin=1,1,0:x=1,1,0:y=1,1,0:z=1,1,0", "z=0,0,0", "4,-2,7"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Both sides are runs of the program, so a change in how numbers are printed or colours are
    // blended moves both and the test holds no colour values of its own.
    EXPECT_EQ(TexhostEval({"--map", c.map, c.point}), TexhostEval({"--color", c.color, c.point}));
  }
}

// The expected colour is not written down: a first run reads it from the default texture, and a
// second feeds it back as slot y's plain colour.
TEST(TexhostEvalMap, ANestedTrihueShowsItsOwnCubeAtThePoint) {
  const std::string point = "3,-6,8";
  const std::string own = TexhostEval({point});  // the default texture at the point: "R G B A MONO"
  // The text before the alpha of 1 is the colour: "0.25 0.5 0.75 1 0.5" leaves "0.25 0.5 0.75",
  // and the loop makes it "0.25,0.5,0.75" for --color. Another point must not give a green or blue
  // of exactly 1, as the search would stop there.
  std::string rgb = own.substr(0, own.find(" 1 "));
  for (char& ch : rgb) {
    if (ch == ' ') ch = ',';
  }
  EXPECT_EQ(TexhostEval({"--map", "y=trihue", point}), TexhostEval({"--color", "y=" + rgb, point}));
}

TEST(TexhostEvalMap, NoneEmptiesTheSlotAndLaterOptionsWin) {
  // A slot emptied with none must evaluate like one that never had a map.
  EXPECT_EQ(TexhostEval({"--map", "x=noise", "--map", "x=none", "1,2,3"}), TexhostEval({"1,2,3"}));
  // Only color1 is given, so the checker's other values must be its defaults and nothing of the
  // replaced noise may remain.
  EXPECT_EQ(TexhostEval({"--map", "y=noise", "--map", "y=checker:color1=1,1,1", "1,2,3"}),
            TexhostEval({"--map", "y=checker:color1=1,1,1", "1,2,3"}));
}

TEST(TexhostEvalMap, NoiseOfASingleColourIsThatColour) {
  // Both colours of each noise are equal, so the mix is the same whatever amount the noise has at
  // the point.
  const std::string out = TexhostEval({"--map", "origin=noise:color1=0,0,0:color2=0,0,0", "--map",
                                "x=noise:color1=0,0,0:color2=0,0,0", "--map", "y=noise:color1=0,0,0:color2=0,0,0",
                                "--map", "z=noise:color1=1,1,1:color2=1,1,1", "0,0,10"});
  EXPECT_EQ(out, TexhostEval({"--color", "x=0,0,0", "--color", "y=0,0,0", "--color", "z=1,1,1", "0,0,10"}));
}

TEST(TexhostEvalMap, MistakesAreUsageErrors) {
  const struct {
    // The message quotes the value as it was typed. It is searched for, not compared whole, so the
    // last two cases check only the option and its value and leave the reason after them open.
    std::string value, message;
  } kCases[] = {
      {"x", "--map x: SLOT=KIND[:NAME=VALUE]... expected"},
      {"w=checker", "--map w=checker: 'w' is not one of origin, x, y, z"},
      {"x=marble", "--map x=marble: 'marble' is not one of none, checker, noise, trihue"},
      {"x=checker:size", "--map x=checker:size: 'size' is not NAME=VALUE"},
      {"x=checker:origin=1,1,1", "--map x=checker:origin=1,1,1: a checker map takes color1=R,G,B, color2=R,G,B, size=S"},
      {"x=trihue:size=2", "--map x=trihue:size=2: a trihue map takes origin=R,G,B, x=R,G,B, y=R,G,B, z=R,G,B"},
      {"x=none:size=2", "--map x=none:size=2: a none map takes none"},
      {"x=noise:color1=1,1", "--map x=noise:color1=1,1"},
      {"x=noise:size=big", "--map x=noise:size=big"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    const ProcessResult r = RunTexhost({"eval", "--map", c.value, "0,0,0"});
    // A mistake in the command line gives 2, and nothing reaches standard output, so a script
    // cannot take the error for a result.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("texhost eval: error: " + c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(TexhostTree, PrintsTheAnimationTreeWithTheSubMaps) {
  const ProcessResult r = RunTexhost({"tree", "--map", "x=checker"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The whole text is compared. A slot without a map still has its numbered line, so X Color stays
  // 3 whichever slots are filled, and a sub-map's own children are indented one level below it,
  // numbered from 0 again.
  EXPECT_EQ(r.out,
            "Trihue\n"
            "  0 Coordinates: XYZ Coordinates\n"
            "    0 Parameters: Parameter Block\n"
            "  1 Parameters: Parameter Block\n"
            "  2 Origin Color: (none)\n"
            "  3 X Color: Checker\n"
            "    0 Coordinates: XYZ Coordinates\n"
            "      0 Parameters: Parameter Block\n"
            "    1 Parameters: Parameter Block\n"
            "  4 Y Color: (none)\n"
            "  5 Z Color: (none)\n");
}

TEST(TexhostTree, RefusesOperandsAndHasHelp) {
  // The tree has no point to evaluate, so an operand is an error and is not ignored.
  EXPECT_EQ(RunTexhost({"tree", "extra"}).status, 2);
  const ProcessResult help = RunTexhost({"tree", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: texhost tree"), std::string::npos);
  EXPECT_NE(help.out.find("--map SLOT=KIND"), std::string::npos);
}

}  // namespace
