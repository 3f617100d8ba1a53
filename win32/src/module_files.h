// The resources of a library or program file, as the loader reads them.
#ifndef TRIHUE_WIN32_SRC_MODULE_FILES_H
#define TRIHUE_WIN32_SRC_MODULE_FILES_H

#include <win32/resource_file.h>
#include <win32/result.h>

#include <string>

namespace win32 {

// The resources in the 64-bit ELF file's ".rsrc" section; a file without that
// section has none, as a library without resources has none on the platform.
// The error says what was wrong, without the path.
Result<ResourceFile> ReadResourcesOfFile(const std::string& path);

}  // namespace win32

#endif
