// Files written whole or not at all: the bytes go to a temporary file in the
// same folder, which is flushed to disk and then put in the target's place
// in one step, so that an interrupted or failed save leaves the old file.
// A symbolic link is followed, and the file it leads to is replaced so; a
// FIFO or a device is not replaced but written into.
#ifndef TRIHUE_TEXHOST_FILES_ATOMIC_FILE_H
#define TRIHUE_TEXHOST_FILES_ATOMIC_FILE_H

#include <cstddef>
#include <memory>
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

// A file written a piece at a time, whole or not at all: the pieces go to the
// temporary file (or, for a FIFO or a device, into the file as they come),
// and Commit puts the temporary in the target's place; a writer that ends
// without Commit leaves no temporary file, and the target as it was.
// Interrupts are held off while the temporary file is there, and a write
// after one fails as "interrupted" (files/interrupt_deferral.h). Each step
// throws WriteError.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::string& path, FileSystem& fs = SystemFileSystem());
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(const unsigned char* bytes, size_t size);
  void Commit();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Replaces the file at `path` with `bytes` (or writes them into it, when it
// is a FIFO or a device). Throws WriteError; the temporary file is gone
// then. An interrupt that comes meanwhile ends the program once the
// temporary file is gone (files/interrupt_deferral.h).
void WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes,
                         FileSystem& fs = SystemFileSystem());

// Whether `path` names a folder rather than a file: it ends in a separator,
// its last name is . or .., or a folder (or a link to one) is there.
bool NamesFolder(const std::string& path, FileSystem& fs = SystemFileSystem());

// Throws the WriteError that WriteFileAtomically(path, ...) would meet
// before its first byte, so that a program finds out before its work
// whether it can keep what that work makes: the links are followed and the
// temporary file made and removed again, as a write begins. A FIFO or a
// device is not opened, as that may wait for a reader.
void CheckWritable(const std::string& path, FileSystem& fs = SystemFileSystem());

}  // namespace files

#endif
