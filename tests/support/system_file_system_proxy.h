// The system's own file calls, each of which a test's file system may
// override to fail, wait or signal at one step of an atomic write.
#ifndef TRIHUE_TESTS_SUPPORT_SYSTEM_FILE_SYSTEM_PROXY_H
#define TRIHUE_TESTS_SUPPORT_SYSTEM_FILE_SYSTEM_PROXY_H

#include "files/file_system.h"

class SystemFileSystemProxy : public files::FileSystem {
 public:
  std::error_code Locate(const std::string& path, files::Destination& destination) override {
    return real_.Locate(path, destination);
  }
  std::error_code CreateTemporary(const files::PathParts& target, std::string& path, files::NativeFile& file) override {
    return real_.CreateTemporary(target, path, file);
  }
  std::error_code OpenInPlace(const std::string& path, files::NativeFile& file) override {
    return real_.OpenInPlace(path, file);
  }
  std::error_code Write(files::NativeFile file, const void* data, size_t size, size_t& written) override {
    return real_.Write(file, data, size, written);
  }
  std::error_code Flush(files::NativeFile file) override { return real_.Flush(file); }
  std::error_code Close(files::NativeFile file) override { return real_.Close(file); }
  std::error_code Replace(const std::string& from, const std::string& to) override { return real_.Replace(from, to); }
  std::error_code Remove(const std::string& path) override { return real_.Remove(path); }

 protected:
  files::FileSystem& real_ = files::SystemFileSystem();
};

#endif
