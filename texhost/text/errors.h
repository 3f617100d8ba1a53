// The two kinds of failure that texhost reports, from a command's options to
// the editor's script lines.
#ifndef TRIHUE_TEXHOST_TEXT_ERRORS_H
#define TRIHUE_TEXHOST_TEXT_ERRORS_H

#include <stdexcept>
#include <string>
#include <utility>

namespace texhost {

// A mistake in how the command was called: printed with a pointer to --help,
// exit status 2. The help pointed to is the command's own, or that of
// `helpCommand` ("scene show"), a subcommand's.
struct UsageError : std::runtime_error {
  explicit UsageError(const std::string& what, std::string helpCommand = {})
      : std::runtime_error(what), helpCommand(std::move(helpCommand)) {}
  std::string helpCommand;
};

// A failure of the work itself: exit status 1.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace texhost

#endif
