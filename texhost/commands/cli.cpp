/*
 * Walks a subcommand's arguments once, left to right, hands option values to the handlers
 * registered for them and collects the rest as operands. Registration has to come before parsing,
 * since an unregistered name throws UsageError. Handlers run as their options are met, so those
 * before a faulty argument have already taken effect.
 */
#include "commands/cli.h"

#include <cstdio>

#include "text/input_excerpt.h"

namespace texhost {

void OptionParser::AddOption(const std::string& name, Handler handler) {
  options_.push_back(Option{name, std::move(handler), nullptr});
}

void OptionParser::AddFlag(const std::string& name, Flag handler) {
  options_.push_back(Option{name, nullptr, std::move(handler)});
}

const OptionParser::Option* OptionParser::Find(const std::string& name) const {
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
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a bad option after --help still throws.
      help = true;
      continue;
    }
    if (arg.rfind("--", 0) != 0) {
      operands.push_back(arg);
      continue;
    }
    const size_t equals = arg.find('=');
    // Without an equals sign, equals is npos and substr takes the whole argument; "--a=b=c" gives
    // the name "--a" and the value "b=c".
    const std::string name = arg.substr(0, equals);
    const Option* option = Find(name);
    if (!option) throw UsageError("unknown option " + InputExcerpt(name));
    if (!option->handler) {
      if (equals != std::string::npos) throw UsageError(name + " takes no value");
      option->flag();
      continue;
    }
    if (equals != std::string::npos) {
      option->handler(arg.substr(equals + 1));
    } else if (i + 1 < args.size()) {
      // The next argument is taken as it stands, even if it is "--" or "--help".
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

}  // namespace texhost
