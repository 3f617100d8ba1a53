// Values as texhost prints them (eval, scene show, edit's show): numbers with
// nine significant digits, and names quoted so that each stays on its line.
#ifndef TRIHUE_TEXHOST_VALUE_TEXT_H
#define TRIHUE_TEXHOST_VALUE_TEXT_H

#include <string>
#include <string_view>

#include "host/number_text.h"

namespace texhost {

// Nine significant digits, enough to give back every float exactly, and zero
// as 0 whatever its sign.
std::string ValueText(float v);

// The same written at `out`, which has room for host::kFloatTextCapacity
// characters; returns the end.
inline char* WriteValueText(char* out, float v) {
  // Adding +0 turns -0 into +0 and leaves every other value as it is.
  return host::WriteFloatText(out, v + 0.0f, 9);
}

// A name as it may come from a file, in double quotes: quotes and
// backslashes escaped with a backslash, control characters as \xHH.
std::string QuotedText(const std::string& text);

// Appends `text` to `out` with backslashes and the bytes of `alsoEscaped`
// escaped with a backslash and control characters as \xHH, so that every
// byte shows and none breaks a line.
void AppendEscapedText(std::string& out, std::string_view text, std::string_view alsoEscaped = {});

// A byte that would act on a terminal or a line rather than show: below 0x20,
// and DEL. Such a byte is shown as \xHH.
inline bool IsControlByte(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

}  // namespace texhost

#endif
