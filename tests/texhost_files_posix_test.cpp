// POSIX path syntax, and what an atomic write does on POSIX systems with
// symbolic links, special files, permissions, long names and signals.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <thread>

#include "files/atomic_file.h"
#include "support/run_process.h"
#include "support/system_file_system_proxy.h"
#include "support/temp_folder.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

mode_t ModeOf(const std::string& path, bool followLinks = true) {
  struct stat st = {};
  EXPECT_EQ(followLinks ? stat(path.c_str(), &st) : lstat(path.c_str(), &st), 0) << path;
  return st.st_mode;
}

std::string WriteErrorOf(const std::string& path, const Bytes& bytes) {
  try {
    files::WriteFileAtomically(path, bytes);
  } catch (const files::WriteError& e) {
    return e.what();
  }
  return "the write succeeded";
}

TEST(PosixPaths, SplitAtTheLastSlash) {
  const struct {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"scene.txs", ".", "scene.txs"},
      {"./scene.txs", ".", "scene.txs"},
      {"/scene.txs", "/", "scene.txs"},
      {"a/b/scene.txs", "a/b", "scene.txs"},
      {"/a/b/", "/a/b", ""},
      {"a\\scene.txs", ".", "a\\scene.txs"},  // a backslash is part of a name here
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const files::PathParts parts = files::SplitPath(c.path);
    EXPECT_EQ(parts.folder, c.folder);
    EXPECT_EQ(parts.name, c.name);
  }
}

// A write through a symbolic link replaces the file that the link leads to,
// with its temporary file beside that file, and leaves the link as it was.
TEST(PosixFiles, SymbolicLinksAreFollowedToTheFileTheyName) {
  const TempFolder folder;
  std::filesystem::create_directory(folder.File("store"));
  std::ofstream(folder.File("store/real.png")) << "old";
  const std::pair<std::string, std::string> links[] = {
      {"relative.png", "store/real.png"},
      {"absolute.png", folder.File("store/real.png")},
      {"chain.png", "relative.png"},
      {"store/inner.png", "real.png"},  // from the link's own folder
  };
  for (const auto& [link, target] : links) std::filesystem::create_symlink(target, folder.File(link));
  for (const auto& [link, target] : links) {
    SCOPED_TRACE(link);
    files::WriteFileAtomically(folder.File(link), BytesOf(link));
    EXPECT_TRUE(S_ISLNK(ModeOf(folder.File(link), false))) << "the link stays a link";
    EXPECT_EQ(Contents(folder.File("store/real.png")), BytesOf(link));
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"absolute.png", "chain.png", "relative.png", "store"}));
    EXPECT_EQ(NamesIn(folder.File("store")), (std::set<std::string>{"inner.png", "real.png"}));
  }
}

// The commands that write files do so through a link too.
TEST(PosixFiles, RenderAndSceneNewWriteThroughALink) {
  const TempFolder folder;
  std::filesystem::create_directory(folder.File("store"));
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"render", "--size", "4x4", "-o", folder.File("picture.png")}, "picture.png"},
      {{"scene", "new", folder.File("scene.txs")}, "scene.txs"},
  };
  for (const auto& [args, name] : cases) {
    SCOPED_TRACE(name);
    std::ofstream(folder.File("store/" + name)) << "old";
    std::filesystem::create_symlink("store/" + name, folder.File(name));
    const ProcessResult r = RunTexhost(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(S_ISLNK(ModeOf(folder.File(name), false)));
    EXPECT_GT(std::filesystem::file_size(folder.File("store/" + name)), 3u);
  }
  EXPECT_EQ(NamesIn(folder.File("store")), (std::set<std::string>{"picture.png", "scene.txs"}));
}

// A link to no file yet makes that file, as a shell's redirection does; a
// link that leads nowhere that can be written is an error about the link.
TEST(PosixFiles, LinksToNewFilesMakeThemAndBrokenLinksAreErrors) {
  const TempFolder folder;
  std::filesystem::create_symlink("new.png", folder.File("to-new.png"));
  files::WriteFileAtomically(folder.File("to-new.png"), BytesOf("made"));
  EXPECT_EQ(Contents(folder.File("new.png")), BytesOf("made"));
  EXPECT_TRUE(S_ISLNK(ModeOf(folder.File("to-new.png"), false)));

  std::filesystem::create_symlink("missing/x.png", folder.File("to-missing.png"));
  std::filesystem::create_symlink("loop-b", folder.File("loop-a"));
  std::filesystem::create_symlink("loop-a", folder.File("loop-b"));
  const std::pair<std::string, std::string> cases[] = {
      {"to-missing.png", ": cannot create a temporary file in " + folder.File("missing") + " (No such file"},
      {"loop-a", ": cannot follow its symbolic links (Too many levels of symbolic links)"},
  };
  for (const auto& [name, message] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(WriteErrorOf(folder.File(name), BytesOf("x")).find("cannot write " + folder.File(name) + message), 0u)
        << WriteErrorOf(folder.File(name), BytesOf("x"));
  }
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"loop-a", "loop-b", "new.png", "to-missing.png", "to-new.png"}));
}

