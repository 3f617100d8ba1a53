// texhost: a host application for texture-map plug-ins.
#include "main.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "commands/cli.h"
#include "commands/commands.h"
#include "text/input_excerpt.h"
#include "commands/standard_output.h"
#include "text/value_text.h"
#include "platform/console.h"

namespace {

void PrintUsage(FILE* out) {
  std::fputs("usage: texhost COMMAND [OPTIONS]\n\ncommands:\n", out);
  for (const texhost::Command& c : texhost::Commands()) std::fprintf(out, "  %-8s %s\n", c.name, c.summary);
  std::fputs("\n'texhost COMMAND --help' describes a command, 'texhost --version' prints the\nversion of texhost.\n", out);
}

// A message with each control character as \xHH: a message may name a file
// whole, and no name may end its line or act on the terminal. It allocates
// nothing, so that it can report that memory ran out.
void PutMessage(const char* message) {
  for (const char* c = message; *c; ++c) {
    if (texhost::IsControlByte(*c)) {
      std::fprintf(stderr, "\\x%02X", unsigned(static_cast<unsigned char>(*c)));
    } else {
      std::fputc(*c, stderr);
    }
  }
}

int Fail(const char* message) {
  std::fputs("texhost: error: ", stderr);
  PutMessage(message);
  std::fputc('\n', stderr);
  return 1;
}

// The command's status; every error it raises is reported here, the
// system's own (no memory, no thread) included, so that none ends the
// program without a word.
int RunCommand(const texhost::Command& command, int argc, char** argv) {
  const char* name = command.name;
  try {
    return command.run(texhost::Args(argv + 2, argv + argc));
  } catch (const texhost::UsageError& e) {
    std::fprintf(stderr, "texhost %s: error: ", name);
    PutMessage(e.what());
    std::fprintf(stderr, "\n(see 'texhost %s --help')\n", e.helpCommand.empty() ? name : e.helpCommand.c_str());
    return 2;
  } catch (const std::bad_alloc&) {
    return Fail("out of memory");
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

int Run(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  const char* name = argv[1];
  if (!std::strcmp(name, "--help") || !std::strcmp(name, "-h") || !std::strcmp(name, "help")) {
    PrintUsage(stdout);
    return 0;
  }
  if (!std::strcmp(name, "--version")) {
    std::printf("texhost %s\n", TRIHUE_VERSION);
    return 0;
  }
  for (const texhost::Command& command : texhost::Commands()) {
    if (std::strcmp(command.name, name) == 0) return RunCommand(command, argc, argv);
  }
  std::fprintf(stderr, "texhost: error: unknown command '%s'\n", texhost::InputExcerpt(name).c_str());
  PrintUsage(stderr);
  return 2;
}

}  // namespace

// Output that never reached standard output fails a run that would have
// succeeded; a run that failed has said why already.
int texhost::Main(int argc, char** argv) {
  texhost::UseStandardStreamsAsBytes();
  const int status = Run(argc, argv);
  if (status != 0) return status;
  try {
    texhost::CheckStandardOutput();
  } catch (const texhost::CommandError& e) {
    return Fail(e.what());
  }
  return 0;
}
