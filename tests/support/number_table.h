// A table of numbers and their text, one line each: the float's bits in hex,
// the number of significant digits, the text. Written on Linux from glibc's
// "%.*g", read on every platform to check the host's own formatter.
#ifndef TRIHUE_TESTS_SUPPORT_NUMBER_TABLE_H
#define TRIHUE_TESTS_SUPPORT_NUMBER_TABLE_H

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

struct NumberTableEntry {
  uint32_t bits;
  int digits;
  std::string text;
};

// What the table in tests/fixtures holds: the sweep with this many random
// patterns, each value with both of these digit counts (the dialogs' and
// texhost's output).
constexpr size_t kNumberTableRandomPatterns = 1024;
constexpr int kNumberTableDigits[] = {6, 9};

using NumberFormatter = std::function<std::string(float value, int digits)>;

// The table of these values, formatted by `format`.
std::string WriteNumberTable(const std::vector<uint32_t>& values, const NumberFormatter& format);

// The entries of a table; a line that does not parse is an entry with
// digits 0, so that a damaged table cannot pass.
std::vector<NumberTableEntry> ReadNumberTable(std::istream& in);

// The entries whose text `format` does not reproduce.
std::vector<NumberTableEntry> Mismatches(const std::vector<NumberTableEntry>& table, const NumberFormatter& format);

// This platform's C library's "%.*g" of the value.
std::string PrintfNumber(float value, int digits);

#endif
