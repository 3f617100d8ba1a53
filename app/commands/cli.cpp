/*
 * Turns a subcommand's argument list into callback calls and operands, and argument text into
 * checked numbers. Options are registered first; Parse then walks the arguments once, looks each
 * name up and runs its callback on the spot, so callbacks run in command-line order and those
 * before a mistake have already run when it throws. The number readers throw the same UsageError
 * as the parser, so a callback can use them directly.
 */
#include "commands/cli.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace texhost {

void OptionParser::AddOption(const std::string& name, Handler handler) {
  // The handler must not be empty: Parse tells a flag by its null handler, would then call the
  // null flag, and std::function throws on that.
  options_.push_back(Option{name, std::move(handler), nullptr});
}

void OptionParser::AddFlag(const std::string& name, Flag handler) {
  options_.push_back(Option{name, nullptr, std::move(handler)});
}

const OptionParser::Option* OptionParser::Find(const std::string& name) const {
  // The first match wins, so a name registered twice keeps its first entry. The pointer returned
  // lasts only until another option is added.
  for (const Option& option : options_) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

std::vector<std::string> OptionParser::Parse(const std::vector<std::string>& args, bool& help) const {
  std::vector<std::string> operands;
  help = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      operands.insert(operands.end(), args.begin() + long(i) + 1, args.end());
      break;
    }
    // Help does not end the walk: later callbacks still run, and an unknown option after --help
    // still throws.
    if (arg == "--help" || arg == "-h") {
      help = true;
      continue;
    }
    if (arg.rfind("--", 0) != 0) {
      operands.push_back(arg);
      continue;
    }
    // Only the first '=' splits: "--map=0=noise" gives the name "--map" and the value "0=noise".
    // Without one, substr takes the whole argument.
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const Option* option = Find(name);
    if (!option) throw UsageError("unknown option " + name);
    if (!option->handler) {
      if (equals != std::string::npos) throw UsageError(name + " takes no value");
      option->flag();
      continue;
    }
    if (equals != std::string::npos) {
      option->handler(arg.substr(equals + 1));
    } else if (i + 1 < args.size()) {
      // The next argument is the value whatever it looks like, so "--time -5" works, and "--time
      // --help" passes "--help" to the handler.
      option->handler(args[++i]);
    } else {
      throw UsageError(name + " needs a value");
    }
  }
  return operands;
}

std::optional<std::vector<std::string>> OptionParser::ParseOrPrintHelp(
    const std::vector<std::string>& args, std::initializer_list<const char*> help) const {
  bool helpAsked = false;
  std::vector<std::string> operands = Parse(args, helpAsked);
  if (!helpAsked) return operands;
  for (const char* text : help) std::fputs(text, stdout);
  return std::nullopt;
}

float ParseFloat(const std::string& text, const std::string& what) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const float value = std::strtof(begin, &end);
  // strtof stops at the first character it cannot use, so the end must be reached: "1.5x" fails.
  // An empty text would pass that test, hence its own. "inf" and "nan" are read without error and
  // fall to isfinite.
  if (text.empty() || end != begin + text.size() || errno == ERANGE || !std::isfinite(value)) {
    throw UsageError(what + ": '" + text + "' is not a finite number");
  }
  return value;
}

std::vector<float> ParseFloats(const std::string& text, size_t count, const std::string& what) {
  std::vector<float> values;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const size_t first = part.find_first_not_of(" \t");
    // The carriage return is trimmed only at the end, where a CRLF line leaves it. An empty part,
    // as in "1,,2", reaches ParseFloat and is refused there.
    const size_t last = part.find_last_not_of(" \t\r");
    part = first == std::string::npos ? std::string() : part.substr(first, last - first + 1);
    values.push_back(ParseFloat(part, what));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (values.size() != count) {
    throw UsageError(what + ": '" + text + "' has " + std::to_string(values.size()) +
                     " component(s), " + std::to_string(count) + " expected");
  }
  return values;
}

// Both bounds are allowed values. The base is fixed at 10, so "010" is ten and "0x10" is refused.
long ParseInteger(const std::string& text, const std::string& what, long minimum, long maximum) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(begin, &end, 10);
  if (text.empty() || end != begin + text.size() || errno == ERANGE) {
    throw UsageError(what + ": '" + text + "' is not a whole number");
  }
  if (value < minimum || value > maximum) {
    throw UsageError(what + ": " + text + " is outside " + std::to_string(minimum) + ".." +
                     std::to_string(maximum));
  }
  return value;
}

}  // namespace texhost
