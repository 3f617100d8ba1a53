// The host's number formatters: cases where C libraries disagree, then a
// table that glibc's "%.*g" wrote (on Linux host_number_text_glibc_test checks
// the same directly; elsewhere the table is the check).
#include <gtest/gtest.h>

#include <fstream>

#include "support/host_number_formatters.h"
#include "support/number_sweep.h"
#include "support/number_table.h"

namespace {

TEST(NumberText, PrintsAsGlibcWhereCLibrariesDiffer) {
  const struct {
    uint32_t bits;
    int digits;
    const char* text;
  } cases[] = {
      {0xFFC00000, 9, "-nan"},  // MinGW's printf drops the sign
      {0x7FC00000, 9, "nan"},   // the Windows C library prints 1.#QNAN
      {0xFF800000, 9, "-inf"},
      {0x60AD78EC, 6, "1e+20"},           // the Windows C library prints three exponent digits
      {0x00000001, 9, "1.40129846e-45"},  // the smallest denormal
      {0x80000000, 9, "-0"},
      {0x3DCCCCCD, 9, "0.100000001"},  // 0.1f, exactly 0.100000001490116...
      {0x3DCE0000, 9, "0.100585938"},  // 103/1024 = 0.1005859375: a tie, to the even digit 8
      {0x3DD20000, 9, "0.102539062"},  // 105/1024 = 0.1025390625: a tie, to the even digit 2
      {0x4996B428, 6, "1.23456e+06"},  // 1234565: a tie, to the even digit 6
      {0x4996B478, 6, "1.23458e+06"},  // 1234575: a tie, to the even digit 8
      {0x47C35000, 6, "100000"},
      {0x49742400, 6, "1e+06"},
      {0x38D1B717, 9, "9.99999975e-05"},  // 0.0001f: scientific below 1e-4
  };
  for (const NamedNumberFormatter& formatter : kHostNumberFormatters) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(formatter.name) + ": " + c.text);
      EXPECT_EQ(formatter.format(FloatFromBits(c.bits), c.digits), c.text);
    }
  }
}

TEST(NumberText, MatchesTheTableThatGlibcWrote) {
  const std::string path = TRIHUE_SOURCE_DIR "/tests/fixtures/number_text.table";
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const std::vector<NumberTableEntry> table = ReadNumberTable(in);
  ASSERT_GT(table.size(), 10000u);
  for (const NamedNumberFormatter& formatter : kHostNumberFormatters) {
    const std::vector<NumberTableEntry> wrong = Mismatches(table, formatter.format);
    for (size_t i = 0; i < wrong.size() && i < 20; ++i) {
      ADD_FAILURE() << formatter.name << ": " << std::hex << wrong[i].bits << std::dec << " with " << wrong[i].digits
                    << " digits: expected " << wrong[i].text << ", got "
                    << formatter.format(FloatFromBits(wrong[i].bits), wrong[i].digits);
    }
    EXPECT_EQ(wrong.size(), 0u) << formatter.name << ": of " << table.size();
  }
}

// On every platform: WriteFloatText's own way gives what to_chars gives (which
// the table checks), over the sweep that glibc checks on Linux.
TEST(NumberText, WrittenFloatTextAgreesInAndAroundFixedNotation) {
  size_t wrong = 0;
  const std::vector<uint32_t> sweep = FixedNotationSweep(size_t(3) << 20);
  for (uint32_t bits : sweep) {
    for (int digits : kNumberTableDigits) {
      const std::string expected = HostNumberText(FloatFromBits(bits), digits);
      const std::string got = HostWrittenFloatText(FloatFromBits(bits), digits);
      if (got != expected && ++wrong <= 20) {
        ADD_FAILURE() << std::hex << bits << std::dec << " with " << digits << " digits: NumberText " << expected
                      << ", WriteFloatText " << got;
      }
    }
  }
  EXPECT_EQ(wrong, 0u) << "of " << sweep.size() << " values";
}

}  // namespace
