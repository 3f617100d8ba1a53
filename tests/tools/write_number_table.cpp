// Writes the table of numbers and their text that glibc's "%.*g" prints, for
// checking the host's formatter on platforms without glibc:
//
//   write_number_table > tests/fixtures/number_text.table
//   write_number_table 1000000 > big.table    (more random patterns)
#include <cstdio>
#include <cstdlib>

#include "support/number_sweep.h"
#include "support/number_table.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: write_number_table [RANDOM-PATTERNS]\n");
    return 2;
  }
  const size_t randomPatterns = argc == 2 ? std::strtoul(argv[1], nullptr, 10) : kNumberTableRandomPatterns;
  const std::string table = WriteNumberTable(NumberSweep(randomPatterns), PrintfNumber);
  return std::fwrite(table.data(), 1, table.size(), stdout) == table.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
