// texhost eval: a Trihue texture evaluated at points.
#include <vector>

#include "commands/cli.h"
#include "commands/commands.h"
#include "text/input_excerpt.h"
#include "commands/point_stream.h"
#include "commands/text_output.h"
#include "host/reference.h"
#include "platform/console.h"
#include "plugin_host/plugin_session.h"
#include "plugin_host/point_shade_context.h"
#include "plugin_host/texture_setup.h"

namespace texhost {
namespace {

// The help is printed from pieces in the order RunEval lists them, with the shared --plugin line
// between this text and the options below.
const char kEvalHelp[] =
    "usage: texhost eval [--plugin PATH] [--box X0,Y0,Z0,X1,Y1,Z1] [--color NAME=R,G,B]...\n"
    "                    [--map SLOT=KIND[:NAME=VALUE]...]... [--animate NAME=T:R,G,B]...\n"
    "                    [--coords offset=X,Y,Z:...] [--scene FILE] [--time T] [POINT...]\n"
    "\n"
    "Creates a Trihue texture (or takes the first texture of --scene FILE), sets it\n"
    "up by the options below, updates it for time T and evaluates it at each\n"
    "object-space POINT X,Y,Z, or at one point a line from standard input when no\n"
    "POINT is given (a line of at most 4096 bytes).\n"
    "\n"
    "Prints one line a point: the red, green, blue and alpha of the colour, then the\n"
    "mono value, separated by single blanks, each as %.9g (zero as 0).\n"
    "\n";

// The defaults told here are those of EvalOptions, so a change to one needs the same change in the
// other.
const char kEvalOptionsHelp[] =
    "  --box X0,Y0,Z0,X1,Y1,Z1\n"
    "                       the object's box, its least corner and then its greatest\n"
    "                       (default -10,-10,-10,10,10,10)\n"
    "  --time T             the time to evaluate at, in ticks (default 0): 6000 ticks a\n"
    "                       second, 200 a frame at 30 frames a second\n";

const char kEvalTextureHelp[] = "\nTexture options:\n";

struct EvalOptions {
  std::string pluginPath;
  Box3 box{Point3(-10, -10, -10), Point3(10, 10, 10)};
  TextureOptions texture;
  TimeValue time = 0;
};

Point3 ParsePoint(const std::string& text) {
  // The excerpt of the operand goes along as the label for errors, so a message can show which of
  // several points is bad.
  const std::vector<float> v = ParseFloats(text, 3, "point " + InputExcerpt(text));
  return Point3(v[0], v[1], v[2]);
}

// Standard input through the stream in blocks as they come.
void EvaluateStandardInput(PointStream& stream, TextBuffer& out) {
  // A block holds up to 1 MiB (1 << 20 = 1048576 bytes) and may end in the middle of a line, which
  // the stream keeps for the next block.
  std::vector<char> block(size_t(1) << 20);
  while (const size_t got = ReadStandardInput(block.data(), block.size())) {
    stream.Feed(block.data(), got);
    // Whoever waits on the values of the points given so far has them.
    out.Flush();
  }
  // A last line without a line feed is still held in the stream and is evaluated only here.
  stream.Finish();
}

}  // namespace

// Arguments and operand points are parsed before the plug-in is loaded, so a mistyped one ends the
// command early.
int RunEval(const Args& args) {
  EvalOptions options;
  OptionParser parser;
  parser.AddOption("--plugin", [&](const std::string& v) { options.pluginPath = v; });
  parser.AddOption("--box", [&](const std::string& v) {
    const std::vector<float> b = ParseFloats(v, 6, "--box " + InputExcerpt(v));
    options.box = Box3(Point3(b[0], b[1], b[2]), Point3(b[3], b[4], b[5]));
  });
  options.texture.Register(parser);
  parser.AddOption("--time", [&](const std::string& v) {
    // The + 1L leaves out kTimeNegInfinity itself, which marks an endless past and is no time to
    // evaluate at.
    options.time = TimeValue(ParseInteger(v, "--time " + InputExcerpt(v), kTimeNegInfinity + 1L, kTimePosInfinity));
  });
  const std::optional<Args> parsed = parser.ParseOrPrintHelp(
      args, {kEvalHelp, kPluginOptionHelp, kEvalOptionsHelp, kEvalTextureHelp, TextureOptions::Help()});
  if (!parsed) return 0;
  const Args& operands = *parsed;
  std::vector<Point3> points;
  for (const std::string& operand : operands) points.push_back(ParsePoint(operand));

  // Declared before the holder, so that at the end the texture is let go before the library.
  auto lib = LoadPlugin(options.pluginPath);
  host::RefHolder holder(BuildTexture(options.texture));
  auto* tex = static_cast<Texmap*>(holder.Get());
  // Update narrows this interval to the span in which its result holds; only one time is
  // evaluated, so it isn't looked at again.
  Interval valid = kForeverInterval;
  // A texture prepares itself for a time in Update, so this must come before the first evaluation.
  tex->Update(options.time, valid);

  PointShadeContext sc(options.box, options.time);
  StandardOutput standardOutput;
  TextBuffer out(standardOutput);
  if (!operands.empty()) {
    for (const Point3& p : points) WriteEvaluation(out, tex, sc, p);
  } else {
    PointStream stream(tex, sc, out, "standard input");
    EvaluateStandardInput(stream, out);
  }
  // Writes what is still buffered: all the operands' values not yet out, or the last line that
  // Finish evaluated after the final block.
  out.Flush();
  return 0;
}

}  // namespace texhost
