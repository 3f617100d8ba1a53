// Files written whole or not at all: the bytes go to a temporary file in the
// same folder, which is flushed to disk and then put in the target's place
// in one step, so that an interrupted or failed save leaves the old file.
// A symbolic link is followed, and the file it leads to is replaced so; a
// FIFO or a device is not replaced but written into.
#ifndef TRIHUE_TEXHOST_FILES_ATOMIC_FILE_H
#define TRIHUE_TEXHOST_FILES_ATOMIC_FILE_H

#include <stdexcept>
#include <string>
#include <vector>

#include "files/file_system.h"

namespace files {

// "cannot write PATH: WHAT", where WHAT names the step that failed and the
// system's reason.
struct WriteError : std::runtime_error {
  WriteError(const std::string& path, const std::string& what);
};

// Replaces the file at `path` with `bytes` (or writes them into it, when it
// is a FIFO or a device). Throws WriteError; the temporary file is gone
// then. An interrupt that comes meanwhile ends the program once the
// temporary file is gone (files/interrupt_deferral.h).
void WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes,
                         FileSystem& fs = SystemFileSystem());

}  // namespace files

#endif
