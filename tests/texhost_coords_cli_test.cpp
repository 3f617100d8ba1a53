// --coords and the generator's keys of --animate, and colours on the scale
// that each way of giving one takes, run as a person runs texhost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/run_process.h"

namespace {

using testing::HasSubstr;

// The generator moves the point before the box normalises it: with the
// default texture, whose colour is the normalised point, a point mapped to q
// gives what q gives.
TEST(TexhostCoords, TheGeneratorMapsThePointBeforeTheTextureSeesIt) {
  // Each row worked by hand: tiling multiplies per axis, so 1,2,3 under 2,0.5,-1 gives 2,1,-3, and
  // half a turn about z takes 4,0,0 to -4,0,0. The row with both keys fixes their order: 1*2+1,
  // 2*2+1, 3*2+1 is 3,5,7, while adding the offset first would give 4,6,8.
  const struct {
    const char* coords;
    const char* point;
    const char* mapped;
  } kCases[] = {
      {"offset=5,-2,1", "0,0,0", "5,-2,1"},
      {"tiling=2,0.5,-1", "1,2,3", "2,1,-3"},
      {"angle=0,0,180", "4,0,0", "-4,0,0"},
      {"tiling=2,2,2:offset=1,1,1", "1,2,3", "3,5,7"},
      {"source=world", "3,-4,5", "3,-4,5"},  // eval's points are the same in both spaces
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.coords);
    // The right side is a second run without --coords, so the expectation needs no knowledge of
    // how the box normalises a point.
    EXPECT_EQ(TexhostEval({"--coords", c.coords, c.point}), TexhostEval({c.mapped}));
  }
}

// The value from --coords stands at time 0 and the key at 600 holds 9, so halfway between them the
// x offset is (1+9)/2 = 5. At the point 0,0,0 the offset alone is what the texture sees.
TEST(TexhostCoords, KeysOfTheGeneratorAnimateItAndTheFirstKeepsTheValueAtZero) {
  const std::vector<std::string> keyed = {"--coords", "offset=1,0,0", "--animate", "offset=600:9,0,0"};
  auto at = [&](const char* time) {
    // Copied on each call, so that one call's --time does not pile up in the next.
    std::vector<std::string> args = keyed;
    args.insert(args.end(), {"--time", time, "0,0,0"});
    return TexhostEval(args);
  };
  EXPECT_EQ(at("0"), TexhostEval({"1,0,0"}));
  EXPECT_EQ(at("600"), TexhostEval({"9,0,0"}));
  EXPECT_EQ(at("300"), TexhostEval({"5,0,0"}));
}

TEST(TexhostCoords, EveryCommandThatMakesATextureTakesThemAndAScenesBlockHoldsThem) {
  const std::string path = testing::TempDir() + "coords_scene.txs";
  const std::string png = testing::TempDir() + "coords_render.png";
  // Only the last command writes the scene that is read back below. It gives all four keys, each
  // with values of its own, so a mixed-up parameter would show.
  const std::vector<std::vector<std::string>> commands = {
      {"tree", "--coords", "angle=1,2,3"},
      {"render", "--size", "8x8", "--coords", "tiling=2,2,2", "-o", png},
      {"edit", "--coords", "offset=1,1,1"},
      {"scene", "new", "--coords", "source=world:offset=1,2,3:tiling=4,5,6:angle=7,8,9", path},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0]);
    // The empty input gives the edit command a script with no lines.
    const ProcessResult r = RunTexhost(command, "");
    EXPECT_EQ(r.status, 0) << r.err;
  }
  const ProcessResult shown = RunTexhost({"scene", "show", path});
  // Both files go before the ASSERT, which leaves the test at once when it fails and would leave
  // them behind.
  std::remove(path.c_str());
  std::remove(png.c_str());
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_THAT(shown.out, HasSubstr("object 1: XYZ Coordinates\n  reference 0 \"Parameters\": object 3\n"));
  // The keys land in the block as parameters 0 to 3: source (world is stored as 1), offset,
  // tiling, angle.
  EXPECT_THAT(shown.out, HasSubstr("object 3: Parameter Block\n  parameter 0 int: 1\n  parameter 1 point3: 1 2 3\n"
                                   "  parameter 2 point3: 4 5 6\n  parameter 3 point3: 7 8 9\n"));
}

