// Libraries and the program by their files' UTF-8 paths: on Windows through
// the wide calls (module_file_windows.cpp), so that a folder named in any
// script and of any length serves; on Linux through libwin32's
// (module_file_linux.cpp), whose names are bytes.
#ifndef TRIHUE_TEXHOST_MODULE_FILE_H
#define TRIHUE_TEXHOST_MODULE_FILE_H

#include <windows.h>

#include <string>

namespace texhost {

// LoadLibrary of `path`: null with the last error set when it fails.
HMODULE LoadModuleFile(const std::string& path);

// The path of this program's own file, or nothing known (empty).
std::string ProgramFile();

}  // namespace texhost

#endif
