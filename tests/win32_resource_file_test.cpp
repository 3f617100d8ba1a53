// The .res reader: what both compilers' outputs hold, lookups by name and
// language, and the faults that a resource file must be rejected for.
#include <windows.h>
#include <win32/resource_file.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "win32_test_support.h"

namespace {

using testing::HasSubstr;
using win32::NameOrOrdinal;
using win32::ResourceFile;
using win32_test::Bytes;
using win32_test::ResWriter;

// Empty because the parameter carries everything: the path of the .res file that one compiler
// made. Both outputs must pass the same expectations.
class CompiledResourceFileTest : public testing::TestWithParam<win32_test::CompiledResources> {};

TEST_P(CompiledResourceFileTest, HoldsTheStringBlocksTemplatesAndLogoInUsEnglish) {
  const Bytes bytes = win32_test::ReadFileBytes(GetParam().path);
  const win32::Result<ResourceFile> res = ResourceFile::Parse(bytes);
  ASSERT_TRUE(res) << res.error();
  // Compared without regard to order, since the compilers may write entries differently. A string
  // block holds 16 consecutive ids: 10080 / 16 + 1 = 631 also covers 10090, while 30448 gives 1904
  // and 30464 gives 1905. Language 1033 is 0x0409.
  std::vector<std::tuple<WORD, WORD, WORD>> found;  // type, name, language
  for (const win32::ResourceEntry& entry : res->entries()) {
    // Must hold before ordinal() is called below, since a type or name may be a string instead.
    ASSERT_TRUE(entry.type.is_ordinal() && entry.name.is_ordinal()) << entry.type << " " << entry.name;
    found.emplace_back(entry.type.ordinal(), entry.name.ordinal(), entry.language);
  }
  // String blocks n / 16 + 1 of 10080-10090, 30448 and 30464.
  EXPECT_THAT(found, testing::UnorderedElementsAre(
                         std::tuple(RT_DIALOG, 1035, 1033), std::tuple(RT_DIALOG, 1036, 1033),
                         std::tuple(RT_BITMAP, 1037, 1033), std::tuple(RT_STRING, 631, 1033),
                         std::tuple(RT_STRING, 1904, 1033), std::tuple(RT_STRING, 1905, 1033)));
}

// The printed parameter becomes part of the test's name, so it must be unique and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Compilers, CompiledResourceFileTest,
                         testing::ValuesIn(win32_test::CompiledTrihueResources()), testing::PrintToStringParamName());

// The tag tells which entry a lookup returned. Three bytes are not a multiple of 4, so each entry
// also needs padding before the next one.
Bytes Data(std::uint8_t tag) { return Bytes{tag, tag, tag}; }

TEST(ResourceFileTest, PrefersTheLanguageThenItsVariantsThenNeutralThenAny) {
  // A language id holds the primary language in its low 10 bits and the sublanguage above them:
  // 0x0409, 0x0809 and 0x0C09 all share primary language 0x09.
  const Bytes bytes = ResWriter()
                          .Add(WORD(RT_BITMAP), WORD(1), 0x0409, Data(1))  // US English
                          .Add(WORD(RT_BITMAP), WORD(1), 0x0C09, Data(2))  // Australian English
                          .Add(WORD(RT_BITMAP), WORD(1), 0x0809, Data(3))  // UK English
                          .Add(WORD(RT_BITMAP), WORD(1), 0x0400, Data(4))  // neutral, user default
                          .Add(WORD(RT_BITMAP), WORD(1), 0x0407, Data(5))  // German
                          .Add(WORD(RT_BITMAP), WORD(1), 0x0007, Data(6))  // German, no sublanguage
                          .Add(WORD(RT_BITMAP), WORD(2), 0x040C, Data(7))  // French
                          .Add(WORD(RT_BITMAP), WORD(2), 0x0413, Data(8))  // Dutch
                          .bytes();
  const win32::Result<ResourceFile> res = ResourceFile::Parse(bytes);
  ASSERT_TRUE(res) << res.error();
  // 0x1009 has no exact match but primary language 0x09, so the lowest English variant, 0x0409,
  // wins. 0x0411 has no variant at all and gets the neutral 0x0400, although 0x0007 is numerically
  // lower. Resource 2 has neither English nor neutral, so the lower of 0x040C and 0x0413 is taken.
  const struct {
    const char* name;
    WORD resource, language;
    std::uint8_t tag;
  } kCases[] = {
      {"exact", 1, 0x0409, 1},
      {"another exact", 1, 0x0407, 5},
      {"the lowest-numbered variant of the language", 1, 0x1009, 1},
      {"neutral before other languages", 1, 0x0411, 4},
      {"the lowest of other languages", 2, 0x0409, 7},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const win32::ResourceEntry* entry = res->Find(WORD(RT_BITMAP), c.resource, c.language);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->data, Data(c.tag));
  }
  // Only the language falls back. A missing name or type gives null, whatever else the file holds.
  EXPECT_EQ(res->Find(WORD(RT_BITMAP), WORD(3), 0x0409), nullptr);
  EXPECT_EQ(res->Find(WORD(RT_DIALOG), WORD(1), 0x0409), nullptr);
}

