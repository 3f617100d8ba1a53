/*
 * Hands the path's bytes on unchanged, to std::fopen or to std::filesystem.
 */
#include "files/open_file.h"

namespace files {

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

std::filesystem::path FileSystemPath(const std::string& path) { return path; }

}  // namespace files
