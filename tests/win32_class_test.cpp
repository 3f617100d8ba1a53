// Window classes: registering and unregistering, the class a window gets for
// the instance it is made with, class names and atoms, and the last error of
// each failure.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Set before a call, so that afterwards an error the call has set can be told from one left over,
// or from none set.
constexpr DWORD kUntouched = 0xDEADBEEF;

// Both procedures behave alike; the tests tell by the address which class a window got.
LRESULT CALLBACK FirstProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}
LRESULT CALLBACK SecondProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// Fills in only what the tests vary and leaves the rest zero. The name is not copied, so it must
// last until the class is registered.
WNDCLASSA ClassOf(const char* name, HINSTANCE instance, WNDPROC procedure = FirstProc, UINT style = 0) {
  WNDCLASSA wc{};
  wc.style = style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.lpszClassName = name;
  return wc;
}

// The program's module and a library's, each registering classes under its
// own instance; every class a test registers is unregistered after.
class ClassTest : public testing::Test {
 protected:
  // The library is loaded once for all tests of the suite. Failures are left to SetUp, whose
  // assertions stop each test before its body.
  static void SetUpTestSuite() {
    program_ = GetModuleHandleA(nullptr);
    library_ = LoadLibraryA(WIN32_FIXTURE_WITHOUT_RESOURCES);
  }
  static void TearDownTestSuite() { FreeLibrary(library_); }
  void SetUp() override {
    ASSERT_NE(program_, nullptr);
    ASSERT_NE(library_, nullptr) << GetLastError();
  }
  // Windows go first, because a class can't be unregistered while a window of it exists. Windows
  // and classes that a test has already ended are tried again, and the results are ignored.
  void TearDown() override {
    for (HWND window : windows_) DestroyWindow(window);
    for (const auto& [name, instance] : registered_) UnregisterClassA(name.c_str(), instance);
  }

  // Notes only what was registered, so that a refused duplicate adds no second entry for TearDown.
  // After a failure it calls nothing more, so the caller can still read RegisterClassA's last
  // error. The name is stored as text, so wc must carry a string and not an atom.
  ATOM Register(const WNDCLASSA& wc) {
    const ATOM atom = RegisterClassA(&wc);
    if (atom) registered_.emplace_back(wc.lpszClassName, wc.hInstance);
    return atom;
  }
  // Makes a small popup that is never shown, and notes it for TearDown. As in Register, a failure
  // leaves the last error as the call set it.
  HWND Create(LPCSTR className, HINSTANCE instance) {
    HWND window = CreateWindowExA(0, className, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, instance, nullptr);
    if (window) windows_.push_back(window);
    return window;
  }
  static WNDPROC ProcedureOf(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)); }

  static inline HINSTANCE program_ = nullptr;
  static inline HINSTANCE library_ = nullptr;
  std::vector<std::pair<std::string, HINSTANCE>> registered_;
  std::vector<HWND> windows_;
};

TEST_F(ClassTest, RegisteringReturnsTheClassAtomWhichNamesTheClassToo) {
  const ATOM atom = Register(ClassOf("ClassTestAtom", program_));
  ASSERT_NE(atom, 0);
  WNDCLASSEXA info{};
  info.cbSize = sizeof info;
  // The result is not just true: on success it is the class's atom.
  EXPECT_EQ(GetClassInfoExA(program_, "ClassTestAtom", &info), BOOL(atom));
  EXPECT_EQ(info.lpfnWndProc, FirstProc);
  EXPECT_EQ(info.hInstance, program_);
  // The atom stands in the place of the name pointer, and the window must still report the name as
  // text.
  HWND window = Create(MAKEINTATOM(atom), program_);
  ASSERT_NE(window, nullptr);
  char name[32];
  // 13 characters, without the terminating null.
  EXPECT_EQ(GetClassNameA(window, name, sizeof name), 13);
  EXPECT_STREQ(name, "ClassTestAtom");
}

TEST_F(ClassTest, ALocalClassRegisteredTwiceWithOneInstanceFails) {
  ASSERT_TRUE(Register(ClassOf("ClassTestTwice", program_)));
  SetLastError(kUntouched);
  // Differs in case and in procedure, but neither makes it another class; the instance does, as
  // the third registration shows.
  EXPECT_EQ(Register(ClassOf("CLASSTESTtwice", program_, SecondProc)), 0) << "names compare without case";
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_ALREADY_EXISTS));
  EXPECT_NE(Register(ClassOf("ClassTestTwice", library_, SecondProc)), 0) << "another instance has a class of its own";
}

