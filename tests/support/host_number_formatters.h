// The host's two formatters of a float, as the number tables call them.
#ifndef TRIHUE_TESTS_SUPPORT_HOST_NUMBER_FORMATTERS_H
#define TRIHUE_TESTS_SUPPORT_HOST_NUMBER_FORMATTERS_H

#include <string>

#include "host/number_text.h"
#include "support/number_table.h"

inline std::string HostNumberText(float value, int digits) { return host::NumberText(value, digits); }

inline std::string HostWrittenFloatText(float value, int digits) {
  // WriteFloatText fills this local buffer, and its result bounds the string, so no terminator is
  // relied on.
  char text[host::kFloatTextCapacity];
  return std::string(text, host::WriteFloatText(text, value, digits));
}

struct NamedNumberFormatter {
  const char* name;
  NumberFormatter format;
};

// Both functions share one signature, so a loop can put the same number table through each and
// report it by name.
inline const NamedNumberFormatter kHostNumberFormatters[] = {{"NumberText", HostNumberText},
                                                             {"WriteFloatText", HostWrittenFloatText}};

#endif