// The options of one refused run, and a part of what it must say on standard error.
struct Refused {
  std::vector<std::string> args;
  const char* message;
};

// `texhost eval OPTIONS 1,2,3`.
ProcessResult EvalAtAPoint(const std::vector<std::string>& options) {
  std::vector<std::string> args{"eval"};
  args.insert(args.end(), options.begin(), options.end());
  // The point is well formed, so a refusal can only come from the options before it.
  args.push_back("1,2,3");
  return RunTexhost(args);
}

TEST(TexhostCoords, MistakesAreUsageErrorsThatSayWhatIsTaken) {
  // A colon at the end leaves an empty last item, which is refused and not skipped. The source has
  // no keys: --animate lists only the colours and the generator's three point values.
  const Refused cases[] = {
      {{"--coords", "offset=1,2"}, "--coords offset=1,2: '1,2' has 2 component(s), 3 expected"},
      {{"--coords", "source=screen"}, "--coords source=screen: source 'screen' is not object or world"},
      {{"--coords", "scale=2,2,2"}, "'scale' is not one of offset=X,Y,Z, tiling=X,Y,Z, angle=X,Y,Z, source=object|world"},
      {{"--coords", "offset"}, "--coords offset: 'offset' is not NAME=VALUE"},
      {{"--coords", "offset=1,2,3:"}, "'' is not NAME=VALUE"},
      {{"--animate", "source=0:1,1,1"}, "'source' is not one of origin, x, y, z, offset, tiling, angle"},
      {{"--animate", "tiling=0:1,1"}, "'1,1' has 2 component(s), 3 expected"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.message);
    const ProcessResult r = EvalAtAPoint(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr(c.message));
    // Nothing on standard output: the options are refused before a value is printed.
    EXPECT_EQ(r.out, "");
  }
}

// A channel that is no fraction is no colour of the 0..1 scale: 255,128,0 on
// the command line is refused, with the scale, instead of being taken as 1,1,0.
TEST(TexhostColours, AChannelOutsideZeroToOneIsRefusedWithTheScale) {
  const char* kScale =
      "is outside 0..1 (colours here are on the 0..1 scale; pick, drag, move and set in edit scripts take 0..255)";
  // Each message ends with the offending number, and the loop adds the sentence about the scale.
  // -0.1 comes back as -0.100000001 because it is held as a float and printed to nine digits.
  const Refused cases[] = {
      {{"--color", "x=255,128,0"}, "--color x=255,128,0: 255"},
      {{"--color", "origin=0,-0.1,0"}, "--color origin=0,-0.1,0: -0.100000001"},
      {{"--animate", "y=400:1,1,1.5"}, "--animate y=400:1,1,1.5: 1.5"},
      {{"--map", "x=checker:color2=2,0,0"}, "--map x=checker:color2=2,0,0: 2"},
      {{"--map", "z=trihue:origin=0,0,300"}, "--map z=trihue:origin=0,0,300: 300"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.message);
    const ProcessResult r = EvalAtAPoint(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr(std::string(c.message) + " " + kScale));
  }
  EXPECT_EQ(TexhostEval({"--color", "x=1,0,1", "--map", "y=noise:color1=0,0,0:color2=1,1,1", "1,2,3"}).empty(), false)
      << "the ends of the scale are colours";
  const ProcessResult scripted = RunTexhost({"edit"}, "show\nmap x checker:color2=200,0,0\n");
  EXPECT_EQ(scripted.status, 1);
  EXPECT_THAT(scripted.err, HasSubstr("standard input line 2: map x checker:color2=200,0,0: 200 " + std::string(kScale)));
}

}  // namespace
