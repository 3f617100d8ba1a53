/*
 * Turns window class names into 16-bit atoms. Integer forms are answered directly from their
 * number; other strings go to one process-wide table, guarded by a mutex and keyed by the folded
 * name, so "Button" and "BUTTON" share an atom.
 */
#include "class_atoms.h"

#include <win32/name_or_ordinal.h>
#include <win32/text.h>

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace win32 {
namespace {

constexpr unsigned kFirstStringAtom = 0xC000;
constexpr unsigned kLastStringAtom = 0xFFFF;

// "#n" with n an integer atom, or 0. The text form is a resource name's, with
// the string atoms' range left out.
ATOM IntegerAtomOfText(LPCSTR name) {
  const NameOrOrdinal parsed = NameOrOrdinal::FromResourceName(name);
  return parsed.is_ordinal() && parsed.ordinal() < kFirstStringAtom ? parsed.ordinal() : ATOM(0);
}

class AtomTable {
 public:
  static AtomTable& Instance() {
    // Never deleted, so the table stays usable while static objects are being destroyed.
    static AtomTable* table = new AtomTable;
    return *table;
  }
  ATOM Find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = atoms_.find(FoldCase(FromAnsi(name)));
    return it == atoms_.end() ? ATOM(0) : it->second;
  }
  ATOM Add(std::string_view name) {
    std::lock_guard lock(mutex_);
    auto [it, added] = atoms_.try_emplace(FoldCase(FromAnsi(name)), ATOM(0));
    if (added) {
      // next_ is wider than an ATOM so that it can reach 0x10000 and show that all 16384 string
      // atoms are used; the placeholder entry is then removed.
      if (next_ > kLastStringAtom) {
        atoms_.erase(it);
        return 0;
      }
      it->second = ATOM(next_++);
    }
    return it->second;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::u16string, ATOM> atoms_;
  unsigned next_ = kFirstStringAtom;
};

}  // namespace

ATOM AddClassAtom(LPCSTR name) {
  if (!name) return 0;
  // Must come before any dereference: such a pointer is a number, not an address.
  if (IS_INTRESOURCE(name)) return LOWORD(name);
  if (*name == '\0') return 0;
  if (const ATOM integer = IntegerAtomOfText(name)) return integer;
  return AtomTable::Instance().Add(name);
}

ATOM FindClassAtom(LPCSTR name) {
  if (!name) return 0;
  if (IS_INTRESOURCE(name)) return LOWORD(name);
  if (const ATOM integer = IntegerAtomOfText(name)) return integer;
  return AtomTable::Instance().Find(name);
}

}  // namespace win32
