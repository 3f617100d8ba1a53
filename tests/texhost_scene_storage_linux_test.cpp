// Scene files read whole, within the loader's bound: a file larger than the
// bound is refused from its size, before any of it is read, and one whose
// size the system cannot tell (a pipe) is refused once the bound is passed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

#include "commands/cli.h"
#include "scene/format.h"
#include "scene/storage.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

using texhost::scene_format::kMaxFileSize;

// What this process has read so far, through read() and its kind.
unsigned long long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  unsigned long long value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  ADD_FAILURE() << "no rchar in /proc/self/io";
  return 0;
}

std::string ReadError(const std::string& path, size_t maxSize) {
  try {
    texhost::ReadWholeFile(path, maxSize);
  } catch (const texhost::CommandError& e) {
    return e.what();
  }
  return "read";
}

TEST(SceneStorage, AFileLargerThanTheBoundIsRefusedFromItsSizeUnread) {
  const TempFolder folder;
  const std::string path = folder.File("huge.txs");
  std::ofstream(path).close();
  // Sparse: as large as wanted, taking no room on the disk.
  ASSERT_EQ(truncate(path.c_str(), off_t(kMaxFileSize) + 1), 0);
  const unsigned long long before = BytesRead();
  EXPECT_EQ(ReadError(path, kMaxFileSize),
            path + ": longer than " + std::to_string(kMaxFileSize) + " bytes");
  EXPECT_LT(BytesRead() - before, 65536u) << "bytes read before the refusal";

  const ProcessResult r = RunTexhost({"scene", "show", path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "texhost: error: " + path + ": longer than " + std::to_string(kMaxFileSize) +
                       " bytes\n");
}

TEST(SceneStorage, APipeIsReadUpToTheBound) {
  const TempFolder folder;
  const std::string fifo = folder.File("scene.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    out << std::string(100, 'x');
  });
  EXPECT_EQ(ReadError(fifo, 64), fifo + ": longer than 64 bytes");
  writer.join();
}

}  // namespace
