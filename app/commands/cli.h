// Command-line parsing shared by texhost's subcommands.
#ifndef TRIHUE_APP_CLI_H
#define TRIHUE_APP_CLI_H

#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace texhost {

// A mistake in how the command was called: printed with a pointer to --help,
// exit status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A failure of the work itself: exit status 1.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The options of one subcommand. "--name value", "--name=value", "--" ends
// the options, and anything else (a value that begins with a minus sign
// included) is an operand.
class OptionParser {
 public:
  using Handler = std::function<void(const std::string& value)>;
  using Flag = std::function<void()>;

  void AddOption(const std::string& name, Handler handler);
  void AddFlag(const std::string& name, Flag handler);
  // Parses the arguments and returns the operands; --help and -h set `help`.
  std::vector<std::string> Parse(const std::vector<std::string>& args, bool& help) const;
  // Parses the arguments and returns the operands; on --help or -h prints
  // the help texts in order instead and returns nothing.
  std::optional<std::vector<std::string>> ParseOrPrintHelp(const std::vector<std::string>& args,
                                                           std::initializer_list<const char*> help) const;

 private:
  struct Option {
    std::string name;
    Handler handler;  // null for a flag
    Flag flag;
  };
  const Option* Find(const std::string& name) const;
  std::vector<Option> options_;
};

// "1,2.5,-3" as exactly `count` finite numbers; `what` names the argument in
// the error.
std::vector<float> ParseFloats(const std::string& text, size_t count, const std::string& what);
float ParseFloat(const std::string& text, const std::string& what);
long ParseInteger(const std::string& text, const std::string& what, long minimum, long maximum);

}  // namespace texhost

#endif
