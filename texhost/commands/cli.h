// Command-line parsing shared by texhost's subcommands; the errors and the
// numbers they read are texhost's own (text/).
#ifndef TRIHUE_TEXHOST_CLI_H
#define TRIHUE_TEXHOST_CLI_H

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "text/errors.h"
#include "text/number_reading.h"

namespace texhost {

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

}  // namespace texhost

#endif
