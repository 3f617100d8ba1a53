// Finding a named section in a 64-bit little-endian ELF file, the way the
// module loader finds a library's ".rsrc" resources.
#ifndef TRIHUE_WIN32_ELF_SECTION_H
#define TRIHUE_WIN32_ELF_SECTION_H

#include <windows.h>
#include <win32/byte_source.h>
#include <win32/result.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace win32 {

// The section's bytes, or nullopt when the file has no section of that name.
using ElfSectionBytes = std::optional<std::vector<std::uint8_t>>;

// Every offset and size of the ELF header, the section header table and the
// section-name string table is checked against the source; an error says
// which part was wrong. A section of that name without bytes in the file
// (SHT_NOBITS), two sections of that name, and a section larger than max_size
// bytes (rather than an allocation that a damaged file asks for) are errors.
WIN32_API Result<ElfSectionBytes> ReadElfSection(const ByteSource& file, std::string_view name,
                                                 std::uint64_t max_size);

}  // namespace win32

#endif
