// texhost: a host application for texture-map plug-ins.
#include <cstdio>
#include <cstring>

#include "commands/cli.h"
#include "commands/commands.h"
#include "platform/console.h"
#include "files/atomic_file.h"

namespace {

// Goes to stdout when help was asked for and to stderr after a mistake, which keeps usage text out
// of piped output.
void PrintUsage(FILE* out) {
  std::fputs("usage: texhost COMMAND [OPTIONS]\n\ncommands:\n", out);
  for (const texhost::Command& c : texhost::Commands()) std::fprintf(out, "  %-8s %s\n", c.name, c.summary);
  std::fputs("\n'texhost COMMAND --help' describes a command.\n", out);
}

}  // namespace

// Exit status 0 is for help, 2 for a wrong call and 1 for work that failed; otherwise the
// command's own result is returned.
int main(int argc, char** argv) {
  texhost::UseStandardStreamsAsBytes();
  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  const char* name = argv[1];
  if (!std::strcmp(name, "--help") || !std::strcmp(name, "-h") || !std::strcmp(name, "help")) {
    PrintUsage(stdout);
    return 0;
  }
  for (const texhost::Command& command : texhost::Commands()) {
    if (std::strcmp(command.name, name) != 0) continue;
    try {
      // The command sees only what follows its name; with nothing there, both pointers are equal
      // and the list is empty.
      return command.run(texhost::Args(argv + 2, argv + argc));
    } catch (const texhost::UsageError& e) {
      std::fprintf(stderr, "texhost %s: error: %s\n(see 'texhost %s --help')\n", name, e.what(), name);
      return 2;
    } catch (const texhost::CommandError& e) {
      std::fprintf(stderr, "texhost: error: %s\n", e.what());
      return 1;
    } catch (const files::WriteError& e) {
      // A WriteError is a failure of the work, so it is reported just like a CommandError.
      std::fprintf(stderr, "texhost: error: %s\n", e.what());
      return 1;
    }
  }
  std::fprintf(stderr, "texhost: error: unknown command '%s'\n", name);
  PrintUsage(stderr);
  return 2;
}
