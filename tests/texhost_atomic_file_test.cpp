// Files written whole or not at all, through the platform's own calls.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "files/atomic_file.h"
#include "support/failing_file_system.h"
#include "support/temp_folder.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Step = FailingFileSystem::Step;

// The stream is opened in binary mode so that Windows turns no \r\n into \n on the way in. A file
// that cannot be opened reads as no bytes, the same as an empty one, so the tests pair this with
// TempFolder::Names() to know that the file is there.
Bytes Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Every byte value, line ends of both kinds and a DOS end-of-file mark among
// them: nothing may be translated on the way.
Bytes EveryByteValue() {
  // The ascending run below holds \r and \n apart from each other, so these eight bytes supply the
  // \r\n pair, the doubled \n and the 0x1A with data after it. The result is 8 + 256 = 264 bytes.
  Bytes bytes = {'\n', '\r', '\n', '\r', 0x1A, 0, '\n', '\n'};
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never reach 256.
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<unsigned char>(i));
  return bytes;
}

TEST(AtomicFile, WritesTheBytesAsTheyAreAndLeavesOnlyTheFile) {
  const TempFolder folder;
  const std::string path = folder.File("data.bin");
  // The first makes the file, each later one replaces it.
  const Bytes contents[] = {EveryByteValue(), {}, {'\n'}, Bytes(3u << 20, '\n'), EveryByteValue()};
  // The sizes go 264, 0, 1, 3145728, 264, so the file both grows and shrinks; bytes left over from
  // a longer predecessor would show in the comparison.
  for (const Bytes& bytes : contents) {
    SCOPED_TRACE(bytes.size());
    files::WriteFileAtomically(path, bytes);
    EXPECT_EQ(Contents(path), bytes);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"data.bin"});
  }
}

// A file written a piece at a time is the pieces in order, and only once
// committed; a writer that ends before, or whose write fails, leaves the old
// file and no temporary one.
TEST(AtomicFile, AWriterMakesTheFileOfItsPiecesOnlyWhenCommitted) {
  const TempFolder folder;
  const std::string path = folder.File("data.bin");
  files::WriteFileAtomically(path, {'o', 'l', 'd'});
  const Bytes pieces[] = {EveryByteValue(), {}, Bytes(3u << 20, 'x'), {'\n'}};
  {
    // The inner scope ends the writer without a Commit. Its destructor has to have run before the
    // folder's names are checked below.
    files::AtomicFileWriter writer(path);
    for (const Bytes& piece : pieces) writer.Write(piece.data(), piece.size());
    EXPECT_EQ(Contents(path), (Bytes{'o', 'l', 'd'})) << "not before the commit";
  }
  EXPECT_EQ(Contents(path), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(folder.Names(), std::set<std::string>{"data.bin"});
  {
    // The failing file system is declared before the writer that refers to it, so it is destroyed
    // after it and is still there while the writer cleans up.
    FailingFileSystem fs(Step::kWrite);
    files::AtomicFileWriter writer(path, fs);
    EXPECT_THROW(writer.Write(pieces[2].data(), pieces[2].size()), files::WriteError);
  }
  EXPECT_EQ(Contents(path), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(folder.Names(), std::set<std::string>{"data.bin"});
  files::AtomicFileWriter writer(path);
  Bytes all;
  for (const Bytes& piece : pieces) {
    // One of the pieces is empty, so a Write of size 0, whose data() may be null, has to be
    // accepted and add nothing.
    writer.Write(piece.data(), piece.size());
    all.insert(all.end(), piece.begin(), piece.end());
  }
  // This writer is still alive during the checks that follow, so Commit itself, not the
  // destructor, must put the file in place and leave no temporary one.
  writer.Commit();
  EXPECT_EQ(Contents(path), all);
  EXPECT_EQ(folder.Names(), std::set<std::string>{"data.bin"});
}

TEST(AtomicFile, AFailedStepIsNamedWithItsReasonAndLeavesTheOldFile) {
  const TempFolder folder;
  const std::string path = folder.File("data.bin");
  files::WriteFileAtomically(path, EveryByteValue());
  const std::pair<Step, const char*> steps[] = {{Step::kCreate, "cannot create a temporary file in"},
                                                {Step::kWrite, "cannot write "},
                                                {Step::kFlush, "cannot flush "},
                                                {Step::kClose, "cannot close "},
                                                {Step::kReplace, "cannot rename "}};
  // The old file is written once, before the loop, and not renewed: a step that damaged it would
  // also fail the steps after it.
  for (const auto& [step, message] : steps) {
    SCOPED_TRACE(message);
    FailingFileSystem fs(step);
    try {
      files::WriteFileAtomically(path, Bytes(100000, 'x'), fs);
      ADD_FAILURE() << "the write succeeded";
    } catch (const files::WriteError& e) {
      const std::string what = e.what();
      // A position of 0 means that the message starts with this text. For kFlush it is "cannot
      // write <path>: cannot flush "; what stands between that and the reason in parentheses is
      // left open.
      EXPECT_EQ(what.find("cannot write " + path + ": " + message), 0u) << what;
      EXPECT_NE(what.find(" (" + FailingFileSystem::Failure().message() + ")"), std::string::npos) << what;
    }
    EXPECT_EQ(Contents(path), EveryByteValue());
    EXPECT_EQ(folder.Names(), std::set<std::string>{"data.bin"}) << "no temporary file is left behind";
  }
}

TEST(AtomicFile, TargetsThatCannotBeWrittenAreRefusedWithTheSystemsReason) {
  const TempFolder folder;
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {folder.Path() + "/", "cannot write " + folder.Path() + "/: it names a folder, not a file"},
      {folder.File("missing/data.bin"), "cannot write " + folder.File("missing/data.bin") +
                                            ": cannot create a temporary file in " + folder.File("missing") + " ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      files::WriteFileAtomically(c.path, EveryByteValue());
      ADD_FAILURE() << "the write succeeded";
    } catch (const files::WriteError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.find(c.message), 0u) << what;
      // The expected text doubles as a marker: one that ends in "(" calls for a reason closed by
      // ")", while the folder's message ends in "file" and must have none.
      EXPECT_EQ(what.back() == ')', c.message.back() == '(') << "a reason only where the system gave one: " << what;
    }
    EXPECT_TRUE(folder.Names().empty());
  }
}

// A folder in the target's place stays, and no temporary file is made
// beside it.
TEST(AtomicFile, AFolderIsNotReplaced) {
  const TempFolder outer;
  const std::string target = outer.File("taken");
  std::filesystem::create_directory(target);
  try {
    files::WriteFileAtomically(target, EveryByteValue());
    ADD_FAILURE() << "the write succeeded";
  } catch (const files::WriteError& e) {
    // The whole message is compared here, since this refusal carries no reason from the system.
    EXPECT_EQ(std::string(e.what()), "cannot write " + target + ": it names a folder, not a file");
  }
  EXPECT_TRUE(std::filesystem::is_directory(target));
  EXPECT_EQ(outer.Names(), std::set<std::string>{"taken"});
}

}  // namespace
