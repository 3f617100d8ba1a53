// Where Win32 leaves the outcome of a call undefined, libwin32 refuses it
// cleanly, so that a fault shows at once: a string buffer with no room or none
// at all (Wine's LoadStringA answers -1 for no room, writes the whole string
// for a negative size and crashes on a null buffer), handles of the wrong
// kind or already deleted (Wine's FillRect answers 1 for any of them), and a
// number that was never a window's handle (on Wine it may designate one of
// its own windows).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "resource.h"
#include "support/window_calls.h"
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

TEST(GdiStrictnessTest, FillRectRefusesHandlesOfTheWrongKindOrDeleted) {
  const HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  const HDC dc = GetDC(window);
  const RECT rect{0, 0, 10, 10};
  const HBRUSH brush = CreateSolidBrush(RGB(9, 8, 7));
  EXPECT_EQ(FillRect(reinterpret_cast<HDC>(window), &rect, brush), 0) << "a window is no device context";
  EXPECT_EQ(FillRect(reinterpret_cast<HDC>(brush), &rect, brush), 0) << "nor is a brush";
  DeleteObject(brush);
  EXPECT_EQ(FillRect(dc, &rect, brush), 0) << "a deleted brush";
  ReleaseDC(window, dc);
  DestroyWindow(window);
}

TEST(WindowStrictnessTest, AHandleThatNeverWasFailsEveryCallAsAStaleOneDoes) {
  ExpectEveryWindowCallToFail(reinterpret_cast<HWND>(std::uintptr_t(0xDEADBEEF0000ULL)));
}

}  // namespace
