// Where Win32 leaves the outcome of a call undefined, libwin32 refuses it
// cleanly, so that a fault shows at once: a string buffer with no room or none
// at all (Wine's LoadStringA answers -1 for no room, writes the whole string
// for a negative size and crashes on a null buffer).
#include <windows.h>

#include <gtest/gtest.h>

#include "resource.h"
#include "win32_test_support.h"

namespace {

class StringStrictnessTest : public testing::TestWithParam<win32_test::CompiledResources> {};

TEST_P(StringStrictnessTest, LoadStringAWritesNothingWithoutRoomOrABuffer) {
  const HINSTANCE module = LoadLibraryA(GetParam().path.c_str());
  ASSERT_NE(module, nullptr) << GetLastError();
  for (int capacity : {0, -1}) {
    SCOPED_TRACE(capacity);
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(LoadStringA(module, IDS_NONE, buffer, capacity), 0);
    EXPECT_EQ(buffer[0], 'x');
  }
  EXPECT_EQ(LoadStringA(module, IDS_NONE, nullptr, 16), 0);
  FreeLibrary(module);
}

INSTANTIATE_TEST_SUITE_P(Compilers, StringStrictnessTest, testing::ValuesIn(win32_test::TrihueResourceLibraries()),
                         testing::PrintToStringParamName());

}  // namespace
