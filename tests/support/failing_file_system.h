// The system's own file calls with one step of an atomic write failing, as
// an I/O error would make it fail.
#ifndef TRIHUE_TESTS_SUPPORT_FAILING_FILE_SYSTEM_H
#define TRIHUE_TESTS_SUPPORT_FAILING_FILE_SYSTEM_H

#include "support/system_file_system_proxy.h"

class FailingFileSystem : public SystemFileSystemProxy {
 public:
  enum class Step { kCreate, kWrite, kFlush, kClose, kReplace };

  explicit FailingFileSystem(Step step) : step_(step) {}

  // What a failing step answers.
  static std::error_code Failure() { return std::make_error_code(std::errc::io_error); }

  std::error_code CreateTemporary(const files::PathParts& target, std::string& path, files::NativeFile& file) override {
    return step_ == Step::kCreate ? Failure() : real_.CreateTemporary(target, path, file);
  }
  std::error_code Write(files::NativeFile file, const void* data, size_t size, size_t& written) override {
    if (step_ != Step::kWrite) return real_.Write(file, data, size, written);
    // Half of it goes out before the failure.
    return writes_++ ? Failure() : real_.Write(file, data, size / 2, written);
  }
  std::error_code Flush(files::NativeFile file) override {
    return step_ == Step::kFlush ? Failure() : real_.Flush(file);
  }
  // The file is closed all the same, as a close that reports an error does.
  std::error_code Close(files::NativeFile file) override {
    const std::error_code result = real_.Close(file);
    return step_ == Step::kClose ? Failure() : result;
  }
  std::error_code Replace(const std::string& from, const std::string& to) override {
    return step_ == Step::kReplace ? Failure() : real_.Replace(from, to);
  }

 private:
  Step step_;
  int writes_ = 0;
};

#endif