// What comes out of the FIFO until `size` bytes have come or none has come
// for a few seconds. The reader holds the FIFO open both ways, so that
// neither side waits for the other to open it.
class FifoReader {
 public:
  FifoReader(const std::string& path, size_t size) : fd_(open(path.c_str(), O_RDWR)) {
    reader_ = std::thread([this, size] {
      char buffer[65536];
      pollfd readable = {fd_, POLLIN, 0};
      while (received_.size() < size && poll(&readable, 1, 5000) == 1) {
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;
        received_.insert(received_.end(), buffer, buffer + n);
      }
    });
  }
  ~FifoReader() {
    if (reader_.joinable()) reader_.join();
    close(fd_);
  }
  const Bytes& Received() {
    reader_.join();
    return received_;
  }

 private:
  int fd_;
  std::thread reader_;
  Bytes received_;
};

// A FIFO or a device is written into, not replaced.
TEST(PosixFiles, FifosAndDevicesAreWrittenIntoAsTheyAre) {
  const TempFolder folder;
  const std::string fifo = folder.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const Bytes bytes(3u << 20, 'p');  // more than the pipe holds at once
  FifoReader reader(fifo, bytes.size());
  files::WriteFileAtomically(fifo, bytes);
  EXPECT_EQ(reader.Received(), bytes);
  EXPECT_TRUE(S_ISFIFO(ModeOf(fifo, false)));

  // Through a link, so that the test replaces no device should it fail.
  std::filesystem::create_symlink("/dev/null", folder.File("null"));
  files::WriteFileAtomically(folder.File("null"), bytes);
  EXPECT_TRUE(S_ISLNK(ModeOf(folder.File("null"), false)));
  EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"null", "pipe"}));
}

// A replaced file keeps its permission bits, a new one gets what the umask
// leaves; the same through texhost render, which writes PNG files.
TEST(PosixFiles, AReplacedFileKeepsItsPermissions) {
  const TempFolder folder;
  const std::string path = folder.File("data.bin");
  for (const mode_t mode : {0600, 0640, 0444, 0755}) {
    SCOPED_TRACE(testing::Message() << std::oct << mode);
    files::WriteFileAtomically(path, BytesOf("old"));
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    files::WriteFileAtomically(path, BytesOf("new"));
    EXPECT_EQ(ModeOf(path) & 07777, mode);
    std::filesystem::remove(path);
  }
  const mode_t mask = umask(027);
  files::WriteFileAtomically(path, BytesOf("new"));
  umask(mask);
  EXPECT_EQ(ModeOf(path) & 07777, 0640u);

  const std::string png = folder.File("picture.png");
  std::ofstream(png) << "old";
  ASSERT_EQ(chmod(png.c_str(), 0600), 0);
  const ProcessResult r = RunTexhost({"render", "--size", "4x4", "-o", png});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ModeOf(png) & 07777, 0600u);
}

// The temporary file's name is cut to fit where the target's name fits:
// every length up to the file system's limit, also in UTF-8 characters of
// more than one byte.
TEST(PosixFiles, NamesAsLongAsTheFileSystemTakesCanBeWritten) {
  const TempFolder folder;
  const long limit = pathconf(folder.Path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 16);
  for (long length = limit - 9; length <= limit; ++length) {
    SCOPED_TRACE(length);
    const std::string name = std::string(size_t(length - 4), 'n') + ".png";
    files::WriteFileAtomically(folder.File(name), BytesOf("long"));
    EXPECT_EQ(folder.Names(), std::set<std::string>{name});
    std::filesystem::remove(folder.File(name));
  }
  std::string accented;
  while (accented.size() + 2 <= size_t(limit)) accented += "\xC3\xA9";  // é
  files::WriteFileAtomically(folder.File(accented), BytesOf("long"));
  EXPECT_EQ(folder.Names(), std::set<std::string>{accented});

  const std::string png = std::string(size_t(limit - 4), 'p') + ".png";
  const ProcessResult r = RunTexhost({"render", "--size", "4x4", "-o", folder.File(png)});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(folder.Names(), (std::set<std::string>{accented, png}));
}

// A folder whose path is `length` bytes long, made one name at a time.
std::string FolderOfLength(const std::string& base, size_t length) {
  std::string path = base;
  while (path.size() < length) {
    const size_t room = length - path.size() - 1;
    // Never leave less than a name's worth for the last step.
    path += "/" + std::string(room > 250 ? std::min<size_t>(200, room - 50) : room, 'd');
    EXPECT_TRUE(std::filesystem::create_directory(path)) << path.size();
  }
  return path;
}

