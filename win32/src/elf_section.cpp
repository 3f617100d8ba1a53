/*
 * Finds a section by name in a 64-bit little-endian ELF file and returns its bytes. ReadElfSection
 * reads the file header, opens the section table, loads the section-name string table and then
 * compares the name of each section. Offsets, sizes and indexes from the file are checked against
 * the file or table they refer to before they are used. A section that does not exist gives an
 * empty result, while a malformed or unreadable file gives an Error.
 */
#include <win32/elf_section.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <elf.h>
#include <string>

namespace win32 {
namespace {

// No linked library has a section-name table anywhere near this size.
constexpr std::uint64_t kMaxNameTableSize = 16u << 20;
// Section headers are read this many at a time.
constexpr std::uint64_t kHeadersPerRead = 256;

// Assembles a little-endian value byte by byte, whatever the host's byte order or the alignment:
// 34 12 gives 0x1234. The caller makes sure that offset + size lies within bytes and that size is
// at most 8.
std::uint64_t Field(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t(bytes[offset + i]) << (8 * i);
  return value;
}

// Values as the file header states them; the count and the name-table index may be escape values,
// which OpenSectionTable resolves.
struct FileHeader {
  std::uint64_t section_table_offset;
  std::uint16_t section_header_size;
  std::uint16_t section_count;
  std::uint16_t name_table_index;
};

struct SectionHeader {
  std::uint32_t name;
  std::uint32_t type;
  std::uint64_t offset;
  std::uint64_t size;
  std::uint32_t link;
};

// The offsets are those of Elf64_Shdr; flags and address, at 8 and 16, are skipped. Needs at least
// 44 bytes, which the minimum entry size checked in OpenSectionTable guarantees.
SectionHeader ParseSectionHeader(std::span<const std::uint8_t> bytes) {
  return {std::uint32_t(Field(bytes, 0, 4)), std::uint32_t(Field(bytes, 4, 4)), Field(bytes, 24, 8),
          Field(bytes, 32, 8), std::uint32_t(Field(bytes, 40, 4))};
}

Result<FileHeader> ReadFileHeader(const ByteSource& file) {
  std::array<std::uint8_t, sizeof(Elf64_Ehdr)> bytes{};
  // A file shorter than the header is read as far as it goes, so that a short file of another kind
  // is reported as not ELF rather than as truncated.
  const auto available = std::size_t(std::min<std::uint64_t>(file.size(), bytes.size()));
  if (!file.Read(0, std::span(bytes).first(available))) return Error{"cannot be read"};
  if (available < SELFMAG || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0) return Error{"not an ELF file"};
  if (available < bytes.size()) return Error{"the ELF header runs past the end of the file"};
  if (bytes[EI_CLASS] != ELFCLASS64) return Error{"not a 64-bit ELF file"};
  if (bytes[EI_DATA] != ELFDATA2LSB) return Error{"not a little-endian ELF file"};
  return FileHeader{Field(bytes, offsetof(Elf64_Ehdr, e_shoff), 8),
                    std::uint16_t(Field(bytes, offsetof(Elf64_Ehdr, e_shentsize), 2)),
                    std::uint16_t(Field(bytes, offsetof(Elf64_Ehdr, e_shnum), 2)),
                    std::uint16_t(Field(bytes, offsetof(Elf64_Ehdr, e_shstrndx), 2))};
}

// The section header table, checked to lie in the file, read a block at a time.
class SectionTable {
 public:
  // Checks nothing itself: the caller must have made sure that count entries from offset lie in
  // the file. The file is held by reference and must outlive the table.
  SectionTable(const ByteSource& file, std::uint64_t offset, std::uint64_t entry_size, std::uint64_t count)
      : file_(file), offset_(offset), entry_size_(entry_size), count_(count) {}

  std::uint64_t count() const { return count_; }

  // A miss loads a block that starts at the wanted index, so a forward scan of 600 sections takes
  // three reads: 256, 256 and 88 headers. An index before the block also reloads, as when the scan
  // starts at 0 after the name table's header was fetched.
  std::optional<SectionHeader> Get(std::uint64_t index) {
    if (index >= count_) return std::nullopt;
    if (index < block_first_ || index >= block_first_ + block_count_) {
      block_first_ = index;
      block_count_ = std::min(kHeadersPerRead, count_ - index);
      block_.resize(block_count_ * entry_size_);
      if (!file_.Read(offset_ + index * entry_size_, block_)) {
        // Empties the block, so that a later call reads again instead of parsing what the failed
        // read left in the buffer.
        block_count_ = 0;
        return std::nullopt;
      }
    }
    return ParseSectionHeader(std::span(block_).subspan((index - block_first_) * entry_size_, entry_size_));
  }

