/*
 * Replaces a file's content in one step: the bytes go to a temporary file in the target's folder,
 * which is flushed, closed and only then renamed over the target, so a failure before the rename
 * leaves the old file as it was. Each step goes through FileSystem, and its error code becomes a
 * WriteError that names the target and the step.
 */
#include "files/atomic_file.h"

namespace files {

WriteError::WriteError(const std::string& path, const std::string& what)
    : std::runtime_error("cannot write " + path + ": " + what) {}

FileSystem::~FileSystem() = default;

namespace {

// The temporary file of one write: closed and removed on every way out
// unless it has taken the target's place.
class TemporaryFile {
 public:
  TemporaryFile(FileSystem& fs, const std::string& target) : fs_(fs), target_(target) {
    const PathParts parts = SplitPath(target);
    if (parts.name.empty()) throw WriteError(target_, "it names a folder, not a file");
    // When this throws, the destructor does not run, so CreateTemporary must itself leave nothing
    // behind on failure.
    Check(fs_.CreateTemporary(parts, path_, file_), "cannot create a temporary file in " + parts.folder);
    open_ = true;
  }
  ~TemporaryFile() {
    if (open_) fs_.Close(file_);
    if (!placed_) fs_.Remove(path_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void WriteAll(const std::vector<unsigned char>& bytes) {
    for (size_t done = 0; done < bytes.size();) {
      size_t written = 0;
      std::error_code error = fs_.Write(file_, bytes.data() + done, bytes.size() - done, written);
      // A write may take only part of the bytes, and the loop goes on from there. One that takes
      // none without an error would repeat forever, so it counts as a failure.
      if (!error && written == 0) error = std::make_error_code(std::errc::io_error);
      Check(error, "cannot write " + path_);
      done += written;
    }
  }
  void Flush() { Check(fs_.Flush(file_), "cannot flush " + path_ + " to disk"); }
  void Close() {
    // Cleared before the check, so that the destructor does not close the handle again after a
    // failed close.
    open_ = false;
    Check(fs_.Close(file_), "cannot close " + path_);
  }
  void TakeTargetsPlace() {
    Check(fs_.Replace(path_, target_), "cannot rename " + path_ + " to " + target_);
    placed_ = true;
  }

 private:
  void Check(const std::error_code& error, const std::string& step) const {
    if (error) throw WriteError(target_, step + " (" + error.message() + ")");
  }

  FileSystem& fs_;
  const std::string target_;
  std::string path_;
  NativeFile file_ = 0;
  bool open_ = false;
  bool placed_ = false;
};

}  // namespace

void WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes, FileSystem& fs) {
  TemporaryFile temporary(fs, path);
  temporary.WriteAll(bytes);
  temporary.Flush();
  temporary.Close();
  temporary.TakeTargetsPlace();
}

}  // namespace files
