#include "commands/picture_names.h"

#include <cctype>
#include <cstdio>

#include "commands/cli.h"
#include "files/file_system.h"

namespace texhost {
namespace {

// Where the name's extension begins in it, or npos for none: at the last
// dot, unless only dots come before it.
size_t ExtensionStart(const std::string& name) {
  const size_t firstNotDot = name.find_first_not_of('.');
  const size_t dot = name.rfind('.');
  return firstNotDot != std::string::npos && dot != std::string::npos && dot > firstNotDot ? dot : std::string::npos;
}

bool IsPngExtension(const std::string& extension) {
  static const char kPng[] = ".png";
  if (extension.size() != sizeof kPng - 1) return false;
  for (size_t i = 0; i < extension.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(extension[i])) != kPng[i]) return false;
  }
  return true;
}

}  // namespace

// A path that names no file is left as it is, for the writer to refuse.
std::string FramePath(const std::string& output, long frame) {
  const std::string name = files::SplitPath(output).name;
  if (name.empty()) return output;
  const size_t extension = ExtensionStart(name);
  const size_t stemEnd = output.size() - name.size() + (extension == std::string::npos ? name.size() : extension);
  char number[16];
  std::snprintf(number, sizeof number, "_%04ld", frame);
  return output.substr(0, stemEnd) + number + (extension == std::string::npos ? ".png" : output.substr(stemEnd));
}

void RefuseOtherThanPng(const std::string& what, const std::string& path) {
  const std::string name = files::SplitPath(path).name;
  const size_t extension = ExtensionStart(name);
  if (extension == std::string::npos || IsPngExtension(name.substr(extension))) return;
  throw UsageError(what + ": the picture is a PNG file; give a name that ends in .png");
}

}  // namespace texhost
