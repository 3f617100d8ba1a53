// texhost info: the library's description, version and classes.
#include <cstdio>
#include <string>

#include "commands/cli.h"
#include "commands/commands.h"
#include "text/input_excerpt.h"
#include "plugin_host/plugin_session.h"

namespace texhost {
namespace {

const char kInfoHelp[] =
    "usage: texhost info [--plugin PATH]\n"
    "\n"
    "Loads the plug-in library (by default the TRIHUE.DLT beside texhost) and prints\n"
    "its description, its version word and one line for each class it offers:\n"
    "  class NAME id 0xAAAAAAAA,0xBBBBBBBB superclass 0xS category CATEGORY public yes|no\n"
    "\n"
    "  --plugin PATH   load this plug-in library instead of the TRIHUE.DLT beside texhost\n";

}  // namespace

// The library is loaded only after the arguments are accepted, so neither --help nor a stray
// operand gets as far as loading it.
int RunInfo(const Args& args) {
  std::string pluginPath;
  OptionParser parser;
  parser.AddOption("--plugin", [&](const std::string& v) { pluginPath = v; });
  const std::optional<Args> parsed = parser.ParseOrPrintHelp(args, {kInfoHelp});
  if (!parsed) return 0;
  const Args& operands = *parsed;
  if (!operands.empty()) throw UsageError("info takes no operands, got '" + InputExcerpt(operands.front()) + "'");

  // The descriptions printed below come from this library, so lib has to stay alive until the loop
  // is done.
  auto lib = LoadPlugin(pluginPath);
  std::printf("%s\n", lib->Description().c_str());
  std::printf("version 0x%08X\n", unsigned(lib->Version()));
  for (int i = 0; i < lib->NumClasses(); ++i) {
    ClassDesc* desc = lib->Class(i);
    // An index without a description prints no line, so there may be fewer class lines than
    // NumClasses says.
    if (!desc) continue;
    const Class_ID id = desc->ClassID();
    const TCHAR* nameText = desc->ClassName();
    // Copied before Category is called below, and a null name becomes empty text.
    const std::string name = nameText ? nameText : "";  // the library's buffer lasts one call
    const TCHAR* category = desc->Category();
    // The id is printed as its two parts, eight hex digits each; a null category becomes empty,
    // since %s must not be given a null pointer.
    std::printf("class %s id 0x%08X,0x%08X superclass 0x%X category %s public %s\n", name.c_str(),
                unsigned(id.PartA()), unsigned(id.PartB()), unsigned(desc->SuperClassID()),
                category ? category : "", desc->IsPublic() ? "yes" : "no");
  }
  return 0;
}

}  // namespace texhost
