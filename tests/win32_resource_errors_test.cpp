// The last error that LoadStringA, LoadBitmapA and CreateDialogParamA leave
// when a module lacks what they ask for: ERROR_RESOURCE_DATA_NOT_FOUND for a
// module without resources or a handle that designates none,
// ERROR_RESOURCE_TYPE_NOT_FOUND for a module without resources of the kind,
// ERROR_RESOURCE_NAME_NOT_FOUND for one without that resource; a string that
// an existing block of the table leaves empty is no error.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "resource.h"
#include "support/window_calls.h"

namespace {

struct ModuleLookup {
  const char* name;
  std::function<bool(HINSTANCE)> fails;
};

const ModuleLookup kLookups[] = {
    {"LoadStringA", [](HINSTANCE m) { char b[8] = "x"; return LoadStringA(m, IDS_NONE, b, sizeof b) == 0 && !b[0]; }},
    {"LoadBitmapA", [](HINSTANCE m) { return !LoadBitmapA(m, MAKEINTRESOURCEA(IDB_TRIHUE_LOGO)); }},
    {"CreateDialogParamA",
     [](HINSTANCE m) { return !CreateDialogParamA(m, MAKEINTRESOURCEA(IDD_TRIHUE_ABOUT), nullptr, nullptr, 0); }},
};

class ResourceErrorTest : public testing::Test {
 protected:
  void SetUp() override {
    withResources_ = LoadLibraryA(WIN32_FIXTURE_WITH_RESOURCES);
    withoutResources_ = LoadLibraryA(WIN32_FIXTURE_WITHOUT_RESOURCES);
    ASSERT_NE(withResources_, nullptr) << GetLastError();
    ASSERT_NE(withoutResources_, nullptr) << GetLastError();
  }
  void TearDown() override {
    FreeLibrary(withResources_);
    FreeLibrary(withoutResources_);
  }
  static DWORD LastErrorOf(const std::function<bool()>& call) {
    SetLastError(kLastErrorUntouched);
    EXPECT_TRUE(call()) << "the call should fail";
    return GetLastError();
  }

  HINSTANCE withResources_ = nullptr;
  HINSTANCE withoutResources_ = nullptr;
};

TEST_F(ResourceErrorTest, AModuleWithoutResourcesOrNoModuleAtAllHasNoResourceData) {
  const HINSTANCE stale = LoadLibraryA(WIN32_FIXTURE_WITH_RESOURCES);
  ASSERT_TRUE(FreeLibrary(stale));
  ASSERT_TRUE(FreeLibrary(withResources_));  // the fixture's own reference: now it is unloaded
  withResources_ = nullptr;
  for (HINSTANCE module : {withoutResources_, stale}) {
    for (const ModuleLookup& lookup : kLookups) {
      SCOPED_TRACE(std::string(lookup.name) + (module == stale ? ", a freed library" : ", no resources"));
      EXPECT_EQ(LastErrorOf([&] { return lookup.fails(module); }), DWORD(ERROR_RESOURCE_DATA_NOT_FOUND));
    }
  }
}

TEST_F(ResourceErrorTest, AModuleWithoutResourcesOfTheKindOrWithoutTheOneAskedFor) {
  // The test program's own resources are bitmaps and strings, no dialogs.
  const HINSTANCE program = GetModuleHandleA(nullptr);
  const struct {
    const char* name;
    std::function<bool()> fails;
    DWORD error;
  } kCases[] = {
      {"a dialog of a module without dialogs",
       [&] { return !CreateDialogParamA(program, MAKEINTRESOURCEA(999), nullptr, nullptr, 0); },
       ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"a dialog the module lacks",
       [&] { return !CreateDialogParamA(withResources_, MAKEINTRESOURCEA(999), nullptr, nullptr, 0); },
       ERROR_RESOURCE_NAME_NOT_FOUND},
      {"a bitmap the module lacks", [&] { return !LoadBitmapA(withResources_, "nosuch"); },
       ERROR_RESOURCE_NAME_NOT_FOUND},
      {"a string whose block is missing",
       [&] { char b[8]; return LoadStringA(program, IDS_NONE, b, sizeof b) == 0; }, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"a string that its block leaves empty",
       [&] { char b[8]; return LoadStringA(withResources_, IDS_Z_COLOR + 1, b, sizeof b) == 0; },
       kLastErrorUntouched},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LastErrorOf(c.fails), c.error);
  }
}

// The template is looked up first, then the parent checked.
TEST_F(ResourceErrorTest, CreateDialogParamAFindsTheTemplateBeforeItChecksTheParent) {
  const HWND gone = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(DestroyWindow(gone));
  EXPECT_EQ(LastErrorOf([&] { return !CreateDialogParamA(withResources_, MAKEINTRESOURCEA(999), gone, nullptr, 0); }),
            DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(LastErrorOf([&] {
              return !CreateDialogParamA(withResources_, MAKEINTRESOURCEA(IDD_TRIHUE_ABOUT), gone, nullptr, 0);
            }),
            DWORD(ERROR_INVALID_WINDOW_HANDLE));
}

}  // namespace