TEST(ResourceFileTest, FindsNamedTypesAndNamesWithoutRegardToCase) {
  const Bytes bytes = ResWriter()
                          .Add(std::u16string(u"TEXTFILE"), std::u16string(u"Readme"), 0x0409, Data(1))
                          .Add(std::u16string(u"TEXTFILE"), WORD(7), 0x0409, Data(2))
                          .bytes();
  const win32::Result<ResourceFile> res = ResourceFile::Parse(bytes);
  ASSERT_TRUE(res) << res.error();
  const win32::ResourceEntry* readme = res->Find(std::u16string(u"textfile"), std::u16string(u"README"), 0x0409);
  ASSERT_NE(readme, nullptr);
  EXPECT_EQ(readme->data, Data(1));
  const win32::ResourceEntry* seven = res->Find(std::u16string(u"TextFile"), WORD(7), 0x0409);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->data, Data(2));
  // The string "7" and the ordinal 7 are different names, even though they look alike when
  // printed.
  EXPECT_EQ(res->Find(std::u16string(u"TEXTFILE"), std::u16string(u"7"), 0x0409), nullptr);
}

TEST(ResourceFileTest, AMarkerAloneIsAFileWithoutResources) {
  // The marker is an empty 32-byte entry that opens every 32-bit .res file. Alone it is valid,
  // whereas a file of no bytes is rejected in the test of malformed files.
  const win32::Result<ResourceFile> res = ResourceFile::Parse(ResWriter().bytes());
  ASSERT_TRUE(res) << res.error();
  EXPECT_TRUE(res->entries().empty());
}

// Writes a patched little-endian DWORD at offset.
Bytes WithDword(Bytes bytes, std::size_t offset, std::uint32_t value) {
  // Shifting by 8 * i writes the lowest byte first. at() throws if the patch would fall outside
  // the bytes, so a wrong offset cannot pass unnoticed.
  for (int i = 0; i < 4; ++i) bytes.at(offset + i) = std::uint8_t(value >> (8 * i));
  return bytes;
}

// Takes a copy, so one good file can serve several cases. A size above the current one would
// append zeros instead of cutting.
Bytes Truncated(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

TEST(ResourceFileTest, RejectsMalformedFilesNamingTheFault) {
  // One bitmap entry after the marker, at offset 0x20: DataSize at 0x20,
  // HeaderSize at 0x24, TYPE and NAME ordinals at 0x28, data at 0x40.
  const Bytes good = ResWriter().Add(WORD(RT_BITMAP), WORD(1), 0x0409, Data(9)).bytes();
  // The unpatched file must parse, or the cases below could fail for a reason other than their own
  // patch. It is 0x44 bytes long: 0x20 of marker, 0x20 of header, 3 of data and 1 of padding.
  ASSERT_TRUE(ResourceFile::Parse(good));
  Bytes unterminated_name = ResWriter().Add(WORD(RT_BITMAP), std::u16string(u"ABCDEFGHIJ"), 0x0409, {}).bytes();
  // 0x18 is 24 bytes: 8 for the two sizes and 4 for the type leave 12, which is six of the ten
  // letters and no NUL. The size is a multiple of 4 and passes the minimum that 16 fails, so the
  // name itself is what gets reported.
  unterminated_name = WithDword(unterminated_name, 0x24, 0x18);  // the header ends inside the name
  // Each patch breaks one rule. Cutting at 0x24 leaves DataSize without HeaderSize. A DataSize of
  // 0x20 asks for 32 bytes where 4 remain. 0xFFFFFFFF added to offset 0x40 would wrap in 32 bits
  // to 0x3F and seem to fit. 0x0000FFFF is stored as the word 0xFFFF, meaning that an ordinal
  // follows, and then ordinal 0. LOGO and logo clash because names ignore case.
  const struct {
    const char* name;
    Bytes bytes;
    const char* error;
  } kCases[] = {
      {"empty", {}, "not a 32-bit resource file"},
      {"no marker", Bytes(good.begin() + 32, good.end()), "not a 32-bit resource file"},
      {"sizes cut short", Truncated(good, 0x24), "offset 0x20: the header runs past the end"},
      {"header size past the end", WithDword(good, 0x24, 0x1000), "header size 4096 runs past the end"},
      {"header size smaller than its fields", WithDword(good, 0x24, 0x10), "header size 16 is smaller"},
      {"header size not a multiple of 4", WithDword(good, 0x24, 0x1E), "not a multiple of 4"},
      {"header ends inside a name", unterminated_name, "has no terminating NUL"},
      {"data past the end", WithDword(good, 0x20, 0x20), "data of 32 bytes runs past the end"},
      {"huge data size", WithDword(good, 0x20, 0xFFFFFFFF), "runs past the end"},
      {"padding after the data cut", Truncated(good, good.size() - 1), "padding after the data"},
      {"type 0 after the marker", WithDword(good, 0x28, 0x0000FFFF), "type 0 is reserved"},
      {"two resources alike",
       ResWriter().Add(std::u16string(u"LOGO"), WORD(1), 9, {}).Add(std::u16string(u"logo"), WORD(1), 9, {}).bytes(),
       "two resources of type \"logo\", name #1, language 9"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const win32::Result<ResourceFile> res = ResourceFile::Parse(c.bytes);
    // A file that parses has no error text to read, so the test stops here in that case.
    ASSERT_FALSE(res);
    // Only a part of the message is compared, so the reader may put details such as the offset
    // around it.
    EXPECT_THAT(res.error(), HasSubstr(c.error));
  }
}

}  // namespace
