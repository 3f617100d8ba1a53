// Command-line parsing shared by texhost's subcommands.
#ifndef TRIHUE_TEXHOST_CLI_H
#define TRIHUE_TEXHOST_CLI_H

#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// A number as strtof reads it in the C locale (a sign, decimal or 0x
// hexadecimal digits, an exponent), subnormals included; false where the
// text is not all one finite float.
bool ReadFiniteFloat(std::string_view text, float& value);

// What stands in the way of reading "1,2.5,-3" as `count` numbers: the first
// component that is no finite number (blanks and tabs around each, and a
// carriage return at the end, are ignored), else the wrong number of them.
struct FloatsFault {
  bool badComponent = false;
  std::string_view component;  // the first that is no finite number
  size_t components = 0;       // how many the text has
  size_t expected = 0;
  bool Any() const { return badComponent || components != expected; }
};
// Fills the first `count` values; the fault is empty where there was none.
FloatsFault ScanFloats(std::string_view text, float* values, size_t count);
// The usage error for a fault, its message beginning with `what`.
[[noreturn]] void ThrowFloatsFault(const FloatsFault& fault, std::string_view text, const std::string& what);

// "1,2.5,-3" as exactly `count` finite numbers into `values`; `what()` names
// the argument in the error and is only called for one.
template <class What>
void ParseFloatsInto(std::string_view text, float* values, size_t count, const What& what) {
  const FloatsFault fault = ScanFloats(text, values, count);
  if (fault.Any()) ThrowFloatsFault(fault, text, what());
}

// The same as a vector; `what` names the argument in the error.
std::vector<float> ParseFloats(std::string_view text, size_t count, const std::string& what);
float ParseFloat(std::string_view text, const std::string& what);
long ParseInteger(const std::string& text, const std::string& what, long minimum, long maximum);

}  // namespace texhost

#endif
