// String tables as RT_STRING resources hold them: string n lives in block
// n / 16 + 1, which holds 16 strings, each a 16-bit length and that many
// UTF-16 characters, without terminators. Missing strings have length 0.
#ifndef TRIHUE_WIN32_SRC_STRING_TABLE_H
#define TRIHUE_WIN32_SRC_STRING_TABLE_H

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace win32 {

inline WORD StringTableBlockOf(WORD id) { return static_cast<WORD>(id / 16 + 1); }

// String id % 16 of a block, or nullopt if the block ends before it.
std::optional<std::u16string> StringOfBlock(std::span<const std::uint8_t> block, WORD id);

}  // namespace win32

#endif
