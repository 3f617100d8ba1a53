// texhost eval's points from standard input: the stream read in blocks, its
// numbers, and the lines it refuses.
#include <gtest/gtest.h>

#include <string>

#include "text/number_reading.h"
#include "commands/point_stream.h"
#include "host/reference.h"
#include "maps/solid_pattern_map.h"
#include "maps/solid_patterns.h"
#include "support/run_process.h"

namespace {

// Checks how points given as text become lines of shaded values, at two levels. The in-process
// tests feed a PointStream by hand, with a checker map behind it and a StringSink collecting its
// output, so that they choose where the blocks are cut; ReadFiniteFloat is called directly. The
// other tests run the texhost program and compare its exit status, output and error text. The
// expected texts at the program level build on two shared constants: the values printed for the
// origin and the ending of the out-of-range message.
const char kOrigin[] = "0.5 0.5 0.5 1 0.5\n";  // the default texture at 0,0,0

// Text collected in memory.
class StringSink final : public texhost::TextSink {
 public:
  void Write(const char* data, size_t size) override { text.append(data, size); }
  std::string text;
};

// What the stream prints for input fed in pieces of at most `piece` bytes.
std::string StreamInPieces(const std::string& input, size_t piece) {
  host::RefHolder holder(new texhost::SolidPatternMap(texhost::kCheckerPattern));
  auto* map = static_cast<Texmap*>(holder.Get());
  Interval valid = kForeverInterval;
  map->Update(0, valid);
  texhost::PointShadeContext sc(Box3(Point3(-10, -10, -10), Point3(10, 10, 10)), 0);
  StringSink sink;
  texhost::TextBuffer out(sink);
  texhost::PointStream stream(map, sc, out, "input");
  // The last piece is cut to what is left. A piece of 0 would never advance the loop.
  for (size_t at = 0; at < input.size(); at += piece) stream.Feed(input.data() + at, std::min(piece, input.size() - at));
  // The order matters: Finish ends a last line that has no line end, then Flush moves the buffered
  // text into the sink before it is read.
  stream.Finish();
  out.Flush();
  return sink.text;
}

TEST(PointStream, LinesCutAnywhereBetweenBlocksGiveTheSameValues) {
  const std::string input = "1,2,3\n\n-7.5, 0.25 ,12\r\n 15,-15,5\n\t\n4,4,-4";
  const std::string whole = StreamInPieces(input, input.size());
  // Six lines give four results: the empty line and the one with just a tab print nothing, and the
  // last counts without a line end.
  EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), 4) << whole;
  // A piece of one byte cuts at each possible place, also inside a number and between \r and \n.
  for (size_t piece = 1; piece < input.size(); ++piece) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(StreamInPieces(input, piece), whole);
  }
}

TEST(PointStream, ALineTooLongIsRefusedBeforeItsEnd) {
  // No line end ever comes: the stream refuses the line once it outgrows
  // the limit, from a piece of it.
  const std::string piece(1000, '1');
  host::RefHolder holder(new texhost::SolidPatternMap(texhost::kCheckerPattern));
  texhost::PointShadeContext sc(Box3(Point3(-1, -1, -1), Point3(1, 1, 1)), 0);
  StringSink sink;
  texhost::TextBuffer out(sink);
  texhost::PointStream stream(static_cast<Texmap*>(holder.Get()), sc, out, "input");
  size_t fed = 0;
  try {
    for (; fed < 100; ++fed) stream.Feed(piece.data(), piece.size());
    FAIL() << "never refused";
  } catch (const texhost::CommandError& e) {
    // Four pieces make 4000 bytes, still within 4096; the fifth throws before fed is incremented,
    // so fed stays at 4096 / 1000 = 4.
    EXPECT_EQ(fed, texhost::PointStream::kMaxLineLength / piece.size());
    EXPECT_EQ(std::string(e.what()), "input line 1: the line is longer than 4096 bytes: '" + std::string(40, '1') + "...'");
  }
}

TEST(ReadFiniteFloat, TakesWhatStrtofTakesAndRefusesTheRest) {
  const struct {
    const char* text;
    float value;
  } taken[] = {{"1.5", 1.5f},       {"+2", 2.0f},        {"-0x1.8p1", -3.0f}, {"0X10", 16.0f},
               {"1e-39", 1e-39f},   {"-1.4e-45", -1.4e-45f}, {".5", 0.5f},  {"5.", 5.0f},
               {"3.4028235e38", 3.4028235e38f}};
  for (const auto& c : taken) {
    SCOPED_TRACE(c.text);
    float value = 0;
    EXPECT_TRUE(texhost::ReadFiniteFloat(c.text, value));
    // The comparison is exact, so subnormals must not be flushed to 0; -0x1.8p1 is -1.5 times 2,
    // or -3.
    EXPECT_EQ(value, c.value);
  }
  // The whole text must be one number: strtof by itself would skip the space in " 1" and stop at
  // the comma in "1,2".
  for (const char* text : {"", "+", "-", "+-1", "--1", "0x", "0x-1", "1e", "1e39", "1e-50", "inf", "-nan",
                           "infinity", " 1", "1 ", "1,2", "0x1p", "."}) {
    SCOPED_TRACE(text);
    // The 7 is a marker that shows a refusal leaves the caller's value untouched.
    float value = 7;
    EXPECT_FALSE(texhost::ReadFiniteFloat(text, value));
    EXPECT_EQ(value, 7);
  }
}

