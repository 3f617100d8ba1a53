// Finding a library's .rsrc section: in the fixture libraries, with extended
// section numbering, and in copies of a library damaged in each of the ways
// that the reader checks for.
#include <win32/byte_source.h>
#include <win32/elf_section.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <elf.h>
#include <functional>
#include <string>

#include "win32_test_support.h"

namespace {

using testing::HasSubstr;
using win32_test::Bytes;

// The largest 64-bit value. Passed as the size limit, it turns no section away for its size.
constexpr std::uint64_t kNoLimit = ~std::uint64_t{0};

// Reads from bytes in memory; the temporary source lives until the call returns, which is as long
// as the reader needs it. The tests tell three outcomes apart: an error, a success without a value
// when no section has the name, and a success holding the section's bytes.
win32::Result<win32::ElfSectionBytes> ReadSection(const Bytes& file, std::string_view name,
                                                  std::uint64_t max_size = kNoLimit) {
  return win32::ReadElfSection(win32::MemoryByteSource(file), name, max_size);
}

// A copy of the fixture library whose headers the tests can edit.
class ElfImage {
 public:
  // Takes the bytes by value and keeps them, so edits touch this image's copy and not the
  // caller's.
  explicit ElfImage(Bytes bytes) : bytes_(std::move(bytes)) {}

  // The header, like a section below, comes back as a copy. A change to it reaches the image once
  // it is handed to the matching setter.
  Elf64_Ehdr header() const { return Get<Elf64_Ehdr>(0); }
  void set_header(const Elf64_Ehdr& h) { Put(0, h); }
  Elf64_Shdr section(std::size_t i) const { return Get<Elf64_Shdr>(SectionOffset(i)); }
  void set_section(std::size_t i, const Elf64_Shdr& s) { Put(SectionOffset(i), s); }

