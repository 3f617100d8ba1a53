// Windows path syntax, the system's reasons in the atomic writer's errors,
// and what an atomic write does with devices, long paths and names beyond
// the code page on Windows; the UTF-8 and UTF-16 of the wide calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/atomic_file.h"
#include "files/open_file.h"
#include "files/windows_names.h"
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

// A long path as a string of `length` characters: folders of 100 in `folder`,
// then a file of the rest. The folders are made.
std::string LongPath(const std::string& folder, size_t length) {
  std::string path = folder;
  while (length > path.size() + 101 + 20) {
    path += "\\" + std::string(100, 'd');
    std::filesystem::create_directory(path);
  }
  return path + "\\" + std::string(length - path.size() - 1 - 4, 'f') + ".png";
}

std::string ReadAll(const std::string& path) {
  std::FILE* file = files::OpenFile(path, "rb");
  if (!file) return "cannot open: " + std::string(std::strerror(errno));
  std::string bytes;
  char buffer[256];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

const std::vector<unsigned char> kBytes{'t', 'r', 'i'};

// The names in a folder of any path, through the wide calls.
std::set<std::string> NamesIn(const std::string& folder) {
  std::wstring pattern;
  EXPECT_EQ(files::WidePath(folder + "\\*", pattern), DWORD(ERROR_SUCCESS));
  std::set<std::string> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = files::Utf8FromWide(found.cFileName).value_or("?");
    if (name != "." && name != "..") names.insert(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// Beyond MAX_PATH (260) the plain wide calls fail on Windows (error 206):
// the writer takes the \\?\ form there, both for the target and for its
// temporary file, and so does OpenFile.
TEST(WindowsFiles, PathsLongerThanMaxPathAreWrittenReplacedAndRead) {
  for (size_t length : {size_t(MAX_PATH - 1), size_t(MAX_PATH + 25), size_t(1000)}) {
    SCOPED_TRACE(length);
    const TempFolder folder;
    const std::string path = LongPath(folder.Path(), length);
    ASSERT_EQ(path.size(), length);
    EXPECT_EQ(WriteError(path, {1, 2, 3}), "the write succeeded");
    EXPECT_EQ(WriteError(path, kBytes), "the write succeeded") << "replacing it";
    EXPECT_EQ(ReadAll(path), "tri");
    const files::PathParts parts = files::SplitPath(path);
    EXPECT_EQ(NamesIn(parts.folder), std::set<std::string>{parts.name}) << "no temporary file is left beside it";
  }
}

// Each name as written, in UTF-8 on the way in and on the disk in the
// UTF-16 that the system keeps: through the ANSI code page Ω became O and
// 日本 an invalid ??.
TEST(WindowsFiles, NamesBeyondTheCodePageAreWrittenAndReadAsTheyAre) {
  const TempFolder folder;
  const std::set<std::string> names{"\xCE\xA9.png", "\xE6\x97\xA5\xE6\x9C\xAC.txs", "caf\xC3\xA9.txs",
                                    "\xD0\xA1\xD1\x86\xD0\xB5\xD0\xBD\xD0\xB0.txs", "\xF0\x9F\x98\x80.txs"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(WriteError(folder.File(name), kBytes), "the write succeeded");
    EXPECT_EQ(ReadAll(folder.File(name)), "tri");
  }
  EXPECT_EQ(folder.Names(), names);
}

// A temporary file's name is the target's and 8 more: cut to 255 bytes it
// fits both NTFS's 255 UTF-16 units and the 255 bytes of the Unix file
// systems under Wine, with no character cut in two.
TEST(WindowsFiles, ANameOfNearlyTheMostBytesGetsATemporaryFileThatFits) {
  const TempFolder folder;
  std::string name;
  for (int i = 0; i < 83; ++i) name += "\xE6\x97\xA5";
  name += ".png";  // 253 bytes, 87 UTF-16 units
  EXPECT_EQ(WriteError(folder.File(name), kBytes), "the write succeeded");
  EXPECT_EQ(folder.Names(), std::set<std::string>{name});
}

// A path that no UTF-16 can spell names no file: it is refused, where the
// code page would have made a file of another name.
TEST(WindowsFiles, APathThatIsNotUtf8IsRefusedAndNothingIsWritten) {
  const TempFolder folder;
  for (const std::string name : {"caf\xE9.txs", "\xFF", "\xE6\x97.txs"}) {
    SCOPED_TRACE(name);
    const std::string what = WriteError(folder.File(name), kBytes);
    EXPECT_EQ(what.find("cannot write " + folder.File(name) + ": cannot create a temporary file in "), 0u) << what;
    EXPECT_TRUE(EndsWith(what, ", error 1113)")) << what;  // ERROR_NO_UNICODE_TRANSLATION
    EXPECT_EQ(files::OpenFile(folder.File(name), "wb"), nullptr);
  }
  EXPECT_EQ(files::OpenFile(folder.File("\xFF"), "rb"), nullptr);
  EXPECT_EQ(errno, EILSEQ);
  EXPECT_TRUE(folder.Names().empty());
}

TEST(WindowsFiles, NamesAreCutBetweenCharactersOfUtf8) {
  const struct {
    const char* name;
    size_t size;
    const char* cut;
  } cases[] = {
      {"picture.png", 20, "picture.png"},
      {"picture.png", 7, "picture"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", 5, "\xE6\x97\xA5"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", 3, "\xE6\x97\xA5"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", 2, ""},
      {"a\xF0\x9F\x98\x80", 4, "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(files::LeadingBytes(c.name, c.size), c.cut);
  }
}

// ---------------------------------------------------------------- Names

TEST(WindowsNames, Utf8AndUtf16TurnIntoEachOther) {
  const struct {
    const char* utf8;
    const wchar_t* wide;
  } cases[] = {
      {"", L""},
      {"scene.txs", L"scene.txs"},
      {"\xCE\xA9\xC3\xA9", L"\x03A9\x00E9"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", L"\x65E5\x672C"},
      {"\xEF\xBC\x91", L"\xFF11"},               // a full-width digit stays one
      {"\xF0\x9F\x98\x80", L"\xD83D\xDE00"},     // beyond the first plane: a surrogate pair
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(files::WideFromUtf8(c.utf8), std::wstring(c.wide));
    EXPECT_EQ(files::Utf8FromWide(c.wide), std::string(c.utf8));
    EXPECT_EQ(files::WideForDisplay(c.utf8), std::wstring(c.wide));
  }
}

TEST(WindowsNames, WhatIsNotUnicodeIsRefusedAsANameAndShownAsAReplacement) {
  for (const char* invalid : {"\x80", "\xE6\x97", "caf\xE9", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    SCOPED_TRACE(invalid);
    EXPECT_EQ(files::WideFromUtf8(invalid), std::nullopt);
    EXPECT_NE(files::WideForDisplay(invalid).find(L'\xFFFD'), std::wstring::npos);
  }
  EXPECT_EQ(files::WideForDisplay("caf\xE9").substr(0, 4), L"caf\xFFFD");
  for (const wchar_t* lone : {L"\xD83D", L"a\xDE00", L"\xDE00\xD83D"}) EXPECT_EQ(files::Utf8FromWide(lone), std::nullopt);
}

std::wstring CurrentFolder() {
  wchar_t folder[MAX_PATH];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
  return std::wstring(folder, length);
}

TEST(WindowsPaths, PathsBeyondThePlainLimitTakeTheirFullFormShortOnesStayAsWritten) {
  const std::wstring here = CurrentFolder();
  ASSERT_LT(here.size(), 100u);
  const std::string a150(150, 'a'), b150(150, 'b'), c300(300, 'c');
  const std::wstring wb150(150, L'b'), wc300(300, L'c');
  // The full path of 247 characters is the longest that stays plain.
  const std::string plain = "C:\\" + std::string(244, 'p');
  const struct {
    std::string path;
    std::wstring wide;
  } cases[] = {
      {"scene.txs", L"scene.txs"},
      {"sub/scene.txs", L"sub/scene.txs"},
      {"\xCE\xA9/\xE6\x97\xA5.txs", L"\x03A9/\x65E5.txs"},
      {plain, std::wstring(plain.begin(), plain.end())},
      {plain + "q", L"\\\\?\\" + std::wstring(plain.begin(), plain.end()) + L"q"},
      {"C:/" + a150 + "/../" + b150 + "/" + b150, L"\\\\?\\C:\\" + wb150 + L"\\" + wb150},
      {"\\\\server\\share\\" + c300, L"\\\\?\\UNC\\server\\share\\" + wc300},
      {c300, L"\\\\?\\" + here + L"\\" + wc300},
      {"\\\\?\\C:\\a\\..\\" + c300, L"\\\\?\\C:\\a\\..\\" + wc300},  // as written
      {"\\\\.\\NUL", L"\\\\.\\NUL"},
      {"NUL", L"NUL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::wstring wide;
    EXPECT_EQ(files::WidePath(c.path, wide), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(wide, c.wide);
  }
  std::wstring wide;
  EXPECT_EQ(files::WidePath("caf\xE9.txs", wide), DWORD(ERROR_NO_UNICODE_TRANSLATION));
  EXPECT_EQ(files::WidePath(std::string("a\0b", 3), wide), DWORD(ERROR_INVALID_NAME));
}

}  // namespace