 private:
  const ByteSource& file_;
  std::uint64_t offset_, entry_size_, count_;
  std::uint64_t block_first_ = 0, block_count_ = 0;
  std::vector<std::uint8_t> block_;
};

// Subtracts rather than adds, because offset + size could wrap around 64 bits and appear to fit.
bool FitsInFile(const ByteSource& file, std::uint64_t offset, std::uint64_t size) {
  return offset <= file.size() && size <= file.size() - offset;
}

// The buffer is allocated only after the size has passed both the file's bounds and max_size, so a
// false size in a header cannot cause a huge allocation. A section of exactly max_size is
// accepted.
Result<std::vector<std::uint8_t>> ReadSectionBytes(const ByteSource& file, const SectionHeader& section,
                                                   const std::string& what, std::uint64_t max_size) {
  if (section.type == SHT_NOBITS) return Error{what + " has no bytes in the file"};
  if (!FitsInFile(file, section.offset, section.size)) return Error{what + " runs past the end of the file"};
  if (section.size > max_size) {
    return Error{what + " of " + std::to_string(section.size) + " bytes is larger than " +
                 std::to_string(max_size)};
  }
  std::vector<std::uint8_t> bytes(section.size);
  if (!file.Read(section.offset, bytes)) return Error{what + " cannot be read"};
  return bytes;
}

// Section 0 holds the true count and name-table index when they do not fit
// the file header's 16-bit fields.
Result<SectionTable> OpenSectionTable(const ByteSource& file, const FileHeader& header, std::uint64_t& name_index) {
  // Larger entries are accepted: the stated size is the stride and only the known leading fields
  // are parsed.
  if (header.section_header_size < sizeof(Elf64_Shdr)) {
    return Error{"section header size " + std::to_string(header.section_header_size) + " is smaller than " +
                 std::to_string(sizeof(Elf64_Shdr))};
  }
  if (!FitsInFile(file, header.section_table_offset, header.section_header_size)) {
    return Error{"the section header table runs past the end of the file"};
  }
  // The true count may be stored in section 0 itself, so that entry is read through a table of one
  // before the real table can be made.
  SectionTable first(file, header.section_table_offset, header.section_header_size, 1);
  std::optional<SectionHeader> zero = first.Get(0);
  if (!zero) return Error{"the section header table cannot be read"};
  const std::uint64_t count = header.section_count != 0 ? header.section_count : zero->size;
  name_index = header.name_table_index != SHN_XINDEX ? header.name_table_index : zero->link;
  // Dividing the space left avoids overflow in count * size, as the count from section 0 can be
  // any 64-bit value. With 320 bytes after the table's start and 64-byte headers there is room for
  // 5.
  const std::uint64_t room = (file.size() - header.section_table_offset) / header.section_header_size;
  if (count > room) return Error{"the section header table runs past the end of the file"};
  return SectionTable(file, header.section_table_offset, header.section_header_size, count);
}

}  // namespace

Result<ElfSectionBytes> ReadElfSection(const ByteSource& file, std::string_view name, std::uint64_t max_size) {
  Result<FileHeader> header = ReadFileHeader(file);
  if (!header) return Error{header.error()};
  if (header->section_table_offset == 0) return ElfSectionBytes();  // no sections at all

  std::uint64_t name_index = 0;
  Result<SectionTable> opened = OpenSectionTable(file, *header, name_index);
  if (!opened) return Error{opened.error()};
  SectionTable table = std::move(opened).value();

  // Also catches a table with a count of 0, for which any index is out of range.
  if (name_index == SHN_UNDEF || name_index >= table.count()) {
    return Error{"the section-name string table index " + std::to_string(name_index) + " is out of range"};
  }
  std::optional<SectionHeader> names_header = table.Get(name_index);
  if (!names_header) return Error{"the section header table cannot be read"};
  if (names_header->type != SHT_STRTAB) return Error{"the section-name string table is not a string table"};
  Result<std::vector<std::uint8_t>> names =
      ReadSectionBytes(file, *names_header, "the section-name string table", kMaxNameTableSize);
  if (!names) return Error{names.error()};

  std::optional<SectionHeader> found;
  for (std::uint64_t i = 0; i < table.count(); ++i) {
    std::optional<SectionHeader> section = table.Get(i);
    if (!section) return Error{"the section header table cannot be read"};
    // Must come before the view is built, since the subtraction below would wrap for an offset
    // beyond the table.
    if (section->name >= names->size()) {
      return Error{"the name of section " + std::to_string(i) + " lies outside the section-name string table"};
    }
    const std::string_view rest(reinterpret_cast<const char*>(names->data()) + section->name,
                                names->size() - section->name);
    // The terminator must lie inside the table. A name may start within a longer one: five bytes
    // into .rela.text is .text.
    const std::size_t length = rest.find('\0');
    if (length == std::string_view::npos) {
      return Error{"the name of section " + std::to_string(i) + " runs past the section-name string table"};
    }
    if (rest.substr(0, length) != name) continue;
    // The scan goes on after a match so that a second section of the same name is an error instead
    // of being silently ignored.
    if (found) return Error{"two sections are named " + std::string(name)};
    found = section;
  }
  if (!found) return ElfSectionBytes();
  Result<std::vector<std::uint8_t>> bytes = ReadSectionBytes(file, *found, "section " + std::string(name), max_size);
  if (!bytes) return Error{bytes.error()};
  return ElfSectionBytes(std::move(bytes).value());
}

}  // namespace win32
