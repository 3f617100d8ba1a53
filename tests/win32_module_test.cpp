// The module registry: modules from library files and from .res bytes, the
// errors that name the file, handles that go stale, lookups from many threads,
// and finding the file of a loaded library by an address inside it.
#include <windows.h>
#include <win32/module.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <dlfcn.h>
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

std::string LoadedString(HINSTANCE module, UINT id) {
  char buffer[256];
  LoadStringA(module, id, buffer, sizeof buffer);
  return buffer;
}

// A file in a fresh temporary folder, removed with the fixture.
class ModuleFileTest : public testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string WriteFile(const std::string& name, const Bytes& bytes) {
    std::filesystem::create_directories(folder_);
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
    return path;
  }
  std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                  ("win32_module_test_" + std::to_string(::getpid()));
};

TEST_F(ModuleFileTest, ALibraryWithResourcesServesItsStrings) {
  std::string error;
  const HINSTANCE module = win32::CreateModuleFromFile(WIN32_FIXTURE_WITH_RESOURCES, &error);
  ASSERT_NE(module, nullptr) << error;
  EXPECT_EQ(win32::FindModule(module)->file_name(), WIN32_FIXTURE_WITH_RESOURCES);
  EXPECT_EQ(LoadedString(module, IDS_TRIHUE_CLASS_NAME), "Trihue");
  EXPECT_TRUE(win32::DestroyModule(module));
}

TEST_F(ModuleFileTest, ALibraryWithoutResourcesIsAModuleWithoutResources) {
  std::string error;
  const HINSTANCE module = win32::CreateModuleFromFile(WIN32_FIXTURE_WITHOUT_RESOURCES, &error);
  ASSERT_NE(module, nullptr) << error;
  EXPECT_TRUE(win32::FindModule(module)->resources().entries().empty());
  char buffer[8] = "garbage";
  EXPECT_EQ(LoadStringA(module, IDS_NONE, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  win32::DestroyModule(module);
}

TEST_F(ModuleFileTest, FailuresNameTheFileAndTheFault) {
  Bytes damaged = win32_test::ReadFileBytes(WIN32_FIXTURE_WITH_RESOURCES);
  const Bytes res = win32_test::ReadFileBytes(TRIHUE_RES_PATH);
  const auto at = std::search(damaged.begin(), damaged.end(), res.begin(), res.end());
  ASSERT_NE(at, damaged.end());
  at[4] = 0x01;  // the marker entry's header size
  const std::string missing = (folder_ / "missing.so").string();
  const struct {
    const char* name;
    std::string path;
    const char* error;
  } kCases[] = {
      {"missing", missing, "No such file or directory"},
      {"a folder", std::filesystem::temp_directory_path().string(), "not a regular file"},
      {"not a library", TRIHUE_SOURCE_DIR "/plugin/trihue.rc", "not an ELF file"},
      {"damaged resources", WriteFile("damaged.so", damaged), "section .rsrc: not a 32-bit resource file"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(win32::CreateModuleFromFile(c.path, &error), nullptr);
    EXPECT_THAT(error, StartsWith(c.path + ": "));
    EXPECT_THAT(error, HasSubstr(c.error));
    EXPECT_EQ(win32::CreateModuleFromFile(c.path), nullptr) << "without an error text";
  }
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
  const std::shared_ptr<const win32::Module> kept = win32::FindModule(first);
  ASSERT_TRUE(win32::DestroyModule(first));
  EXPECT_FALSE(win32::DestroyModule(first));
  EXPECT_EQ(win32::FindModule(first), nullptr);
  EXPECT_EQ(kept->file_name(), "first") << "a module found before stays usable";

  const HINSTANCE second = win32::CreateModuleFromResources(res, "second");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(win32::FindModule(first), nullptr);
  EXPECT_EQ(LoadedString(first, IDS_NONE), "");
  EXPECT_EQ(win32::FindModule(second)->file_name(), "second");
  EXPECT_EQ(LoadedString(second, IDS_NONE), "None");
  EXPECT_TRUE(win32::DestroyModule(second));
}

TEST(ModuleTest, HandlesThatDesignateNoModuleAreRefused) {
  int local = 0;
  const std::uintptr_t kValues[] = {0, 1, 0x1234, 0xFFFFFFFF, 0x100000001ull, ~std::uintptr_t{0},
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
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::string name = "thread " + std::to_string(t);
      for (int round = 0; round < kRounds; ++round) {
        const HINSTANCE module = win32::CreateModuleFromResources(res, name);
        const std::shared_ptr<const win32::Module> found = win32::FindModule(module);
        if (!found || found->file_name() != name || LoadedString(module, IDS_NONE) != "None") ++mismatches[t];
        if (!win32::DestroyModule(module) || win32::FindModule(module)) ++mismatches[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_THAT(mismatches, testing::Each(0));
}

TEST(SharedObjectPathTest, FindsTheLibraryThatHoldsAnAddress) {
  void* library = ::dlopen(WIN32_FIXTURE_WITH_RESOURCES, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << ::dlerror();
  void* anchor = ::dlsym(library, "win32_module_fixture_anchor");
  ASSERT_NE(anchor, nullptr) << ::dlerror();
  const std::optional<std::string> path = win32::SharedObjectPathContaining(anchor);
  ASSERT_TRUE(path.has_value());
  EXPECT_TRUE(std::filesystem::equivalent(*path, WIN32_FIXTURE_WITH_RESOURCES)) << *path;

  // What a library does to reach its own resources.
  std::string error;
  const HINSTANCE module = win32::CreateModuleFromFile(*path, &error);
  ASSERT_NE(module, nullptr) << error;
  EXPECT_EQ(LoadedString(module, IDS_ORIGIN_COLOR), "Origin Color");
  win32::DestroyModule(module);
  ::dlclose(library);
}

TEST(SharedObjectPathTest, KnowsLibwin32AndNoFileForAnUnmappedAddress) {
  const std::optional<std::string> runtime =
      win32::SharedObjectPathContaining(reinterpret_cast<const void*>(&win32::FindModule));
  ASSERT_TRUE(runtime.has_value());
  EXPECT_EQ(std::filesystem::path(*runtime).filename(), "libwin32.so");
  EXPECT_EQ(win32::SharedObjectPathContaining(reinterpret_cast<const void*>(std::uintptr_t{16})), std::nullopt);
}

}  // namespace
