// Numbers as a person types them into a field: blanks around them, a sign,
// decimal digits with a point and an exponent, read the same on every
// platform.
#ifndef TRIHUE_HOST_SRC_NUMBER_ENTRY_H
#define TRIHUE_HOST_SRC_NUMBER_ENTRY_H

#include <optional>
#include <string_view>

namespace host {

// The finite float that the text spells out; nothing for anything else (an
// empty text, words, infinities, NaN, a number beyond a float's range).
std::optional<float> ReadEnteredNumber(std::string_view text);

}  // namespace host

#endif
