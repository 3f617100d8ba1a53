// texhost tree: the animation tree of a Trihue texture, as the track view
// walks it.
#include <cstdio>
#include <string>

#include "commands/cli.h"
#include "commands/commands.h"
#include "text/input_excerpt.h"
#include "host/reference.h"
#include "host/trackview.h"
#include "plugin_host/plugin_session.h"
#include "plugin_host/texture_setup.h"

namespace texhost {
namespace {

// Prints a texture's animation tree as indented text. RunTree parses the options into a
// TextureOptions, loads the plugin, builds the texture and holds it while WalkTrackView calls back
// for each item to print. The root's class name is printed separately, before the walk.
const char kTreeHelp[] =
    "usage: texhost tree [--plugin PATH] [--color NAME=R,G,B]... [--map SLOT=KIND[:NAME=VALUE]...]...\n"
    "                    [--animate NAME=T:R,G,B]... [--coords offset=X,Y,Z:...] [--scene FILE]\n"
    "\n"
    "Creates a Trihue texture (or takes the first texture of --scene FILE), sets it\n"
    "up by the options below and prints its animation tree: first the texture's\n"
    "class name, then one line a sub-animation, each below its parent and indented\n"
    "two blanks a level deeper:\n"
    "\n"
    "  NUMBER NAME: CLASS\n"
    "\n"
    "where NUMBER is the sub-animation's number within its parent, NAME the name\n"
    "the parent gives it and CLASS the class name of its object, or (none) for an\n"
    "empty sub-map slot.\n"
    "\n";

const char kTreeTextureHelp[] = "\nTexture options:\n";

}  // namespace

int RunTree(const Args& args) {
  std::string pluginPath;
  TextureOptions texture;
  OptionParser parser;
  parser.AddOption("--plugin", [&](const std::string& v) { pluginPath = v; });
  texture.Register(parser);
  const std::optional<Args> parsed =
      parser.ParseOrPrintHelp(args, {kTreeHelp, kPluginOptionHelp, kTreeTextureHelp, TextureOptions::Help()});
  if (!parsed) return 0;
  const Args& operands = *parsed;
  // The command takes options only; the first stray operand is the one quoted.
  if (!operands.empty()) throw UsageError("unexpected operand '" + InputExcerpt(operands.front()) + "'");

  auto lib = LoadPlugin(pluginPath);
  // Declared after lib, so the holder is destroyed first, while the plugin handle is still there.
  host::RefHolder holder(BuildTexture(texture));
  TSTR rootClass;
  holder.Get()->GetClassName(rootClass);
  std::printf("%s\n", rootClass.data());
  host::WalkTrackView(holder.Get(), [](const host::TrackViewItem& item) {
    // Two blanks a level: an item of depth 2 is indented by four.
    const std::string indent(2 * size_t(item.depth), ' ');
    // A null anim is an empty slot, printed as (none) without using className; its line is still
    // printed, so the numbering shows no gap.
    std::printf("%s%d %s: %s\n", indent.c_str(), item.number, item.name.c_str(),
                item.anim ? item.className.c_str() : "(none)");
  });
  return 0;
}

}  // namespace texhost