TEST_F(ClassTest, TwoGlobalClassesOfOneNameFailWhateverTheirInstances) {
  ASSERT_TRUE(Register(ClassOf("ClassTestGlobalTwice", program_, FirstProc, CS_GLOBALCLASS)));
  SetLastError(kUntouched);
  // For global classes the instance does not count: the library is refused a name the program has
  // taken.
  EXPECT_EQ(Register(ClassOf("ClassTestGlobalTwice", library_, SecondProc, CS_GLOBALCLASS)), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_ALREADY_EXISTS));
}

// CreateWindowExA and GetClassInfoA both answer ERROR_CLASS_DOES_NOT_EXIST.
TEST_F(ClassTest, AWindowOfAnUnknownClassIsNotMade) {
  // Marked again before the second call as well, so that the first one's error can't pass for it.
  SetLastError(kUntouched);
  EXPECT_EQ(Create("ClassTestNeverRegistered", program_), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_DOES_NOT_EXIST));
  WNDCLASSA info{};
  SetLastError(kUntouched);
  EXPECT_FALSE(GetClassInfoA(program_, "ClassTestNeverRegistered", &info));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_DOES_NOT_EXIST));
}

// A window gets the local class of the instance it is made with, else a
// global class, else the system's.
TEST_F(ClassTest, TheClassIsLookedUpForTheInstanceTheWindowIsMadeWith) {
  ASSERT_TRUE(Register(ClassOf("ClassTestLocal", library_)));
  SetLastError(kUntouched);
  EXPECT_EQ(Create("ClassTestLocal", program_), nullptr) << "a local class of another instance";
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_DOES_NOT_EXIST));
  EXPECT_NE(Create("ClassTestLocal", library_), nullptr);

  ASSERT_TRUE(Register(ClassOf("ClassTestGlobal", library_, FirstProc, CS_GLOBALCLASS)));
  EXPECT_NE(Create("ClassTestGlobal", program_), nullptr) << "a global class of another instance";

  // Now the name exists twice: the library's global class with FirstProc and the program's local
  // one with SecondProc. The program's window takes the local class, while the library, which has
  // no local one, still gets the global.
  ASSERT_TRUE(Register(ClassOf("ClassTestGlobal", program_, SecondProc)));
  EXPECT_EQ(ProcedureOf(Create("ClassTestGlobal", program_)), SecondProc) << "the instance's local class comes first";
  EXPECT_EQ(ProcedureOf(Create("ClassTestGlobal", library_)), FirstProc);

  // A system class name can be reused locally, and only the program's own windows are affected.
  ASSERT_TRUE(Register(ClassOf("Button", program_, SecondProc)));
  EXPECT_EQ(ProcedureOf(Create("Button", program_)), SecondProc) << "a local class before the system's";
  EXPECT_NE(ProcedureOf(Create("Button", library_)), SecondProc);
}

TEST_F(ClassTest, TheNullInstanceStandsForTheProgramsOwnModule) {
  // Registered without an instance and then found with the program's handle and with null alike,
  // but not with the library's.
  ASSERT_TRUE(Register(ClassOf("ClassTestNullInstance", nullptr)));
  const HINSTANCE program = GetModuleHandleA(nullptr);
  ASSERT_NE(program, nullptr);
  WNDCLASSA info{};
  EXPECT_TRUE(GetClassInfoA(program, "ClassTestNullInstance", &info));
  EXPECT_NE(Create("ClassTestNullInstance", program), nullptr);
  EXPECT_NE(Create("ClassTestNullInstance", nullptr), nullptr);
  EXPECT_EQ(Create("ClassTestNullInstance", library_), nullptr);
}

TEST_F(ClassTest, GetClassInfoFindsWhatAWindowOfThatInstanceWouldGet) {
  ASSERT_TRUE(Register(ClassOf("ClassTestInfo", library_, SecondProc, CS_GLOBALCLASS)));
  WNDCLASSA info{};
  // Asks for the program, with a name in lower case, and finds the library's class because that
  // one is global.
  ASSERT_TRUE(GetClassInfoA(program_, "classtestinfo", &info));
  EXPECT_EQ(info.lpfnWndProc, SecondProc);
  EXPECT_NE(info.style & CS_GLOBALCLASS, 0u);
  EXPECT_TRUE(GetClassInfoA(nullptr, "Static", &info)) << "the system's classes need no instance";
}

