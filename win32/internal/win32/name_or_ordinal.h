// The platform's "name or ordinal": a resource type or name, or a menu, class
// or text field of a dialog template, is either a 16-bit number or a UTF-16
// string. An empty name stands for an absent field.
#ifndef TRIHUE_WIN32_NAME_OR_ORDINAL_H
#define TRIHUE_WIN32_NAME_OR_ORDINAL_H

#include <windows.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace win32 {

class WIN32_API NameOrOrdinal {
 public:
  NameOrOrdinal() = default;  // the empty name: no field
  NameOrOrdinal(WORD ordinal) : is_ordinal_(true), ordinal_(ordinal) {}
  NameOrOrdinal(std::u16string name) : name_(std::move(name)) {}

  // What the A functions take: MAKEINTRESOURCE(n), its text form "#n", or a
  // text in Windows-1252.
  static NameOrOrdinal FromResourceName(LPCSTR name);

  bool is_ordinal() const { return is_ordinal_; }
  bool empty() const { return !is_ordinal_ && name_.empty(); }
  WORD ordinal() const { return ordinal_; }            // 0 for a name
  const std::u16string& name() const { return name_; }  // empty for an ordinal
  std::string ansi_name() const;

  // Ordinals by value, names without regard to case; a name never matches an
  // ordinal.
  bool Matches(const NameOrOrdinal& other) const;

  friend bool operator==(const NameOrOrdinal&, const NameOrOrdinal&) = default;

 private:
  bool is_ordinal_ = false;
  WORD ordinal_ = 0;
  std::u16string name_;
};

// "#1037" for an ordinal, the name in quotes otherwise.
WIN32_API std::ostream& operator<<(std::ostream& out, const NameOrOrdinal& value);

}  // namespace win32

#endif
