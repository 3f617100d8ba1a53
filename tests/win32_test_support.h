// Helpers shared by the libwin32 tests: the compiled resources of the plug-in
// and the libraries that carry them (from each resource compiler the build
// found), reading files, and the writers of support/resource_writers.h.
#ifndef TRIHUE_TESTS_WIN32_TEST_SUPPORT_H
#define TRIHUE_TESTS_WIN32_TEST_SUPPORT_H

#include <windows.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "support/resource_writers.h"

namespace win32_test {

inline Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct CompiledResources {
  std::string compiler;
  std::string path;
};

inline std::ostream& operator<<(std::ostream& out, const CompiledResources& res) { return out << res.compiler; }

// trihue.rc as compiled by the build's resource compiler and, when the build
// found it as well, by windres.
inline std::vector<CompiledResources> CompiledTrihueResources() {
  std::vector<CompiledResources> all = {{"build_compiler", TRIHUE_RES_PATH}};
#ifdef TRIHUE_WINDRES_RES_PATH
  all.push_back({"windres", TRIHUE_WINDRES_RES_PATH});
#endif
  return all;
}

// Libraries that carry trihue.rc as the build's resource compiler compiled it
// and, when the build found it as well, as windres did.
inline std::vector<CompiledResources> TrihueResourceLibraries() {
  std::vector<CompiledResources> all = {{"build_compiler", WIN32_FIXTURE_WITH_RESOURCES}};
#ifdef WIN32_FIXTURE_WITH_WINDRES_RESOURCES
  all.push_back({"windres", WIN32_FIXTURE_WITH_WINDRES_RESOURCES});
#endif
  return all;
}

}  // namespace win32_test

#endif