  // Compares the whole NUL-terminated name found at the string table's file offset plus the
  // section's sh_name. It takes the count and the table's index straight from the ELF header, so
  // it must run on an intact image without extended numbering. An unknown name records a test
  // failure and yields 0, the index of the null section, so that the caller still gets a number.
  std::size_t IndexOf(std::string_view name) const {
    const Elf64_Shdr names = section(header().e_shstrndx);
    for (std::size_t i = 0; i < header().e_shnum; ++i) {
      if (name == reinterpret_cast<const char*>(&bytes_[names.sh_offset + section(i).sh_name])) return i;
    }
    ADD_FAILURE() << "no section " << name;
    return 0;
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  // Reads the header afresh on each call, so an edit to e_shoff or e_shentsize moves where later
  // section reads and writes land. With the usual 64-byte entries, section 2 lies 128 bytes after
  // e_shoff.
  std::size_t SectionOffset(std::size_t i) const { return header().e_shoff + i * header().e_shentsize; }
  template <class T>
  T Get(std::size_t at) const {
    // Copied out with memcpy because an offset in the file need not be aligned for T.
    T value;
    bytes_.at(at + sizeof(T) - 1);  // throws if the structure passes the end
    std::memcpy(&value, bytes_.data() + at, sizeof(T));
    return value;
  }
  template <class T>
  void Put(std::size_t at, const T& value) {
    // Checks the last byte that will be written before writing any: for the 64-byte ELF header at
    // offset 0 that is index 63. An edit therefore never changes the image's length.
    bytes_.at(at + sizeof(T) - 1);
    std::memcpy(bytes_.data() + at, &value, sizeof(T));
  }
  Bytes bytes_;
};

// Goes through the file source instead of memory, and expects the section to equal the whole
// resource file, with no padding or header added.
TEST(ElfSectionTest, FindsTheEmbeddedResourcesByteForByte) {
  const Bytes res = win32_test::ReadFileBytes(TRIHUE_RES_PATH);
  win32::Result<std::unique_ptr<win32::FileByteSource>> file =
      win32::FileByteSource::Open(WIN32_FIXTURE_WITH_RESOURCES);
  ASSERT_TRUE(file) << file.error();
  const win32::Result<win32::ElfSectionBytes> section = win32::ReadElfSection(**file, ".rsrc", kNoLimit);
  ASSERT_TRUE(section) << section.error();
  ASSERT_TRUE(section->has_value());
  EXPECT_EQ(**section, res);
}

// The two made-up names differ from .rsrc by one character more and one character less, so a
// comparison that stops at the shorter of the two names would fail here.
TEST(ElfSectionTest, AnAbsentSectionIsNoError) {
  const Bytes with = win32_test::ReadFileBytes(WIN32_FIXTURE_WITH_RESOURCES);
  const Bytes without = win32_test::ReadFileBytes(WIN32_FIXTURE_WITHOUT_RESOURCES);
  for (const auto& [name, file, section] : {std::tuple("without resources", &without, ".rsrc"),
                                            std::tuple("unknown name", &with, ".rsrc2"),
                                            std::tuple("prefix of a name", &with, ".rsr")}) {
    SCOPED_TRACE(name);
    const win32::Result<win32::ElfSectionBytes> found = ReadSection(*file, section);
    ASSERT_TRUE(found) << found.error();
    EXPECT_FALSE(found->has_value());
  }
}

// When the section count or the name table's index does not fit its header field, ELF keeps it in
// section 0: the count in sh_size, the index in sh_link. This test moves the fixture's ordinary
// small numbers there, so the same sections must be found by the other route.
TEST(ElfSectionTest, FollowsExtendedSectionNumbering) {
  ElfImage image(win32_test::ReadFileBytes(WIN32_FIXTURE_WITH_RESOURCES));
  Elf64_Ehdr h = image.header();
  Elf64_Shdr zero = image.section(0);
  // Both values are saved in section 0 before the header fields that hold them are overwritten
  // below.
  zero.sh_size = h.e_shnum;
  zero.sh_link = h.e_shstrndx;
  image.set_section(0, zero);
  h.e_shnum = 0;
  h.e_shstrndx = SHN_XINDEX;
  image.set_header(h);
  const win32::Result<win32::ElfSectionBytes> found = ReadSection(image.bytes(), ".rsrc");
  ASSERT_TRUE(found) << found.error();
  ASSERT_TRUE(found->has_value());
  EXPECT_EQ(**found, win32_test::ReadFileBytes(TRIHUE_RES_PATH));
}

TEST(ElfSectionTest, ANullSectionTableOffsetMeansNoSections) {
  ElfImage image(win32_test::ReadFileBytes(WIN32_FIXTURE_WITH_RESOURCES));
  Elf64_Ehdr h = image.header();
  // The section count stays as it was, so the zero offset alone must make the reader report no
  // sections.
  h.e_shoff = 0;
  image.set_header(h);
  const win32::Result<win32::ElfSectionBytes> found = ReadSection(image.bytes(), ".rsrc");
  ASSERT_TRUE(found) << found.error();
  EXPECT_FALSE(found->has_value());
}

// Each case starts from the good library and spoils one thing, or supplies bytes that are no
// complete ELF file, so the expected message points to one particular check.
TEST(ElfSectionTest, RejectsDamagedFilesSayingWhatIsWrong) {
  const ElfImage original(win32_test::ReadFileBytes(WIN32_FIXTURE_WITH_RESOURCES));
  const std::size_t rsrc = original.IndexOf(".rsrc");
  const std::size_t names = original.header().e_shstrndx;
  const std::size_t text = original.IndexOf(".text");
  const auto size = original.bytes().size();
  // Applies the edit to a fresh copy and returns its bytes; the original stays intact for the next
  // case.
  auto header_edit = [&](std::function<void(Elf64_Ehdr&)> edit) {
    ElfImage image = original;
    Elf64_Ehdr h = image.header();
    edit(h);
    image.set_header(h);
    return image.bytes();
  };
  // Does the same for one section header, chosen by its index.
  auto section_edit = [&](std::size_t index, std::function<void(Elf64_Shdr&)> edit) {
    ElfImage image = original;
    Elf64_Shdr s = image.section(index);
    edit(s);
    image.set_section(index, s);
    return image.bytes();
  };
  const struct {
    const char* name;
    Bytes bytes;
    const char* error;
  } kCases[] = {
      {"empty", {}, "not an ELF file"},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}, "not an ELF file"},
      {"header cut short", Bytes(original.bytes().begin(), original.bytes().begin() + 40), "ELF header runs past"},
      {"32-bit", header_edit([](Elf64_Ehdr& h) { h.e_ident[EI_CLASS] = ELFCLASS32; }), "not a 64-bit ELF file"},
      {"big-endian", header_edit([](Elf64_Ehdr& h) { h.e_ident[EI_DATA] = ELFDATA2MSB; }), "not a little-endian"},
      {"small section headers", header_edit([](Elf64_Ehdr& h) { h.e_shentsize = 32; }), "section header size 32"},
      {"table past the end", header_edit([&](Elf64_Ehdr& h) { h.e_shoff = size - 8; }), "table runs past the end"},
      {"table offset huge", header_edit([](Elf64_Ehdr& h) { h.e_shoff = ~0ull; }), "table runs past the end"},
      {"too many sections", header_edit([](Elf64_Ehdr& h) { h.e_shnum = 60000; }), "table runs past the end"},
      {"name table index out of range", header_edit([](Elf64_Ehdr& h) { h.e_shstrndx = h.e_shnum; }),
       "string table index"},
      {"no name table", header_edit([](Elf64_Ehdr& h) { h.e_shstrndx = SHN_UNDEF; }), "string table index 0"},
      {"name table of another type", section_edit(names, [](Elf64_Shdr& s) { s.sh_type = SHT_PROGBITS; }),
       "is not a string table"},
      {"name table past the end", section_edit(names, [&](Elf64_Shdr& s) { s.sh_offset = size; }),
       "section-name string table runs past the end"},
      {"name table absurdly large", section_edit(names, [](Elf64_Shdr& s) { s.sh_offset = 0, s.sh_size = ~0ull; }),
       "section-name string table runs past the end"},
      {"name outside the name table", section_edit(text, [](Elf64_Shdr& s) { s.sh_name = 0x7FFFFFFF; }),
       "lies outside the section-name string table"},
      {"resources without bytes", section_edit(rsrc, [](Elf64_Shdr& s) { s.sh_type = SHT_NOBITS; }),
       "section .rsrc has no bytes in the file"},
      {"resources past the end", section_edit(rsrc, [&](Elf64_Shdr& s) { s.sh_size = size; }),
       "section .rsrc runs past the end"},
      {"two resource sections",
       section_edit(text, [&](Elf64_Shdr& s) { s.sh_name = original.section(rsrc).sh_name; }),
       "two sections are named .rsrc"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const win32::Result<win32::ElfSectionBytes> found = ReadSection(c.bytes, ".rsrc");
    ASSERT_FALSE(found);
    EXPECT_THAT(found.error(), HasSubstr(c.error));
  }
}

// The limit is inclusive: a section of exactly res_size bytes is read, and a limit one byte lower
// refuses it with a message that states the limit.
TEST(ElfSectionTest, RefusesASectionAboveTheLimit) {
  const Bytes file = win32_test::ReadFileBytes(WIN32_FIXTURE_WITH_RESOURCES);
  const std::uint64_t res_size = win32_test::ReadFileBytes(TRIHUE_RES_PATH).size();
  EXPECT_TRUE(ReadSection(file, ".rsrc", res_size));
  const win32::Result<win32::ElfSectionBytes> found = ReadSection(file, ".rsrc", res_size - 1);
  ASSERT_FALSE(found);
  EXPECT_THAT(found.error(), HasSubstr("is larger than " + std::to_string(res_size - 1)));
}

}  // namespace
