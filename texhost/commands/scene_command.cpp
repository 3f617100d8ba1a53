// texhost scene: writing a scene file with one Trihue texture, and showing
// what a scene file holds.
#include <cstdio>

#include "commands/cli.h"
#include "commands/commands.h"
#include "text/input_excerpt.h"
#include "commands/output_file.h"
#include "host/reference.h"
#include "plugin_host/plugin_session.h"
#include "scene/file.h"
#include "scene/printer.h"
#include "plugin_host/texture_setup.h"

namespace texhost {
namespace {

// Dispatches the scene subcommands: RunScene picks one by its first argument and hands the rest to
// it through RunSubcommand, which ties usage errors to that subcommand. Both subcommands parse
// their options and check for a single FILE before they load the plugin, so a mistyped command
// line fails before that work. "new" then builds a texture, puts it in a Scene and saves it, while
// "show" loads a scene and prints its description.
const char kSceneHelp[] =
    "usage: texhost scene new [--plugin PATH] [--name NAME] [texture options] FILE\n"
    "       texhost scene show [--plugin PATH] FILE\n"
    "\n"
    "  new    writes a scene file holding one Trihue texture\n"
    "  show   prints the objects of a scene file\n"
    "\n"
    "'texhost scene new --help' and 'texhost scene show --help' describe them.\n";

const char kNewHelp[] =
    "usage: texhost scene new [--plugin PATH] [--name NAME] [--color NAME=R,G,B]...\n"
    "                         [--map SLOT=KIND[:NAME=VALUE]...]... [--animate NAME=T:R,G,B]...\n"
    "                         [--coords offset=X,Y,Z:...] [--scene FILE] FILE\n"
    "\n"
    "Writes scene FILE with one texture in the slot NAME (default \"Map #1\"), which\n"
    "is also the texture's name: a new Trihue texture, or the first texture of\n"
    "--scene FILE, set up by the options below. FILE is replaced atomically: a\n"
    "failed save leaves it as it was.\n"
    "\n"
    "  --name NAME          the name of the texture and of its slot\n";

// Heading printed between the plugin option's help and the texture options' help, so it opens with
// a blank line.
const char kNewTextureHelp[] = "\nTexture options:\n";

const char kShowHelp[] =
    "usage: texhost scene show [--plugin PATH] FILE\n"
    "\n"
    "Loads scene FILE and prints its slots and then each object once, numbered in\n"
    "breadth-first order from the slots:\n"
    "\n"
    "  slot \"NAME\": object N\n"
    "  object N: CLASS \"NAME\"\n"
    "    reference R \"SUB-ANIMATION\": object M | none\n"
    "    parameter P \"NAME\" TYPE: VALUE AT TIME 0\n"
    "      key T: VALUE AT T\n"
    "\n"
    "Names are quoted, with \\\", \\\\ and \\xHH escapes; values are printed as %.9g.\n"
    "\n";

// Also refuses an empty list, so operands[0] exists on return. Two files after "show" give "scene
// show takes one FILE, 2 given".
std::string OneFile(const Args& operands, const char* command) {
  if (operands.size() != 1) {
    throw UsageError(std::string("scene ") + command + " takes one FILE, " + std::to_string(operands.size()) +
                     " given");
  }
  return operands[0];
}

int RunSceneNew(const Args& args) {
  std::string pluginPath;
  std::string name = "Map #1";
  TextureOptions texture;
  OptionParser parser;
  // The handlers store into these locals by reference while the parser runs, so pluginPath and
  // name hold their final values only after the parse below.
  parser.AddOption("--plugin", [&](const std::string& v) { pluginPath = v; });
  parser.AddOption("--name", [&](const std::string& v) { name = v; });
  texture.Register(parser);
  const std::optional<Args> parsed =
      parser.ParseOrPrintHelp(args, {kNewHelp, kPluginOptionHelp, kNewTextureHelp, TextureOptions::Help()});
  // No value means that help was printed, which counts as success.
  if (!parsed) return 0;
  const Args& operands = *parsed;
  const std::string path = OneFile(operands, "new");
  // Comes before the plugin is loaded and the texture built, so that an unusable path is reported
  // before that work is done.
  CheckOutputFile("scene new " + path, path, OutputKind{"scene file", "scene.txs"});

  // Declared before the scene, and so destroyed after it: the plugin handle outlives the objects
  // made while it is held.
  auto lib = LoadPlugin(pluginPath);
  Scene scene;
  Texmap* tex = BuildTexture(texture);
  scene.Add(name, tex);
  // Set after BuildTexture, so that a texture taken from --scene FILE also gets the slot's name in
  // place of its own.
  tex->SetName(TSTR(name));
  SaveScene(scene, path);
  return 0;
}

int RunSceneShow(const Args& args) {
  std::string pluginPath;
  OptionParser parser;
  parser.AddOption("--plugin", [&](const std::string& v) { pluginPath = v; });
  const std::optional<Args> parsed = parser.ParseOrPrintHelp(args, {kShowHelp, kPluginOptionHelp});
  if (!parsed) return 0;
  const Args& operands = *parsed;
  const std::string path = OneFile(operands, "show");

  auto lib = LoadPlugin(pluginPath);
  // The loaded scene is a temporary that ends with this statement, before lib does; only the text
  // is kept for printing.
  const std::string text = DescribeScene(*LoadScene(path));
  std::fputs(text.c_str(), stdout);
  return 0;
}

// A usage error of a subcommand points to the subcommand's help.
int RunSubcommand(int (*run)(const Args&), const Args& args, const char* name) {
  try {
    return run(args);
  } catch (const UsageError& e) {
    // Only usage errors are rethrown with the subcommand's name, such as "scene new"; other
    // exceptions pass through unchanged.
    throw UsageError(e.what(), std::string("scene ") + name);
  }
}

}  // namespace

int RunScene(const Args& args) {
  if (args.empty()) throw UsageError("scene needs a subcommand: new or show");
  const std::string& sub = args[0];
  // The check for empty arguments above makes begin() + 1 valid; with the subcommand alone, rest
  // is empty.
  const Args rest(args.begin() + 1, args.end());
  if (sub == "new") return RunSubcommand(RunSceneNew, rest, "new");
  if (sub == "show") return RunSubcommand(RunSceneShow, rest, "show");
  // Reached only when help is the first argument; "scene new --help" goes to the parser of "new".
  if (sub == "--help" || sub == "-h") {
    std::fputs(kSceneHelp, stdout);
    return 0;
  }
  throw UsageError("unknown scene subcommand '" + InputExcerpt(sub) + "' (new or show)");
}

}  // namespace texhost
