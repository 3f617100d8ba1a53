/*
 * Turns float bit patterns into a text table and back, and tests a formatter against it. Writer
 * and reader share one layout of three fields split by blanks, so a change to one needs the same
 * change in the other.
 */
#include "support/number_table.h"

#include <cstdio>
#include <sstream>

#include "support/number_sweep.h"

std::string WriteNumberTable(const std::vector<uint32_t>& values, const NumberFormatter& format) {
  std::string table;
  char bits[16];
  for (uint32_t v : values) {
    std::snprintf(bits, sizeof bits, "%08X", unsigned(v));
    for (int digits : kNumberTableDigits) {
      table += std::string(bits) + " " + std::to_string(digits) + " " + format(FloatFromBits(v), digits) + "\n";
    }
  }
  return table;
}

std::vector<NumberTableEntry> ReadNumberTable(std::istream& in) {
  std::vector<NumberTableEntry> entries;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    NumberTableEntry e{0, 0, {}};
    // std::dec undoes std::hex, which would otherwise apply to the digit count too. A rejected
    // line is kept whole as the text.
    if (!(fields >> std::hex >> e.bits >> std::dec >> e.digits >> e.text) || e.digits <= 0) e = {0, 0, line};
    entries.push_back(e);
  }
  return entries;
}

std::vector<NumberTableEntry> Mismatches(const std::vector<NumberTableEntry>& table, const NumberFormatter& format) {
  std::vector<NumberTableEntry> wrong;
  for (const NumberTableEntry& e : table) {
    // The digits test comes first, so a rejected line counts as wrong without a call to format.
    if (e.digits <= 0 || format(FloatFromBits(e.bits), e.digits) != e.text) wrong.push_back(e);
  }
  return wrong;
}

std::string PrintfNumber(float value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, double(value));
  return text;
}
