// Windows path syntax, the system's reasons in the atomic writer's errors,
// and what an atomic write does with devices and long names on Windows.
#include <windows.h>

#include <gtest/gtest.h>

#include "files/atomic_file.h"
#include "support/temp_folder.h"

namespace {

TEST(WindowsPaths, SplitAtTheLastSeparatorOrDrive) {
  const struct {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"scene.txs", ".", "scene.txs"},
      {"a\\b\\scene.txs", "a\\b", "scene.txs"},
      {"a/b\\scene.txs", "a/b", "scene.txs"},
      {"a\\b/scene.txs", "a\\b", "scene.txs"},
      {"C:\\scene.txs", "C:\\", "scene.txs"},
      {"C:/scene.txs", "C:/", "scene.txs"},
      {"C:scene.txs", "C:", "scene.txs"},  // in the drive's current folder
      {"\\scene.txs", "\\", "scene.txs"},
      {"\\\\server\\share\\scene.txs", "\\\\server\\share", "scene.txs"},
      {"C:\\a\\", "C:\\a", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const files::PathParts parts = files::SplitPath(c.path);
    EXPECT_EQ(parts.folder, c.folder);
    EXPECT_EQ(parts.name, c.name);
  }
}

std::string WriteError(const std::string& path, const std::vector<unsigned char>& bytes) {
  try {
    files::WriteFileAtomically(path, bytes);
  } catch (const files::WriteError& e) {
    return e.what();
  }
  return "the write succeeded";
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(WindowsFiles, AnErrorGivesTheSystemsTextAndCode) {
  const TempFolder folder;
  const std::string path = folder.File("missing\\scene.txs");
  const std::string what = WriteError(path, {1, 2, 3});
  const std::string step = "cannot write " + path + ": cannot create a temporary file in " + folder.File("missing");
  EXPECT_EQ(what.find(step + " ("), 0u) << what;
  EXPECT_TRUE(EndsWith(what, ", error 3)")) << what;  // ERROR_PATH_NOT_FOUND
  EXPECT_GT(what.size(), (step + " (, error 3)").size()) << "the system's text comes first: " << what;
}

// Windows replaces no file that another handle holds open without
// FILE_SHARE_DELETE: the save fails at its last step and keeps the old file.
TEST(WindowsFiles, AFileHeldOpenIsNotReplaced) {
  const TempFolder folder;
  const std::string path = folder.File("held.bin");
  files::WriteFileAtomically(path, {1, 2});
  const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::string what = WriteError(path, {3, 4, 5});
  CloseHandle(held);
  EXPECT_EQ(what.find("cannot write " + path + ": cannot rename "), 0u) << what;
  EXPECT_EQ(std::filesystem::file_size(path), 2u);
  EXPECT_EQ(folder.Names(), std::set<std::string>{"held.bin"}) << "no temporary file is left behind";
}

// A device (NUL here) is written into, not replaced, and no temporary file is
// made for it.
TEST(WindowsFiles, DevicesAreWrittenIntoAsTheyAre) {
  const TempFolder folder;
  for (const std::string& path : {std::string("NUL"), folder.File("NUL")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(WriteError(path, std::vector<unsigned char>(100000, 'n')), "the write succeeded");
  }
  EXPECT_TRUE(folder.Names().empty());
}

// The temporary file's name is cut so that its path fits where the target's
// does: in MAX_PATH, as the ...A calls take it.
TEST(WindowsFiles, PathsAsLongAsWindowsTakesCanBeWritten) {
  const TempFolder folder;
  char full[MAX_PATH];
  const DWORD folderLength = GetFullPathNameA(folder.Path().c_str(), MAX_PATH, full, nullptr);
  ASSERT_GT(folderLength, 0u);
  ASSERT_LT(folderLength + 20, DWORD(MAX_PATH));
  for (size_t length = MAX_PATH - 10; length < MAX_PATH; ++length) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - folderLength - 1 - 4, 'n') + ".png";
    EXPECT_EQ(WriteError(folder.File(name), {1, 2, 3}), "the write succeeded");
    EXPECT_EQ(folder.Names(), std::set<std::string>{name});
    std::filesystem::remove(folder.File(name));
  }
}

TEST(WindowsFiles, NamesAreCutBetweenCharactersOfTheCodePage) {
  ASSERT_FALSE(IsDBCSLeadByte(0xE9)) << "the tests' code page has one byte a character";
  EXPECT_EQ(files::LeadingBytes("picture.png", 20), "picture.png");
  EXPECT_EQ(files::LeadingBytes("picture.png", 7), "picture");
  EXPECT_EQ(files::LeadingBytes("caf\xE9s", 4), "caf\xE9");
}

}  // namespace
