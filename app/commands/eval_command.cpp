// texhost eval: a Trihue texture evaluated at points.
#include <cstdio>
#include <iostream>

#include "commands/cli.h"
#include "commands/commands.h"
#include "host/reference.h"
#include "plugin_host/plugin_session.h"
#include "plugin_host/point_shade_context.h"
#include "plugin_host/texture_setup.h"
#include "commands/value_text.h"

namespace texhost {
namespace {

// The text ends in a heading because RunEval prints TextureOptions::Help() right after it.
const char kEvalHelp[] =
    "usage: texhost eval [--plugin PATH] [--box X0,Y0,Z0,X1,Y1,Z1] [--color NAME=R,G,B]...\n"
    "                    [--map SLOT=KIND[:NAME=VALUE]...]... [--animate NAME=T:R,G,B]...\n"
    "                    [--scene FILE] [--time T] [POINT...]\n"
    "\n"
    "Creates a Trihue texture (or takes the first texture of --scene FILE), sets it\n"
    "up by the options below, updates it for time T (ticks, default 0) and\n"
    "evaluates it at each object-space POINT X,Y,Z, or at one point a line from\n"
    "standard input when no POINT is given. The object's box defaults to\n"
    "-10,-10,-10,10,10,10.\n"
    "\n"
    "Prints one line a point: the red, green, blue and alpha of the colour, then the\n"
    "mono value, separated by single blanks, each as %.9g (zero as 0).\n"
    "\n"
    "Texture options:\n";

// Filled in by the option callbacks while the arguments are parsed; an option that is not given
// leaves its default here.
struct EvalOptions {
  std::string pluginPath;
  Box3 box{Point3(-10, -10, -10), Point3(10, 10, 10)};
  TextureOptions texture;
  TimeValue time = 0;
};

// The whole text goes into the error's subject, so "1,x,3" is reported as "point 1,x,3: 'x' is not
// a finite number".
Point3 ParsePoint(const std::string& text) {
  const std::vector<float> v = ParseFloats(text, 3, "point " + text);
  return Point3(v[0], v[1], v[2]);
}

// The point is set first because both evaluations read it from the shared context.
void PrintEvaluation(Texmap* tex, PointShadeContext& sc, const Point3& p) {
  sc.SetPoint(p);
  const AColor c = tex->EvalColor(sc);
  const float mono = tex->EvalMono(sc);
  const std::string line = ValueText(c.r) + " " + ValueText(c.g) + " " + ValueText(c.b) + " " + ValueText(c.a) +
                           " " + ValueText(mono) + "\n";
  std::fputs(line.c_str(), stdout);
}

}  // namespace

// All options and POINT operands are read before the plug-in is loaded, so --help and usage errors
// end the command without touching it. Failures leave as exceptions, which main turns into exit
// statuses.
int RunEval(const Args& args) {
  EvalOptions options;
  OptionParser parser;
  parser.AddOption("--plugin", [&](const std::string& v) { options.pluginPath = v; });
  parser.AddOption("--box", [&](const std::string& v) {
    const std::vector<float> b = ParseFloats(v, 6, "--box " + v);
    options.box = Box3(Point3(b[0], b[1], b[2]), Point3(b[3], b[4], b[5]));
  });
  options.texture.Register(parser);
  parser.AddOption("--time", [&](const std::string& v) {
    // The range leaves out kTimeNegInfinity itself but takes in kTimePosInfinity.
    options.time = TimeValue(ParseInteger(v, "--time " + v, kTimeNegInfinity + 1L, kTimePosInfinity));
  });
  const std::optional<Args> parsed = parser.ParseOrPrintHelp(args, {kEvalHelp, TextureOptions::Help()});
  if (!parsed) return 0;
  const Args& operands = *parsed;
  std::vector<Point3> points;
  for (const std::string& operand : operands) points.push_back(ParsePoint(operand));

  // Declared before holder and therefore destroyed after it: the texture is let go while lib still
  // exists, on every way out.
  auto lib = LoadPlugin(options.pluginPath);
  host::RefHolder holder(BuildTexture(options.texture));
  auto* tex = static_cast<Texmap*>(holder.Get());
  Interval valid = kForeverInterval;
  // Update must come before the first evaluation. One call is enough, as every point is evaluated
  // at the same time.
  tex->Update(options.time, valid);

  PointShadeContext sc(options.box, options.time);
  if (!operands.empty()) {
    for (const Point3& p : points) PrintEvaluation(tex, sc, p);
    return 0;
  }
  std::string line;
  long lineNumber = 0;
  while (std::getline(std::cin, line)) {
    ++lineNumber;
    // Blank lines are skipped but counted, so the number in an error matches the line in the
    // input.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    Point3 p;
    try {
      p = ParsePoint(line);
    } catch (const UsageError& e) {
      // A bad input line is not a mistake in how the command was called, so the error changes
      // type: exit status 1 instead of 2. Results for the lines before it have already been
      // printed.
      throw CommandError("standard input line " + std::to_string(lineNumber) + ": " + e.what());
    }
    PrintEvaluation(tex, sc, p);
  }
  return 0;
}

}  // namespace texhost
