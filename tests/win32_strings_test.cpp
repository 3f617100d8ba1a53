// LoadStringA against the plug-in's compiled string table in a library's
// resources, and its handling of buffers, missing strings, bad handles and
// characters outside the code page.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "resource.h"
#include "runtime_test_resources.h"
#include "win32_test_support.h"

namespace {

using win32_test::CompiledResources;

// Each test body runs once per library that TrihueResourceLibraries lists, with that library
// loaded for the length of one test. A failed load stops the test in SetUp, so no body runs with a
// null module_.
class StringTableTest : public testing::TestWithParam<CompiledResources> {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA(GetParam().path.c_str());
    ASSERT_NE(module_, nullptr) << GetParam().path << ": " << GetLastError();
  }
  void TearDown() override { FreeLibrary(module_); }

  HINSTANCE module_ = nullptr;
};

struct StringCase {
  UINT id;
  const char* text;
};

constexpr StringCase kStringTable[] = {
    {IDS_ORIGIN_COLOR, "Origin Color"},    {IDS_X_COLOR, "X Color"},          {IDS_Y_COLOR, "Y Color"},
    {IDS_Z_COLOR, "Z Color"},              {IDS_TRIHUE_PARAMETERS, "Trihue Parameters"},
    {IDS_TRIHUE_CLASS_NAME, "Trihue"},     {IDS_NONE, "None"},
};

TEST_P(StringTableTest, LoadsEveryStringOfTheTable) {
  for (const StringCase& c : kStringTable) {
    SCOPED_TRACE(c.id);
    char buffer[256];
    // LoadStringA returns the length without the terminator, so "X Color" must give 7.
    EXPECT_EQ(LoadStringA(module_, c.id, buffer, sizeof buffer), int(std::strlen(c.text)));
    EXPECT_STREQ(buffer, c.text);
  }
}

TEST_P(StringTableTest, ACapacityBelowTheLengthTruncatesAndTerminates) {
  struct CapacityCase {
    int capacity;
    const char* text;
  };
  // "Trihue Parameters" has 17 characters.
  constexpr CapacityCase kCases[] = {
      {18, "Trihue Parameters"}, {17, "Trihue Parameter"}, {7, "Trihue"}, {2, "T"}, {1, ""},
  };
  for (const CapacityCase& c : kCases) {
    SCOPED_TRACE(c.capacity);
    char buffer[32];
    // The fill makes the byte at index capacity a sentinel. With capacity 7, "Trihue" and its
    // terminator take indexes 0 to 6, the call returns 6 and buffer[7] must still be 'x'. The
    // largest capacity, 18, stays inside the 32 bytes.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(LoadStringA(module_, IDS_TRIHUE_PARAMETERS, buffer, c.capacity), int(std::strlen(c.text)));
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(buffer[c.capacity], 'x') << "wrote past the capacity";
  }
}

TEST_P(StringTableTest, AMissingStringGivesZeroAndAnEmptyBuffer) {
  // 10084 sits in a block that exists; the others in blocks that do not.
  for (UINT id : {10084u, 10095u, 0u, 30449u, 65535u}) {
    SCOPED_TRACE(id);
    // The buffer starts with text, so an empty string afterwards proves that the call wrote the
    // terminator itself.
    char buffer[8] = "garbage";
    EXPECT_EQ(LoadStringA(module_, id, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
  }
}

TEST_P(StringTableTest, OnlyTheLowWordOfTheIdCounts) {
  char buffer[32];
  // Adding 0x10000 changes only the high word; the low word is still IDS_NONE, hence the 4
  // characters of "None".
  EXPECT_EQ(LoadStringA(module_, 0x10000u + IDS_NONE, buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "None");
}

INSTANTIATE_TEST_SUITE_P(Compilers, StringTableTest, testing::ValuesIn(win32_test::TrihueResourceLibraries()),
                         testing::PrintToStringParamName());

TEST(LoadStringTest, ABadHandleGivesZeroAndAnEmptyBuffer) {
  const HINSTANCE stale = LoadLibraryA(WIN32_FIXTURE_WITH_RESOURCES);
  ASSERT_NE(stale, nullptr) << GetLastError();
  // The handle goes stale only if this drops the last reference, so no other test may keep the
  // same library loaded.
  ASSERT_TRUE(FreeLibrary(stale));
  int local = 0;
  const struct {
    const char* name;
    HINSTANCE handle;
  } kHandles[] = {
      {"null", nullptr},
      {"stale", stale},
      {"small number", reinterpret_cast<HINSTANCE>(std::uintptr_t{0x1234})},
      {"pointer to data", reinterpret_cast<HINSTANCE>(&local)},
  };
  for (const auto& h : kHandles) {
    SCOPED_TRACE(h.name);
    char buffer[8] = "garbage";
    EXPECT_EQ(LoadStringA(h.handle, IDS_NONE, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
  }
}

TEST(LoadStringTest, ConvertsToTheSingleByteCodePage) {
  const HINSTANCE program = GetModuleHandleA(nullptr);
  char buffer[32];
  EXPECT_EQ(LoadStringA(program, IDS_TEST_BEYOND_CODE_PAGE, buffer, sizeof buffer), 13);
  EXPECT_STREQ(buffer, "Caf\xe9 \x80" "5 ? ?" "?!") << "each unit of the surrogate pair is one byte";
  // Room for 6 leaves 5 characters and the terminator, so the text ends with the space after the
  // accented letter.
  EXPECT_EQ(LoadStringA(program, IDS_TEST_BEYOND_CODE_PAGE, buffer, 6), 5) << "one byte per character";
  EXPECT_STREQ(buffer, "Caf\xe9 ");
}

}  // namespace
