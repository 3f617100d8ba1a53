// What libwin32's modules hold beyond the platform's calls: the reasons that a
// failed load gives, the modules of mapped libraries, modules made from .res
// bytes, handles that go stale and lookups from many threads.
#include <windows.h>
#include <win32/module.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "resource.h"
#include "win32_test_support.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;
using win32_test::Bytes;

// The result of LoadStringA is dropped, so this relies on the call ending the buffer with a zero
// even when it fails: a stale handle or a missing string then gives "". A string longer than 255
// bytes would come back cut.
std::string LoadedString(HINSTANCE module, UINT id) {
  char buffer[256];
  LoadStringA(module, id, buffer, sizeof buffer);
  return buffer;
}

// The length that FormatMessageA returns bounds the text, so a failed call, which returns 0, gives
// an empty string. No arguments are passed, hence the flag that leaves inserts such as %1
// unexpanded. Call it before the last error is set again, or the loader's reason is gone.
std::string SystemMessage(DWORD code) {
  char text[1024];
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                      text, sizeof text, nullptr);
  return std::string(text, length);
}

// A file in a fresh temporary folder, removed with the fixture.
class ModuleFileTest : public testing::Test {
 protected:
  // remove_all does not treat a missing folder as an error, so tests that never call WriteFile
  // pass through here too.
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string WriteFile(const std::string& name, const Bytes& bytes) {
    std::filesystem::create_directories(folder_);
    const std::string path = (folder_ / name).string();
    // The stream is a temporary: it closes at the end of this statement, so the file is flushed
    // before its path is handed to a loader.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
    return path;
  }
  std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                  ("win32_module_test_" + std::to_string(::getpid()));
};

// The platform's codes say what kind of failure it was; the message of the
// code adds what the dynamic linker or the resource reader found.
TEST_F(ModuleFileTest, AFailedLoadExplainsItselfInTheMessageOfItsCode) {
  Bytes damaged = win32_test::ReadFileBytes(WIN32_FIXTURE_WITH_RESOURCES);
  const Bytes res = win32_test::ReadFileBytes(TRIHUE_RES_PATH);
  // The library holds the .res bytes verbatim, so a search finds where they begin; without the
  // check below, a miss would write past the end.
  const auto at = std::search(damaged.begin(), damaged.end(), res.begin(), res.end());
  ASSERT_NE(at, damaged.end());
  at[4] = 0x01;  // the marker entry's header size
  const struct {
    const char* name;
    std::string path;
    DWORD code;
    // HasSubstr finds an empty reason in any message, so the rows that leave it empty check just
    // the code and the path.
    const char* reason;
  } kCases[] = {
      {"missing", (folder_ / "missing.so").string(), ERROR_MOD_NOT_FOUND, "No such file or directory"},
      {"a folder", std::filesystem::temp_directory_path().string(), ERROR_BAD_EXE_FORMAT, ""},
      {"not a library", TRIHUE_SOURCE_DIR "/trihue/plugin/trihue.rc", ERROR_BAD_EXE_FORMAT, ""},
      {"damaged resources", WriteFile("damaged.so", damaged), ERROR_BAD_EXE_FORMAT,
       "section .rsrc: not a 32-bit resource file"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadLibraryA(c.path.c_str()), nullptr);
    ASSERT_EQ(GetLastError(), c.code);
    const std::string message = SystemMessage(c.code);
    EXPECT_THAT(message, HasSubstr(c.path));
    EXPECT_THAT(message, HasSubstr(c.reason));
  }
}

TEST_F(ModuleFileTest, TheLoadersReasonGoesWhenAnotherErrorIsSet) {
  const std::string missing = (folder_ / "missing.so").string();
  EXPECT_EQ(LoadLibraryA(missing.c_str()), nullptr);
  EXPECT_THAT(SystemMessage(ERROR_MOD_NOT_FOUND), HasSubstr(missing));
  // Setting even the same code drops the detail, which belongs to the failed load and not to the
  // number; what remains is the plain system text.
  SetLastError(ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(SystemMessage(ERROR_MOD_NOT_FOUND), "The specified module could not be found.\r\n");
}

TEST(ModuleTest, AProgramsModuleHasTheResourcesOfItsFile) {
  // The module of a library that the program was linked with, not loaded.
  HMODULE runtime = nullptr;
  // FROM_ADDRESS makes the name argument an address inside the wanted module, here that of a
  // libwin32 function. UNCHANGED_REFCOUNT takes no reference, so the test owes no FreeLibrary.
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCSTR>(&win32::FindModule), &runtime));
  EXPECT_EQ(std::filesystem::path(win32::FindModule(runtime)->file_name()).filename(), "libwin32.so");
  EXPECT_TRUE(win32::FindModule(runtime)->resources().entries().empty());
  EXPECT_TRUE(FreeLibrary(runtime)) << "a mapped library is never unloaded";
  EXPECT_NE(win32::FindModule(runtime), nullptr);

  HMODULE none = nullptr;
  EXPECT_FALSE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                  reinterpret_cast<LPCSTR>(std::uintptr_t{16}), &none));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}

