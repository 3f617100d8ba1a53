// The host's number formatters against glibc's "%.*g", the output texhost has
// always printed on Linux, over large sweeps of floats; and the table that
// other platforms check against is what glibc prints today.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "support/host_number_formatters.h"
#include "support/number_sweep.h"
#include "support/number_table.h"

namespace {

void ExpectPrintfText(const std::vector<uint32_t>& sweep) {
  size_t wrong[std::size(kHostNumberFormatters)] = {};
  for (uint32_t bits : sweep) {
    const float value = FloatFromBits(bits);
    for (int digits : kNumberTableDigits) {
      const std::string expected = PrintfNumber(value, digits);
      for (size_t f = 0; f < std::size(kHostNumberFormatters); ++f) {
        const std::string got = kHostNumberFormatters[f].format(value, digits);
        if (got != expected && ++wrong[f] <= 20) {
          ADD_FAILURE() << std::hex << bits << std::dec << " with " << digits << " digits: printf " << expected
                        << ", " << kHostNumberFormatters[f].name << " " << got;
        }
      }
    }
  }
  for (size_t f = 0; f < std::size(kHostNumberFormatters); ++f) {
    EXPECT_EQ(wrong[f], 0u) << kHostNumberFormatters[f].name << ": of " << sweep.size() << " values";
  }
}

TEST(NumberTextAgainstGlibc, MatchesPrintfOverTheSweep) { ExpectPrintfText(NumberSweep(size_t(1) << 20)); }

// Where WriteFloatText takes its own way: a few million values.
TEST(NumberTextAgainstGlibc, MatchesPrintfInAndAroundFixedNotation) {
  ExpectPrintfText(FixedNotationSweep(size_t(3) << 20));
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
