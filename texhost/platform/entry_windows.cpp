// The arguments in Unicode (wmain, linked with -municode), handed on in
// UTF-8: through main's the C runtime would map them to the ANSI code page,
// turning Ω into O and 日本 into ??, and full-width digits into digits.
#include <cstdio>
#include <string>
#include <vector>

#include "files/windows_names.h"
#include "main.h"
#include "platform/console.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) {
    std::optional<std::string> argument = files::Utf8FromWide(argv[i]);
    if (!argument) {
      texhost::UseStandardStreamsAsBytes();
      std::fprintf(stderr, "texhost: error: argument %d is not valid Unicode: it has half of a surrogate pair\n", i);
      return 2;
    }
    arguments.push_back(std::move(*argument));
  }
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return texhost::Main(argc, pointers.data());
}