TEST_F(ClassTest, TheExtraBytesOfAClassStartAsZeroAndEndAtTheirSize) {
  WNDCLASSA wc = ClassOf("ClassTestExtra", program_);
  // Room for two pointer-sized values, at offsets 0 and sizeof(LONG_PTR).
  wc.cbWndExtra = 2 * sizeof(LONG_PTR);
  ASSERT_TRUE(Register(wc));
  HWND window = Create("ClassTestExtra", program_);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetWindowLongPtrA(window, 0), 0);
  EXPECT_EQ(GetWindowLongPtrA(window, sizeof(LONG_PTR)), 0);
  const LONG_PTR pointer = LONG_PTR(0x00007F12345678A0LL);
  SetLastError(kUntouched);
  // Returns the value before, which is 0 here, and 0 is also what a failure returns; the last
  // error decides between them.
  EXPECT_EQ(SetWindowLongPtrA(window, sizeof(LONG_PTR), pointer), 0);
  EXPECT_EQ(GetLastError(), kUntouched) << "success leaves the last error, so that a previous 0 can be told apart";
  EXPECT_EQ(GetWindowLongPtrA(window, sizeof(LONG_PTR)), pointer);
  // The shorter call reads the first 4 bytes at the offset, which hold the low half of the
  // pointer: 0x345678A0 of 0x00007F12345678A0.
  EXPECT_EQ(GetWindowLongA(window, sizeof(LONG_PTR)), LONG(0x345678A0));
  // A value must fit as a whole. With 8-byte pointers there are 16 extra bytes: a read at 9 would
  // end at 17, one at 16 starts past the end, and -100 names no value of the window.
  for (int index : {int(sizeof(LONG_PTR)) + 1, 2 * int(sizeof(LONG_PTR)), -100}) {
    SCOPED_TRACE(index);
    SetLastError(kUntouched);
    EXPECT_EQ(GetWindowLongPtrA(window, index), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_INDEX));
  }
}

TEST_F(ClassTest, AClassNameIsCutToTheBuffer) {
  ASSERT_TRUE(Register(ClassOf("ClassTestNameCut", program_)));
  // Made with the name in lower case; the name read back is the one that was registered.
  HWND window = Create("classtestnamecut", program_);
  ASSERT_NE(window, nullptr);
  // The name has 16 characters and the null needs one more: a capacity of 17 holds it whole, 16
  // cuts it to 15, and 1 leaves only the null.
  const struct {
    int capacity;
    int copied;
    const char* name;
  } kCases[] = {{64, 16, "ClassTestNameCut"}, {17, 16, "ClassTestNameCut"}, {16, 15, "ClassTestNameCu"},
                {6, 5, "Class"},              {1, 0, ""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.capacity);
    char buffer[64];
    // Filled with a letter, so that a missing null would show in the text compared below.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_EQ(GetClassNameA(window, buffer, c.capacity), c.copied);
    EXPECT_STREQ(buffer, c.name);
  }
}

TEST_F(ClassTest, UnregisteringWaitsForTheLastWindowAndNamesTheInstance) {
  ASSERT_TRUE(Register(ClassOf("ClassTestUnregister", program_)));
  HWND window = Create("ClassTestUnregister", program_);
  ASSERT_NE(window, nullptr);
  SetLastError(kUntouched);
  EXPECT_FALSE(UnregisterClassA("ClassTestUnregister", program_));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_HAS_WINDOWS));
  SetLastError(kUntouched);
  // With the wrong instance the class is not found at all, so the error differs from the one for a
  // class still in use.
  EXPECT_FALSE(UnregisterClassA("ClassTestUnregister", library_));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_DOES_NOT_EXIST));

  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_TRUE(UnregisterClassA("ClassTestUnregister", program_));
  SetLastError(kUntouched);
  EXPECT_FALSE(UnregisterClassA("ClassTestUnregister", program_));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_DOES_NOT_EXIST));
  EXPECT_EQ(Create("ClassTestUnregister", program_), nullptr);
  // TearDown now has this class in its list twice; its second attempt finds nothing left to
  // unregister.
  EXPECT_TRUE(Register(ClassOf("ClassTestUnregister", program_))) << "the name is free again";
}

}  // namespace
