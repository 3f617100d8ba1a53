// The host's number formatter against glibc's "%.*g", the output texhost has
// always printed on Linux, over a large sweep of floats; and the table that
// other platforms check against is what glibc prints today.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/number_text.h"
#include "support/number_sweep.h"
#include "support/number_table.h"

namespace {

TEST(NumberTextAgainstGlibc, MatchesPrintfOverTheSweep) {
  const std::vector<uint32_t> sweep = NumberSweep(size_t(1) << 20);
  size_t wrong = 0;
  for (uint32_t bits : sweep) {
    const float value = FloatFromBits(bits);
    for (int digits : kNumberTableDigits) {
      const std::string expected = PrintfNumber(value, digits), got = host::NumberText(value, digits);
      if (got != expected && ++wrong <= 20) {
        ADD_FAILURE() << std::hex << bits << std::dec << " with " << digits << " digits: printf " << expected
                      << ", NumberText " << got;
      }
    }
  }
  EXPECT_EQ(wrong, 0u) << "of " << sweep.size() << " values";
}

TEST(NumberTextAgainstGlibc, TheCommittedTableIsWhatGlibcPrints) {
  const std::string path = TRIHUE_SOURCE_DIR "/tests/fixtures/number_text.table";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream committed;
  committed << in.rdbuf();
  EXPECT_TRUE(committed.str() == WriteNumberTable(NumberSweep(kNumberTableRandomPatterns), PrintfNumber))
      << path << " differs from what glibc prints; write it again with write_number_table";
}

}  // namespace
