// Opening a file by its UTF-8 path as std::fopen does, where a platform's C
// library would take the name in another encoding: on Windows through the
// wide call, so that every name and every length that the system has reach
// it (open_file_windows.cpp); elsewhere std::fopen itself (open_file_posix.cpp).
#ifndef TRIHUE_TEXHOST_FILES_OPEN_FILE_H
#define TRIHUE_TEXHOST_FILES_OPEN_FILE_H

#include <cstdio>
#include <filesystem>
#include <string>

namespace files {

// The file open in `mode` (as std::fopen takes it), or null with errno set.
std::FILE* OpenFile(const std::string& path, const char* mode);

// The same path as std::filesystem takes it, to ask what it names: on Windows
// the wide path that OpenFile opens, of any length; empty for a path that
// names no file (OpenFile then tells why).
std::filesystem::path FileSystemPath(const std::string& path);

}  // namespace files

#endif