// Every path that the system takes for a new file (PATH_MAX bytes less the
// zero at its end) can be written, though the temporary beside it would have
// a longer one.
TEST(PosixFiles, PathsAsLongAsTheSystemTakesCanBeWritten) {
  const TempFolder folder;
  const std::string deep = FolderOfLength(folder.Path(), PATH_MAX - 10);
  for (size_t length = PATH_MAX - 8; length < PATH_MAX; ++length) {
    SCOPED_TRACE(length);
    const std::string name(length - deep.size() - 1, 'n');
    const std::string target = deep + "/" + name;
    ASSERT_EQ(target.size(), length);
    files::WriteFileAtomically(target, BytesOf("first"));
    files::WriteFileAtomically(target, BytesOf("second"));
    EXPECT_EQ(Contents(target), BytesOf("second"));
    EXPECT_EQ(NamesIn(deep), std::set<std::string>{name});
    std::filesystem::remove(target);
  }
  const std::string png = deep + "/" + std::string(PATH_MAX - 1 - deep.size() - 1 - 4, 'p') + ".png";
  const std::string scene = deep + "/" + std::string(PATH_MAX - 1 - deep.size() - 1 - 4, 's') + ".txs";
  ASSERT_EQ(png.size(), size_t(PATH_MAX - 1));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"render", "--size", "4x4", "-o", png}, {"scene", "new", scene}}) {
    SCOPED_TRACE(args[0]);
    const ProcessResult r = RunTexhost(args);
    EXPECT_EQ(r.status, 0) << r.err;
  }
  EXPECT_EQ(NamesIn(deep), (std::set<std::string>{files::SplitPath(png).name, files::SplitPath(scene).name}));
}

TEST(PosixFiles, NamesAreCutBetweenCharacters) {
  const struct {
    const char* name;
    size_t size;
    const char* cut;
  } cases[] = {
      {"picture.png", 20, "picture.png"},
      {"picture.png", 7, "picture"},
      {"a\xC3\xA9z", 2, "a"},           // é is two bytes
      {"a\xC3\xA9z", 3, "a\xC3\xA9"},
      {"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC"},  // € is three
      {"\xF0\x9F\x8E\xA8x", 3, ""},     // an emoji is four
      {"\xFF\xFEx", 1, "\xFF"},         // bytes that are no UTF-8 are cut anywhere
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(files::LeadingBytes(c.name, c.size), c.cut);
  }
}

// A signal in the middle of a write: the temporary file goes, the old file
// stays, and the program ends as the signal ends it.
class SignallingFileSystem : public SystemFileSystemProxy {
 public:
  enum class Step { kWrite, kFlush };
  SignallingFileSystem(int signal, Step step) : signal_(signal), step_(step) {}

  std::error_code Write(files::NativeFile file, const void* data, size_t size, size_t& written) override {
    const std::error_code result = real_.Write(file, data, size, written);
    if (step_ == Step::kWrite) raise(signal_);
    return result;
  }
  std::error_code Flush(files::NativeFile file) override {
    if (step_ == Step::kFlush) raise(signal_);
    return real_.Flush(file);
  }

 private:
  int signal_;
  Step step_;
};

TEST(PosixFilesDeathTest, ASignalDuringAWriteEndsTheProgramWithoutItsTemporaryFile) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child works in this test's folder
  const TempFolder folder;
  const std::string path = folder.File("data.bin");
  files::WriteFileAtomically(path, BytesOf("old"));
  const Bytes bytes(3u << 20, 'n');
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (const auto step : {SignallingFileSystem::Step::kWrite, SignallingFileSystem::Step::kFlush}) {
      SCOPED_TRACE(testing::Message() << "signal " << signal << ", step " << int(step));
      SignallingFileSystem fs(signal, step);
      EXPECT_EXIT((files::WriteFileAtomically(path, bytes, fs), std::exit(0)), testing::KilledBySignal(signal), "");
      EXPECT_EQ(Contents(path), BytesOf("old"));
      EXPECT_EQ(folder.Names(), std::set<std::string>{"data.bin"}) << "no temporary file is left behind";
    }
  }
}

// A signal that the program ignores stays ignored: the write goes on.
TEST(PosixFilesDeathTest, AnIgnoredSignalDoesNotStopAWrite) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const TempFolder folder;
  const std::string path = folder.File("data.bin");
  SignallingFileSystem fs(SIGINT, SignallingFileSystem::Step::kWrite);
  EXPECT_EXIT((signal(SIGINT, SIG_IGN), files::WriteFileAtomically(path, BytesOf("new"), fs), std::exit(0)),
              testing::ExitedWithCode(0), "");
  EXPECT_EQ(Contents(path), BytesOf("new"));
  EXPECT_EQ(folder.Names(), std::set<std::string>{"data.bin"});
}

}  // namespace
