#include <win32/name_or_ordinal.h>
#include <win32/text.h>

namespace win32 {

NameOrOrdinal NameOrOrdinal::FromResourceName(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return NameOrOrdinal(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
  return NameOrOrdinal(FromAnsi(name));
}

std::string NameOrOrdinal::ansi_name() const { return ToAnsi(name_); }

bool NameOrOrdinal::Matches(const NameOrOrdinal& other) const {
  if (is_ordinal_ != other.is_ordinal_) return false;
  if (is_ordinal_) return ordinal_ == other.ordinal_;
  return EqualsIgnoringCase(name_, other.name_);
}

std::ostream& operator<<(std::ostream& out, const NameOrOrdinal& value) {
  if (value.is_ordinal()) return out << '#' << value.ordinal();
  return out << '"' << value.ansi_name() << '"';
}

}  // namespace win32
