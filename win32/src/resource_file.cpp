/*
 * Parses a 32-bit .res file into entries and looks them up. Parse checks the marker, then reads
 * entry after entry, each telling where the next begins, and refuses the whole file at the first
 * malformed entry or if two entries share type, name and language. Find can therefore choose among
 * matching entries by language alone, and its answer does not depend on the order of the file.
 */
#include <win32/resource_file.h>
#include <win32/text.h>

#include "byte_reader.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <tuple>

namespace win32 {
namespace {

constexpr std::size_t kFixedHeaderFields = 8;  // DataSize and HeaderSize

// The empty entry that begins a 32-bit .res: no data, a 32-byte header, type
// and name both the ordinal 0.
bool StartsWithFormatMarker(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kMarker[16] = {0, 0, 0, 0, 0x20, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0};
  // Only the first 16 bytes are compared, but 32 must be there, as Parse starts reading entries at
  // offset 32.
  return bytes.size() >= 32 && std::equal(std::begin(kMarker), std::end(kMarker), bytes.begin());
}

std::string Describe(const ResourceEntry& entry) {
  std::ostringstream text;
  text << "type " << entry.type << ", name " << entry.name << ", language " << entry.language;
  return text.str();
}

// Reads the entry at offset, or says what is wrong with it; next is where the
// following entry begins.
Result<ResourceEntry> ReadEntry(std::span<const std::uint8_t> file, std::size_t offset, std::size_t& next) {
  const std::size_t left = file.size() - offset;
  if (left < kFixedHeaderFields) return Error{"the header runs past the end of the file"};
  ByteReader sizes(file.subspan(offset, kFixedHeaderFields));
  const std::uint32_t data_size = sizes.U32("DataSize");
  const std::uint32_t header_size = sizes.U32("HeaderSize");
  // Checked before the header is cut out, since a subspan past the end is undefined.
  if (header_size > left) {
    return Error{"header size " + std::to_string(header_size) + " runs past the end of the file"};
  }
  if (header_size % 4 != 0) {
    return Error{"header size " + std::to_string(header_size) + " is not a multiple of 4"};
  }

  ByteReader header(file.subspan(offset, header_size));
  header.Skip(kFixedHeaderFields, "DataSize and HeaderSize");
  ResourceEntry entry;
  entry.type = header.NameOrOrdinalField("TYPE");
  entry.name = header.NameOrOrdinalField("NAME");
  header.AlignToDword("padding after NAME");
  entry.data_version = header.U32("DataVersion");
  entry.memory_flags = header.U16("MemoryFlags");
  entry.language = header.U16("LanguageId");
  entry.version = header.U32("Version");
  entry.characteristics = header.U32("Characteristics");
  // One test after the last field covers the reads above, and so a header size of 0 or 4 as well.
  // A header longer than its fields passes, and the data starts after its full size.
  if (header.failed()) {
    return Error{"header size " + std::to_string(header_size) + " is smaller than its fields (" +
                 header.error() + ")"};
  }

  // Subtracting keeps a huge DataSize from overflowing a sum; header_size is at most left by now.
  if (data_size > left - header_size) {
    return Error{"data of " + std::to_string(data_size) + " bytes runs past the end of the file"};
  }
  const std::size_t data_end = offset + header_size + data_size;
  // Rounds up to a multiple of 4: an end at 45 gives 48, and 48 stays 48. The last entry needs its
  // padding too.
  next = data_end + (4 - data_end % 4) % 4;
  if (next > file.size()) return Error{"the padding after the data runs past the end of the file"};
  const auto data = file.subspan(offset + header_size, data_size);
  entry.data.assign(data.begin(), data.end());
  return entry;
}

// Two resources of one type, name and language would make lookups depend on
// the order of the file; sorting keeps the check fast for any entry count.
std::optional<std::string> FindDuplicate(const std::vector<ResourceEntry>& entries) {
  using Key = std::tuple<bool, WORD, std::u16string, bool, WORD, std::u16string, WORD>;
  std::vector<std::pair<Key, std::size_t>> keys;
  keys.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ResourceEntry& e = entries[i];
    // Folding makes names that differ only in case one key, in line with how Matches compares them
    // for Find.
    keys.emplace_back(Key{e.type.is_ordinal(), e.type.ordinal(), FoldCase(e.type.name()), e.name.is_ordinal(),
                          e.name.ordinal(), FoldCase(e.name.name()), e.language},
                      i);
  }
  std::sort(keys.begin(), keys.end());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // Equal keys are neighbours after sorting, and the index breaks ties, so this describes the
    // later entry of the two.
    if (keys[i].first == keys[i - 1].first) return Describe(entries[keys[i].second]);
  }
  return std::nullopt;
}

}  // namespace

Result<ResourceFile> ResourceFile::Parse(std::span<const std::uint8_t> bytes) {
  if (!StartsWithFormatMarker(bytes)) {
    return Error{"not a 32-bit resource file: it does not begin with the empty marker entry"};
  }
  ResourceFile file;
  std::size_t offset = 32;
  // A file of the marker alone gives no entries and no error.
  while (offset < bytes.size()) {
    std::size_t next = 0;
    Result<ResourceEntry> entry = ReadEntry(bytes, offset, next);
    if (!entry) return Error{"resource entry at offset " + HexOffset(offset) + ": " + entry.error()};
    if (entry->type.is_ordinal() && entry->type.ordinal() == 0) {
      return Error{"resource entry at offset " + HexOffset(offset) +
                   ": type 0 is reserved for the marker at the start of the file"};
    }
    file.entries_.push_back(std::move(entry).value());
    offset = next;
  }
  if (std::optional<std::string> duplicate = FindDuplicate(file.entries_)) {
    return Error{"two resources of " + *duplicate};
  }
  return file;
}

const ResourceEntry* ResourceFile::Find(const NameOrOrdinal& type, const NameOrOrdinal& name,
                                        WORD language) const {
  // Lower is better: the language asked for, another variant of its primary
  // language, a language-neutral resource, then any other.
  auto rank = [language](WORD candidate) {
    // With 0x0409 asked for, 0x0809 shares the primary language 0x09 and ranks 1, 0x0000 ranks 2
    // and 0x0407 ranks 3.
    if (candidate == language) return 0;
    if (PRIMARYLANGID(candidate) == PRIMARYLANGID(language)) return 1;
    if (PRIMARYLANGID(candidate) == LANG_NEUTRAL) return 2;
    return 3;
  };
  const ResourceEntry* best = nullptr;
  for (const ResourceEntry& entry : entries_) {
    if (!entry.type.Matches(type) || !entry.name.Matches(name)) continue;
    // Within a rank the lower language number wins, which settles the choice between, say, two
    // variants of one primary language.
    if (!best || std::pair(rank(entry.language), entry.language) < std::pair(rank(best->language), best->language)) {
      best = &entry;
    }
  }
  return best;
}

}  // namespace win32
