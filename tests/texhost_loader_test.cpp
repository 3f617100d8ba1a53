/*
 * Opens plug-in libraries from the build's binary folder and checks what each attempt leaves
 * behind: a library object and an entry in the class directory, or null and an error text. The
 * directory is one shared instance and the tests look up the same class ID in it, so a library
 * object has to end before another test relies on the directory. Refusals are compared with texts
 * fetched from Windows at run time, since their wording depends on the system's language; the last
 * error is cleared before such a text is asked for.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "host/class_directory.h"
#include "plugin_host/plugin_loader.h"
#include "platform/system_error.h"
#include "support/temp_folder.h"

namespace {

std::string Fixture(const char* name) { return std::string(TRIHUE_BIN_DIR) + "/" + name; }

TEST(PluginLoader, LoadsTheRealLibraryAndRegistersItsClass) {
  std::string error;
  auto lib = texhost::PluginLibrary::Open(Fixture("TRIHUE.DLT"), &error);
  ASSERT_NE(lib, nullptr) << error;
  EXPECT_EQ(lib->Version(), 0x07D00500u);
  // Searching backwards from position 0 can match at the very start alone, so this tests a prefix.
  EXPECT_EQ(lib->Description().rfind("Trihue, ", 0), 0u);
  ASSERT_EQ(lib->NumClasses(), 1);
  const host::ClassEntry* entry =
      host::ClassDirectory::Instance().Find(0xC10, Class_ID(0x43070A1B, 0x75D45F3B));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name, "Trihue");
  EXPECT_EQ(entry->library, Fixture("TRIHUE.DLT"));
  lib.reset();
  // The directory is asked again instead of reading `entry`, which must not be used once its
  // library is closed.
  EXPECT_EQ(host::ClassDirectory::Instance().Find(0xC10, Class_ID(0x43070A1B, 0x75D45F3B)), nullptr)
      << "closing the library takes its classes away";
}

// `lib` ends with each pass, so the second Open meets a library that has been closed, not one
// still held.
TEST(PluginLoader, LoadsAgainAfterClosing) {
  for (int i = 0; i < 2; ++i) {
    std::string error;
    auto lib = texhost::PluginLibrary::Open(Fixture("TRIHUE.DLT"), &error);
    ASSERT_NE(lib, nullptr) << error;
  }
}

// On Windows a path made from a std::string is read in the ANSI code page; one made from a
// u8string is read as UTF-8.
std::filesystem::path Utf8Path(const std::string& utf8) { return std::u8string(utf8.begin(), utf8.end()); }

// Folders named beyond any code page, and deeper than MAX_PATH: the library
// is loaded from where it is, by its UTF-8 path.
TEST(PluginLoader, LoadsALibraryFromAFolderOfAnyNameAndDepth) {
  const TempFolder folder;
  const std::string unicode = folder.File("\xCE\xA9\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC \xD0\xBF\xD0\xBB\xD0\xB0\xD0\xB3\xD0\xB8\xD0\xBD");
  // 120 + 1 + 120 + 1 + 60 is 302 characters below the temporary folder, past MAX_PATH (260)
  // however short that folder's own path is.
  const std::string deep = folder.File(std::string(120, 'a') + "/" + std::string(120, 'b') + "/" + std::string(60, 'c'));
  for (const std::string& place : {unicode, deep}) {
    SCOPED_TRACE(place);
    std::filesystem::create_directories(Utf8Path(place));
    const std::string copy = place + "/TRIHUE.DLT";
    std::filesystem::copy_file(Fixture("TRIHUE.DLT"), Utf8Path(copy));
    std::string error;
    // Declared inside the loop so that the library is closed before `folder` ends: Windows does
    // not delete the file of a loaded library.
    auto lib = texhost::PluginLibrary::Open(copy, &error);
    ASSERT_NE(lib, nullptr) << error;
    EXPECT_EQ(lib->Version(), 0x07D00500u);
    const host::ClassEntry* entry = host::ClassDirectory::Instance().Find(0xC10, Class_ID(0x43070A1B, 0x75D45F3B));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->library, copy);
  }
}

// The system's text for a code, as FormatMessageA gives it when the code is
// not the last error (so without what a loader may add about the last one).
std::string SystemText(DWORD code) {
  SetLastError(ERROR_SUCCESS);
  return texhost::SystemErrorText(code);
}

TEST(PluginLoader, RefusesBrokenLibrariesNamingThemAndTheReason) {
  struct Case {
    const char* file;
    const char* reason;
    DWORD systemError;  // whose text the error holds; 0 for none
  } cases[] = {
      {"no-such-library.dlt", "cannot load the library", ERROR_MOD_NOT_FOUND},
      {"broken_missing_entry.dlt", "entry point LibVersion is missing", ERROR_PROC_NOT_FOUND},
      {"broken_version.dlt", "built for plug-in interface 0x07D00400, this host offers 0x07D00500", 0},
      {"broken_attach.dlt", "refused to attach", ERROR_DLL_INIT_FAILED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    EXPECT_EQ(texhost::PluginLibrary::Open(Fixture(c.file), &error), nullptr);
    EXPECT_NE(error.find(Fixture(c.file)), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // The version refusal is the host's own decision, with no system call that failed, so its case
    // has no system text to look for.
    if (c.systemError) {
      EXPECT_NE(error.find(SystemText(c.systemError)), std::string::npos) << error;
    }
  }
}

// The system's texts hold inserts such as %1 for the file that a call was
// about: the loader's messages fill them with the library's path.
TEST(PluginLoader, FilesThatAreNoLibrariesAreNamedInTheSystemsText) {
  const TempFolder folder;
  // The unnamed stream closes at the end of the statement, so the text is on the disk before Open
  // reads it.
  std::ofstream(folder.File("text.dlt")) << "not a library\n";
  std::ofstream(folder.File("empty.dlt")).close();
  const std::regex insert("%[0-9]");
  const struct {
    std::string path;
    bool namedInTheReason;  // the system's text is about a file that is no program
  } cases[] = {{folder.File("text.dlt"), true}, {folder.File("empty.dlt"), true}, {folder.Path(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_EQ(texhost::PluginLibrary::Open(c.path, &error), nullptr);
    const std::string start = c.path + ": cannot load the library (";
    ASSERT_EQ(error.rfind(start, 0), 0u) << error;
    EXPECT_FALSE(std::regex_search(error, insert)) << error;
    if (c.namedInTheReason) {
      // The search begins behind the prefix, which holds the path already; a match here can come
      // from the system's text alone.
      EXPECT_NE(error.find(c.path, start.size()), std::string::npos) << error;
    }
  }
}

// The system's text as it is, inserts and all, without its line end.
std::string RawSystemText(DWORD code) {
  char text[1024];
  SetLastError(ERROR_SUCCESS);
  // Without FORMAT_MESSAGE_IGNORE_INSERTS the call would try to fill %1 from the null argument
  // list. A failed call returns 0, which gives an empty string.
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == ' ')) --length;
  return std::string(text, length);
}

TEST(SystemErrorText, FillsTheInsertsItIsGivenAndLeavesOutTheOthers) {
  const std::string text = RawSystemText(ERROR_BAD_EXE_FORMAT);
  ASSERT_NE(text.find("%1"), std::string::npos) << "the system's own text has its insert: " << text;
  std::string filled = text;
  // The path holds a %2 of its own: filling that runs over the text again would damage it.
  filled.replace(filled.find("%1"), 2, "C:\\odd %2 name.dlt");
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(texhost::SystemErrorText(ERROR_BAD_EXE_FORMAT, {"C:\\odd %2 name.dlt"}), filled)
      << "an insert's own text is taken as it is";
  std::string without = text;
  without.erase(without.find("%1"), 2);
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(texhost::SystemErrorText(ERROR_BAD_EXE_FORMAT), without);
  SetLastError(ERROR_SUCCESS);
  // This text has no insert, so the argument given must leave no trace.
  EXPECT_EQ(texhost::SystemErrorText(ERROR_MOD_NOT_FOUND, {"unused"}), RawSystemText(ERROR_MOD_NOT_FOUND));
}

}  // namespace
