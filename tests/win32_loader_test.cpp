// The loader as the platform documents it: LoadLibraryA, GetProcAddress,
// FreeLibrary, GetModuleFileNameA, GetModuleHandleExA, the process entry's
// calls and the last error after each failure. Written only against the
// platform's API, so that it holds the stand-in to what the real loader does.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "resource.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

using AttachedModuleProc = HINSTANCE (*)();
using AnchorProc = int (*)();

template <class T>
T Procedure(HMODULE module, const char* name) {
  return reinterpret_cast<T>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

std::string LoadedString(HINSTANCE module, UINT id) {
  char buffer[256] = "";
  LoadStringA(module, id, buffer, sizeof buffer);
  return buffer;
}

std::string FileNameOf(HMODULE module) {
  char buffer[1024];
  const DWORD length = GetModuleFileNameA(module, buffer, sizeof buffer);
  return std::string(buffer, length < sizeof buffer ? length : 0);
}

// A copy of a fixture library in a folder of its own, so that the log its
// process entry writes beside itself is the test's alone.
class LoaderTest : public testing::Test {
 protected:
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string Copy(const char* fixture, const std::string& name) {
    fs::create_directories(folder_);
    const fs::path copy = folder_ / name;
    fs::copy_file(fixture, copy, fs::copy_options::overwrite_existing);
    return copy.string();
  }
  static std::vector<std::string> EntryCalls(const std::string& library) {
    std::ifstream log(library + ".log");
    std::vector<std::string> calls;
    for (std::string line; std::getline(log, line);) calls.push_back(line);
    return calls;
  }

  fs::path folder_ = fs::temp_directory_path() / ("trihue-loader-test-" + std::to_string(std::random_device()()) +
                                                 "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(LoaderTest, ALoadAttachesBeforeItReturnsAndTheLastFreeDetaches) {
  const std::string path = Copy(WIN32_FIXTURE_WITH_RESOURCES, "probe.dll");
  const HMODULE module = LoadLibraryA(path.c_str());
  ASSERT_NE(module, nullptr) << GetLastError();
  EXPECT_THAT(EntryCalls(path), ElementsAre("attach"));
  EXPECT_EQ(Procedure<AttachedModuleProc>(module, "win32_module_fixture_attached_module")(), module)
      << "the process entry is given the handle that the load answers";
  EXPECT_EQ(LoadedString(module, IDS_TRIHUE_CLASS_NAME), "Trihue");

  // A second load counts a reference and attaches nothing.
  EXPECT_EQ(LoadLibraryA(path.c_str()), module);
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_THAT(EntryCalls(path), ElementsAre("attach"));
  EXPECT_EQ(LoadedString(module, IDS_NONE), "None") << "still loaded";

  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_THAT(EntryCalls(path), ElementsAre("attach", "detach"));
}

TEST_F(LoaderTest, AnAttachThatFailsFailsTheLoadAndUnloadsTheLibrary) {
  const std::string path = Copy(WIN32_FIXTURE_REFUSING_ATTACH, "refusing.dll");
  SetLastError(0);
  EXPECT_EQ(LoadLibraryA(path.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_DLL_INIT_FAILED));
  EXPECT_EQ(GetModuleHandleA("refusing.dll"), nullptr);
  EXPECT_THAT(EntryCalls(path), ElementsAre("attach", "detach")) << "a refused attach is followed by a detach";
}

TEST_F(LoaderTest, AFileThatIsMissingOrNoLibraryIsRefusedWithItsCode) {
  const std::string missing = (folder_ / "missing.dll").string();
  const std::string text = (folder_ / "text.dll").string();
  fs::create_directories(folder_);
  std::ofstream(text) << "not a library\n";
  const struct {
    const char* name;
    std::string path;
    DWORD error;
  } kCases[] = {
      {"missing", missing, ERROR_MOD_NOT_FOUND},
      {"not a library", text, ERROR_BAD_EXE_FORMAT},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA(c.path.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

// A bare name is looked for on the loader's search path, where the library
// beside the program comes before the current folder; the module's file and
// its resources are that library's, whatever the current folder holds under
// the same name.
TEST_F(LoaderTest, ABareNameGivesTheResourcesOfTheFileThatWasLoaded) {
  const fs::path real = fs::absolute(WIN32_FIXTURE_WITH_RESOURCES);  // before the current folder changes
  const std::string name = real.filename().string();
  fs::create_directories(folder_);
  struct CurrentFolder {
    explicit CurrentFolder(const fs::path& folder) : before(fs::current_path()) { fs::current_path(folder); }
    ~CurrentFolder() { fs::current_path(before); }
    fs::path before;
  } inFolder(folder_);
  // A sanitizer's interceptor of the dynamic linker hides libwin32's search
  // path (the folder it lies in), and then the name is found nowhere.
  if (const HMODULE probe = LoadLibraryA(name.c_str())) {
    FreeLibrary(probe);
  } else {
    GTEST_SKIP() << name << " is not on this build's search path (" << GetLastError() << ")";
  }

  Copy(WIN32_FIXTURE_WITHOUT_RESOURCES, name);  // another library of that name in the current folder
  const HMODULE module = LoadLibraryA(name.c_str());
  ASSERT_NE(module, nullptr) << GetLastError();
  EXPECT_TRUE(fs::equivalent(FileNameOf(module), real)) << FileNameOf(module);
  EXPECT_EQ(LoadedString(module, IDS_ORIGIN_COLOR), "Origin Color");
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(LoaderTest, ProceduresAreFoundByNameAndAMissingOneSetsItsCode) {
  const HMODULE module = LoadLibraryA(Copy(WIN32_FIXTURE_WITHOUT_RESOURCES, "plain.dll").c_str());
  ASSERT_NE(module, nullptr) << GetLastError();
  const auto anchor = Procedure<AnchorProc>(module, "win32_module_fixture_anchor");
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor(), 1037);

  SetLastError(0);
  EXPECT_EQ(GetProcAddress(module, "NoSuchProcedure"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
  char buffer[8] = "garbage";
  EXPECT_EQ(LoadStringA(module, IDS_NONE, buffer, sizeof buffer), 0) << "a library without resources";
  EXPECT_STREQ(buffer, "");
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(LoaderTest, AFreedLibrarysHandleDesignatesNothing) {
  const HMODULE module = LoadLibraryA(Copy(WIN32_FIXTURE_WITHOUT_RESOURCES, "plain.dll").c_str());
  ASSERT_NE(module, nullptr) << GetLastError();
  ASSERT_TRUE(FreeLibrary(module));
  char buffer[16];
  SetLastError(0);
  EXPECT_EQ(GetModuleFileNameA(module, buffer, sizeof buffer), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(module, "win32_module_fixture_anchor"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}

TEST_F(LoaderTest, AModulesFileNameIsItsPathAndIsCutToTheBuffer) {
  const std::string path = Copy(WIN32_FIXTURE_WITHOUT_RESOURCES, "plain.dll");
  const HMODULE module = LoadLibraryA(path.c_str());
  ASSERT_NE(module, nullptr) << GetLastError();
  const std::string name = FileNameOf(module);
  EXPECT_TRUE(fs::equivalent(name, path)) << name;

  // Whether the last byte is the name's or a NUL depends on the version of
  // Windows (Wine writes the name's, as Windows XP did; libwin32 the NUL, as
  // later versions do).
  char cut[6] = "xxxxx";
  SetLastError(0);
  EXPECT_EQ(GetModuleFileNameA(module, cut, sizeof cut), DWORD(sizeof cut));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(cut, sizeof cut - 1), name.substr(0, sizeof cut - 1));
  FreeLibrary(module);
}

TEST_F(LoaderTest, AnAddressFindsTheModuleThatHoldsIt) {
  const HMODULE module = LoadLibraryA(Copy(WIN32_FIXTURE_WITH_RESOURCES, "probe.dll").c_str());
  ASSERT_NE(module, nullptr) << GetLastError();
  const auto anchor = Procedure<AnchorProc>(module, "win32_module_fixture_anchor");
  HMODULE found = nullptr;
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCSTR>(anchor), &found));
  EXPECT_EQ(found, module);
  EXPECT_EQ(LoadedString(found, IDS_ORIGIN_COLOR), "Origin Color") << "a library reaches its own resources so";

  // The program's own code belongs to the program's module.
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCSTR>(&LoadedString), &found));
  EXPECT_EQ(found, GetModuleHandleA(nullptr));
  EXPECT_NE(found, nullptr);

  // Without UNCHANGED_REFCOUNT the lookup holds a reference of its own.
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(anchor), &found));
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(anchor(), 1037) << "still loaded";
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(LoaderTest, LookupsThatCannotBeAnsweredSetTheirCodes) {
  HMODULE found = reinterpret_cast<HMODULE>(1);
  SetLastError(0);
  EXPECT_FALSE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, "no-such-module.dll", &found));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(found, nullptr);
  SetLastError(0);
  EXPECT_FALSE(GetModuleHandleExA(0, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  SetLastError(0);
  EXPECT_FALSE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                  nullptr, &found));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(SystemMessageTest, TheLoadersCodesHaveTextsThatEndInALineEnd) {
  for (DWORD code : {DWORD(ERROR_MOD_NOT_FOUND), DWORD(ERROR_PROC_NOT_FOUND), DWORD(ERROR_DLL_INIT_FAILED)}) {
    SCOPED_TRACE(code);
    SetLastError(0);
    char text[512];
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        text, sizeof text, nullptr);
    ASSERT_GT(length, 2u);
    EXPECT_EQ(std::string(text + length - 2), "\r\n");
  }
}

}  // namespace
