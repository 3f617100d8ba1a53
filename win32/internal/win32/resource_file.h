// The resources of a module, read from the standard 32-bit binary resource
// format (.res) that resource compilers write.
//
// A .res is a sequence of entries, each DWORD-aligned:
//   DWORD DataSize, DWORD HeaderSize,
//   TYPE and NAME, each 0xFFFF + 16-bit ordinal or a NUL-terminated UTF-16 string,
//   padding to a DWORD boundary,
//   DWORD DataVersion, WORD MemoryFlags, WORD LanguageId, DWORD Version,
//   DWORD Characteristics,
//   then the data, HeaderSize bytes from the entry's start, padded to a DWORD.
// The file starts with an empty entry of type and name 0 that marks the 32-bit
// format. Compilers order the entries differently; nothing here depends on it.
#ifndef TRIHUE_WIN32_RESOURCE_FILE_H
#define TRIHUE_WIN32_RESOURCE_FILE_H

#include <windows.h>
#include <win32/name_or_ordinal.h>
#include <win32/result.h>

#include <cstdint>
#include <span>
#include <vector>

namespace win32 {

struct ResourceEntry {
  NameOrOrdinal type;
  NameOrOrdinal name;
  WORD language = 0;
  WORD memory_flags = 0;
  DWORD data_version = 0;
  DWORD version = 0;
  DWORD characteristics = 0;
  std::vector<std::uint8_t> data;
};

class WIN32_API ResourceFile {
 public:
  ResourceFile() = default;  // no resources

  // Rejects a file that is truncated or malformed, or that holds two
  // resources of the same type, name and language; the error names the offset.
  static Result<ResourceFile> Parse(std::span<const std::uint8_t> bytes);

  const std::vector<ResourceEntry>& entries() const { return entries_; }

  // The resource of this type and name (ordinals by value, names without
  // regard to case) in the language asked for; else in another variant of its
  // primary language, else in a neutral language (primary LANG_NEUTRAL),
  // else in any, the lowest-numbered language first; null if none.
  const ResourceEntry* Find(const NameOrOrdinal& type, const NameOrOrdinal& name, WORD language) const;

 private:
  std::vector<ResourceEntry> entries_;
};

}  // namespace win32

#endif
