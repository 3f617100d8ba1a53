#include "files/atomic_file.h"

#include <memory>
#include <optional>

#include "files/interrupt_deferral.h"

namespace files {

WriteError::WriteError(const std::string& path, const std::string& what)
    : std::runtime_error("cannot write " + path + ": " + what) {}

FileSystem::~FileSystem() = default;

namespace {

// The steps of one write, each failure told as a WriteError about the path
// that the caller gave.
class WriteSteps {
 public:
  WriteSteps(FileSystem& fs, const std::string& path) : fs_(fs), path_(path) {}

  void Check(const std::error_code& error, const std::string& step) const {
    if (error) throw WriteError(path_, step + " (" + error.message() + ")");
  }
  void Fail(const std::string& step) const { throw WriteError(path_, step); }

  // Every byte, with an interrupt stopping the write before each piece, and
  // before a write of nothing.
  void WriteAll(NativeFile file, const std::string& name, const unsigned char* bytes, size_t size) const {
    constexpr size_t kPiece = size_t(1) << 20;
    for (size_t done = 0;;) {
      if (InterruptDeferral::Requested()) Fail("interrupted");
      if (done == size) return;
      size_t written = 0;
      const size_t piece = size - done < kPiece ? size - done : kPiece;
      std::error_code error = fs_.Write(file, bytes + done, piece, written);
      if (!error && written == 0) error = std::make_error_code(std::errc::io_error);
      Check(error, "cannot write " + name);
      done += written;
    }
  }

  FileSystem& fs() const { return fs_; }

 private:
  FileSystem& fs_;
  const std::string path_;
};

// The temporary file of one replacement: closed and removed on every way
// out unless it has taken the target's place.
class TemporaryFile {
 public:
  TemporaryFile(const WriteSteps& steps, const std::string& target) : steps_(steps), target_(target) {
    const PathParts parts = SplitPath(target);
    if (parts.name.empty()) steps_.Fail("it names a folder, not a file");
    steps_.Check(steps_.fs().CreateTemporary(parts, path_, file_), "cannot create a temporary file in " + parts.folder);
    open_ = true;
  }
  ~TemporaryFile() {
    if (open_) steps_.fs().Close(file_);
    if (!placed_) steps_.fs().Remove(path_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void WriteAll(const unsigned char* bytes, size_t size) { steps_.WriteAll(file_, path_, bytes, size); }
  void Flush() { steps_.Check(steps_.fs().Flush(file_), "cannot flush " + path_ + " to disk"); }
  void Close() {
    open_ = false;
    steps_.Check(steps_.fs().Close(file_), "cannot close " + path_);
  }
  void TakeTargetsPlace() {
    if (InterruptDeferral::Requested()) steps_.Fail("interrupted");
    steps_.Check(steps_.fs().Replace(path_, target_), "cannot rename " + path_ + " to " + target_);
    placed_ = true;
  }

 private:
  const WriteSteps& steps_;
  const std::string target_;
  std::string path_;
  NativeFile file_ = 0;
  bool open_ = false;
  bool placed_ = false;
};

// Where the bytes go, or the WriteError that says why they cannot.
Destination Locate(const WriteSteps& steps, const std::string& path) {
  if (SplitPath(path).name.empty()) steps.Fail("it names a folder, not a file");
  Destination destination;
  steps.Check(steps.fs().Locate(path, destination), "cannot follow its symbolic links");
  if (destination.folder) steps.Fail("it names a folder, not a file");
  return destination;
}

}  // namespace

// The target replaced through a temporary file, with interrupts held off
// while it is there (the deferral first, so that it ends the program only
// once the temporary is gone); or, for a FIFO or a device, the file written
// as it is, with no temporary file and no flush, as into a pipe.
struct AtomicFileWriter::State {
  State(FileSystem& fs, const std::string& path) : steps(fs, path) {}
  ~State() {
    if (inPlaceOpen) steps.fs().Close(inPlace);
  }

  WriteSteps steps;
  std::optional<InterruptDeferral> deferral;
  std::optional<TemporaryFile> temporary;
  std::string inPlacePath;
  NativeFile inPlace = 0;
  bool inPlaceOpen = false;
};

AtomicFileWriter::AtomicFileWriter(const std::string& path, FileSystem& fs)
    : state_(std::make_unique<State>(fs, path)) {
  const WriteSteps& steps = state_->steps;
  const Destination destination = Locate(steps, path);
  if (destination.inPlace) {
    state_->inPlacePath = destination.path;
    steps.Check(fs.OpenInPlace(destination.path, state_->inPlace), "cannot open " + destination.path + " for writing");
    state_->inPlaceOpen = true;
  } else {
    state_->deferral.emplace();
    state_->temporary.emplace(steps, destination.path);
  }
}

AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::Write(const unsigned char* data, size_t size) {
  if (state_->temporary) {
    state_->temporary->WriteAll(data, size);
  } else {
    state_->steps.WriteAll(state_->inPlace, state_->inPlacePath, data, size);
  }
}

void AtomicFileWriter::Commit() {
  if (state_->temporary) {
    state_->temporary->Flush();
    state_->temporary->Close();
    state_->temporary->TakeTargetsPlace();
    return;
  }
  state_->inPlaceOpen = false;
  state_->steps.Check(state_->steps.fs().Close(state_->inPlace), "cannot close " + state_->inPlacePath);
}

void WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes, FileSystem& fs) {
  AtomicFileWriter writer(path, fs);
  writer.Write(bytes.data(), bytes.size());
  writer.Commit();
}

bool NamesFolder(const std::string& path, FileSystem& fs) {
  const std::string name = SplitPath(path).name;
  if (name.empty() || name == "." || name == "..") return true;
  Destination destination;
  return !fs.Locate(path, destination) && destination.folder;
}

void CheckWritable(const std::string& path, FileSystem& fs) {
  const WriteSteps steps(fs, path);
  const Destination destination = Locate(steps, path);
  if (destination.inPlace) return;
  const InterruptDeferral deferral;
  const TemporaryFile probe(steps, destination.path);
}

}  // namespace files