TEST(ModuleTest, BadResourceBytesNameTheModule) {
  std::string error;
  EXPECT_EQ(win32::CreateModuleFromResources(Bytes{1, 2, 3}, "scratch.res", &error), nullptr);
  EXPECT_THAT(error, StartsWith("scratch.res: not a 32-bit resource file"));
}

TEST(ModuleTest, ADestroyedModulesHandleStaysStaleWhenItsSlotIsReused) {
  const Bytes res = win32_test::ReadFileBytes(TRIHUE_RES_PATH);
  const HINSTANCE first = win32::CreateModuleFromResources(res, "first");
  ASSERT_NE(first, nullptr);
  // The shared pointer keeps the module alive, so destroying the handle ends lookups by it but not
  // the object.
  const std::shared_ptr<const win32::Module> kept = win32::FindModule(first);
  ASSERT_TRUE(win32::DestroyModule(first));
  EXPECT_FALSE(win32::DestroyModule(first));
  EXPECT_EQ(win32::FindModule(first), nullptr);
  EXPECT_EQ(kept->file_name(), "first") << "a module found before stays usable";

  const HINSTANCE second = win32::CreateModuleFromResources(res, "second");
  ASSERT_NE(second, nullptr);
  // The handles must differ even if the second module takes the first one's slot; otherwise the
  // old handle would reach the new module and load "None".
  EXPECT_NE(second, first);
  EXPECT_EQ(win32::FindModule(first), nullptr);
  EXPECT_EQ(LoadedString(first, IDS_NONE), "");
  EXPECT_EQ(win32::FindModule(second)->file_name(), "second");
  EXPECT_EQ(LoadedString(second, IDS_NONE), "None");
  EXPECT_TRUE(win32::DestroyModule(second));
}

TEST(ModuleTest, HandlesThatDesignateNoModuleAreRefused) {
  int local = 0;
  // Generation 0 is never handed out; a slot far beyond any the registry has
  // made; an address. (A generation of 1 and a low slot may be a live module
  // that an earlier test of the same process made.)
  const std::uintptr_t kValues[] = {0, 1, 0x1234, 0xFFFFFFFF, 0x17FFFFFFFull, ~std::uintptr_t{0},
                                    reinterpret_cast<std::uintptr_t>(&local)};
  for (std::uintptr_t value : kValues) {
    SCOPED_TRACE(value);
    const HINSTANCE handle = reinterpret_cast<HINSTANCE>(value);
    EXPECT_EQ(win32::FindModule(handle), nullptr);
    EXPECT_FALSE(win32::DestroyModule(handle));
  }
}

TEST(ModuleTest, ThreadsCreateFindAndDestroyModulesSafely) {
  const Bytes res = win32_test::ReadFileBytes(TRIHUE_RES_PATH);
  constexpr int kThreads = 8;
  constexpr int kRounds = 100;
  // Sized before the threads start and indexed by thread, so each thread writes its own element
  // and needs no lock.
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is copied because the loop goes on changing it; the captured references stay valid because
    // the threads are joined before the test ends.
    threads.emplace_back([&, t] {
      const std::string name = "thread " + std::to_string(t);
      for (int round = 0; round < kRounds; ++round) {
        const HINSTANCE module = win32::CreateModuleFromResources(res, name);
        const std::shared_ptr<const win32::Module> found = win32::FindModule(module);
        // A name per thread shows up a handle that reaches another thread's module. The null test
        // comes first, so a failed lookup counts as a mismatch and is not dereferenced.
        if (!found || found->file_name() != name || LoadedString(module, IDS_NONE) != "None") ++mismatches[t];
        if (!win32::DestroyModule(module) || win32::FindModule(module)) ++mismatches[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_THAT(mismatches, testing::Each(0));
}

}  // namespace
