/*
 * Hands the library its input one checked line at a time. When a line is used up, underflow() has
 * ReadLine() gather the next from the block, which PeekByte() refills, and the library then reads
 * straight from line_.
 */
#include "models/obj_line_stream.h"

#include "text/errors.h"

namespace models {
namespace {

constexpr size_t kBlockSize = 1 << 16;

}  // namespace

ObjLineStream::ObjLineStream(Source source) : source_(std::move(source)), block_(kBlockSize) {}

int ObjLineStream::PeekByte() {
  if (blockAt_ == blockEnd_ && !sourceEnded_) {
    blockAt_ = 0;
    blockEnd_ = source_(block_.data(), block_.size());
    sourceEnded_ = blockEnd_ == 0;
  }
  // The cast keeps a byte 0xFF at 255, apart from the -1 that marks the end.
  return blockAt_ < blockEnd_ ? static_cast<unsigned char>(block_[blockAt_]) : -1;
}

int ObjLineStream::NextByte() {
  const int c = PeekByte();
  if (c >= 0) ++blockAt_;
  return c;
}

// The line is checked without its end, which is then put back.
bool ObjLineStream::ReadLine() {
  line_.clear();
  int c;
  while ((c = NextByte()) >= 0 && c != '\n' && c != '\r') line_ += char(c);
  if (c < 0 && line_.empty()) return false;
  const size_t length = line_.size();
  if (c == '\r' && PeekByte() == '\n') {
    NextByte();
    line_ += "\r\n";
  } else if (c >= 0) {
    line_ += char(c);
  }
  // The check may make the line a comment in place, so it must run before the library sees line_.
  check_.Check(line_.data(), length);
  return true;
}

// The library's calls see no exception: the first failure ends the stream.
ObjLineStream::int_type ObjLineStream::underflow() {
  if (!problem_.empty()) return traits_type::eof();
  try {
    if (!ReadLine()) return traits_type::eof();
  } catch (const texhost::CommandError& e) {
    problem_ = e.what();
    return traits_type::eof();
  }
  setg(line_.data(), line_.data(), line_.data() + line_.size());
  return traits_type::to_int_type(line_[0]);
}

}  // namespace models
