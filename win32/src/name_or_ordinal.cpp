/*
 * Turns a resource name given as a number in a pointer, as "#n" or as ANSI text into an ordinal or
 * UTF-16 text, and compares and prints the result by kind.
 */
#include <win32/name_or_ordinal.h>
#include <win32/text.h>

#include <charconv>
#include <optional>
#include <string_view>

namespace win32 {

namespace {

// "#n" names the resource numbered n, for n of 1 to 65535.
std::optional<WORD> OrdinalOfText(std::string_view name) {
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  unsigned value = 0;
  const auto [end, fault] = std::from_chars(name.data() + 1, name.data() + name.size(), value);
  // The digits must reach the end of the text: "#12" gives 12, while "#12a", "#0" and "#65536"
  // stay names.
  if (fault != std::errc() || end != name.data() + name.size() || value == 0 || value > 0xFFFF) return std::nullopt;
  return WORD(value);
}

}  // namespace

NameOrOrdinal NameOrOrdinal::FromResourceName(LPCSTR name) {
  // Tested first, because such a pointer is a number and must not be read as text.
  if (IS_INTRESOURCE(name)) return NameOrOrdinal(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
  if (const std::optional<WORD> ordinal = OrdinalOfText(name)) return NameOrOrdinal(*ordinal);
  return NameOrOrdinal(FromAnsi(name));
}

std::string NameOrOrdinal::ansi_name() const { return ToAnsi(name_); }

bool NameOrOrdinal::Matches(const NameOrOrdinal& other) const {
  // The ordinal 5 and the name "5" differ.
  if (is_ordinal_ != other.is_ordinal_) return false;
  if (is_ordinal_) return ordinal_ == other.ordinal_;
  return EqualsIgnoringCase(name_, other.name_);
}

std::ostream& operator<<(std::ostream& out, const NameOrOrdinal& value) {
  if (value.is_ordinal()) return out << '#' << value.ordinal();
  return out << '"' << value.ansi_name() << '"';
}

}  // namespace win32
