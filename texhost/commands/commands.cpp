/*
 * Holds the table of subcommands, each with its name, a one-line description and what runs it, and
 * the help text of the plug-in option.
 */
#include "commands/commands.h"

namespace texhost {

const char kPluginOptionHelp[] =
    "  --plugin PATH        load this plug-in library instead of the TRIHUE.DLT beside\n"
    "                       texhost\n";

const std::vector<Command>& Commands() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<Command> commands = {
      {"info", "describe the plug-in library and its classes", RunInfo},
      {"eval", "evaluate a Trihue texture at points", RunEval},
      {"tree", "print the animation tree of a Trihue texture", RunTree},
      {"edit", "edit a Trihue texture in the material editor", RunEdit},
      {"scene", "write a scene file, or show what one holds", RunScene},
      {"render", "render a Trihue texture on sample objects into a PNG file", RunRender},
  };
  return commands;
}

}  // namespace texhost
