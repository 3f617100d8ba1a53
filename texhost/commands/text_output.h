// Text written in large blocks rather than a line at a time.
#ifndef TRIHUE_TEXHOST_TEXT_OUTPUT_H
#define TRIHUE_TEXHOST_TEXT_OUTPUT_H

#include <cstddef>
#include <vector>

namespace texhost {

// Where the blocks go.
class TextSink {
 public:
  virtual ~TextSink() = default;
  // Writes all of the bytes, or throws.
  virtual void Write(const char* data, size_t size) = 0;
};

// Standard output, each block flushed and checked as it goes, so that a
// failed write stops the command with the reason.
class StandardOutput final : public TextSink {
 public:
  void Write(const char* data, size_t size) override;
};

// Text gathered into a block and handed to the sink whole. What is not
// flushed when the buffer ends is dropped: the owner flushes when the text is
// complete.
class TextBuffer {
 public:
  static constexpr size_t kCapacity = size_t(1) << 16;

  explicit TextBuffer(TextSink& sink) : sink_(sink), text_(kCapacity) {}

  // Room for `size` more characters (at most kCapacity) at the pointer
  // returned; Commit(end) keeps those written up to `end`.
  char* Reserve(size_t size) {
    if (kCapacity - used_ < size) Flush();
    return text_.data() + used_;
  }
  void Commit(const char* end) { used_ = size_t(end - text_.data()); }
  void Flush();

 private:
  TextSink& sink_;
  std::vector<char> text_;
  size_t used_ = 0;
};

}  // namespace texhost

#endif
