// texhost's subcommands.
#ifndef TRIHUE_TEXHOST_COMMANDS_H
#define TRIHUE_TEXHOST_COMMANDS_H

#include <string>
#include <vector>

namespace texhost {

using Args = std::vector<std::string>;

struct Command {
  const char* name;
  const char* summary;
  int (*run)(const Args& args);
};

// The help line of --plugin, in the column of the texture options' help.
extern const char kPluginOptionHelp[];

// Every subcommand, in the order `texhost --help` lists them.
const std::vector<Command>& Commands();

int RunInfo(const Args& args);
int RunEval(const Args& args);
int RunTree(const Args& args);
int RunEdit(const Args& args);
int RunScene(const Args& args);
int RunRender(const Args& args);

}  // namespace texhost

#endif