TEST(TexhostEval, StandardInputNumbersAsStrtofReadsThemSubnormalsIncluded) {
  const ProcessResult r = RunTexhost(
      {"eval"}, "1e-39,0,0\n+0,-0,0x0p0\r\n-1.5e-45,1E-38,0.0\n.0,0.,-0\n0,0,0");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string expected;
  for (int i = 0; i < 5; ++i) expected += kOrigin;
  EXPECT_EQ(r.out, expected);
}

TEST(TexhostEval, ManyPointsFromStandardInputInOrder) {
  std::string input, expected;
  // Two different points alternate, so that lost, repeated or swapped results change the output;
  // the input comes to 1.5 million bytes.
  for (int i = 0; i < 200000; ++i) {
    input += i % 2 ? "0,0,0\n" : "10,10,10\n";
    expected += i % 2 ? kOrigin : "1 1 1 1 1\n";
  }
  const ProcessResult r = RunTexhost({"eval"}, input);
  ASSERT_EQ(r.status, 0) << r.err;
  // A plain comparison, so that a failure prints two sizes and not megabytes of text.
  EXPECT_TRUE(r.out == expected) << r.out.size() << " bytes, " << expected.size() << " expected";
}

// A std::string, because the tables join it to string literals with +, which two literals do not
// allow.
const std::string kBeyondAFloat = " is outside the range of a float (magnitudes from about 1.4e-45 to 3.4e38, and 0)";

// A line refused: the values of the lines before it, then a message that
// names the line, quotes a short excerpt of it and says what is wrong.
TEST(TexhostEval, BadLinesAreNamedAndQuotedInShort) {
  const std::string longNumber(100 << 20, '7');
  const struct {
    const char* name;
    // Held as a std::string so that it can contain a NUL; that case passes its length, 6, since a
    // plain literal would end at the NUL.
    std::string line;
    std::string message;
  } cases[] = {
      {"a NUL byte", std::string("1,2\0,3", 6), "point 1,2\\x00,3: '2\\x00' is not a finite number"},
      {"a backslash, not to be taken for an escape", "1,\\x00,3", "point 1,\\\\x00,3: '\\\\x00' is not a finite number"},
      {"a control character", "1,2,3\x1b[0m", "point 1,2,3\\x1B[0m: '3\\x1B[0m' is not a finite number"},
      {"a long bad line", std::string(4000, 'x'),
       "point " + std::string(40, 'x') + "...: '" + std::string(40, 'x') + "...' is not a finite number"},
      {"a line over the limit", std::string(4097, ' ') + "0,0,0",
       "the line is longer than 4096 bytes: '" + std::string(40, ' ') + "...'"},
      {"100 MB without a line end", longNumber, "the line is longer than 4096 bytes: '" + std::string(40, '7') + "...'"},
      {"a number beyond a float's range", "1e39,0,0", "point 1e39,0,0: '1e39'" + kBeyondAFloat},
      {"one too near 0 for a float", "1,-1e-46,2", "point 1,-1e-46,2: '-1e-46'" + kBeyondAFloat},
      {"a hexadecimal one", "1,2,0x1p128", "point 1,2,0x1p128: '0x1p128'" + kBeyondAFloat},
      {"an infinity", "1,2,-inf", "point 1,2,-inf: '-inf' is not a finite number"},
      {"two numbers", "1,2", "point 1,2: '1,2' has 2 component(s), 3 expected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult r = RunTexhost({"eval"}, "0,0,0\n" + c.line + "\n0,0,0\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, kOrigin);
    EXPECT_EQ(r.err, "texhost: error: standard input line 2: " + c.message + "\n");
  }
}

TEST(TexhostEval, ALineOfTheLongestLengthIsTaken) {
  // 4091 spaces and 5 characters make exactly 4096 bytes. The \r\n of the first line does not
  // count towards the limit, and the second line ends with the input.
  const ProcessResult r = RunTexhost({"eval"}, std::string(4091, ' ') + "0,0,0\r\n" + std::string(4091, ' ') + "0,0,0");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string(kOrigin) + kOrigin);
}

TEST(TexhostEval, ArgumentsAreQuotedInShort) {
  const std::string nines(1000, '9'), excerpt = std::string(40, '9') + "...";
  const struct {
    std::vector<std::string> args;
    // The 40 characters of an excerpt include any prefix: "x=1,1," takes 6 and leaves 34 nines,
    // "x=" takes 2 and leaves 38.
    std::string message;
  } cases[] = {
      {{"eval", "--box", nines}, "--box " + excerpt + ": '" + excerpt + "'" + kBeyondAFloat},
      {{"eval", nines}, "point " + excerpt + ": '" + excerpt + "'" + kBeyondAFloat},
      {{"eval", "--color", "x=1,1," + nines}, "--color x=1,1," + std::string(34, '9') + "...: '" + excerpt + "'"},
      {{"eval", "--map", "x=" + nines}, "--map x=" + std::string(38, '9') + "...: '" + excerpt + "' is not one of"},
      {{"eval", "--time", nines}, "--time " + excerpt + ": " + excerpt + " is outside -2147483647..2147483647"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const ProcessResult r = RunTexhost(c.args);
    // A bad argument exits with 2, where a bad input line exits with 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Quoting the 1000 digits in full even once would break this bound.
    EXPECT_LT(r.err.size(), 250u) << r.err;
  }
}

}  // namespace
