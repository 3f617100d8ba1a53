#include "commands/text_output.h"

#include <cerrno>
#include <cstdio>

#include "commands/cli.h"
#include "commands/standard_output.h"

namespace texhost {

void StandardOutput::Write(const char* data, size_t size) {
  errno = 0;
  if (std::fwrite(data, 1, size, stdout) != size || std::fflush(stdout) != 0) {
    throw CommandError(StandardOutputError(errno ? errno : EIO));
  }
}

void TextBuffer::Flush() {
  if (used_ == 0) return;
  // Emptied first, so that a sink that throws is not handed the block again.
  const size_t used = used_;
  used_ = 0;
  sink_.Write(text_.data(), used);
}

}  // namespace texhost
