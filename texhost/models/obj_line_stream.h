// An OBJ file as tinyobjloader reads it: from a source a block at a time, each
// line checked (ObjTextCheck) before the library reads it, so that the file's
// text is never held whole beside what the library makes of it. Lines end as
// the library ends them: at LF, CR LF or a CR alone. The first line that
// fails the check ends the stream, and Problem() says why.
#ifndef TRIHUE_TEXHOST_MODELS_OBJ_LINE_STREAM_H
#define TRIHUE_TEXHOST_MODELS_OBJ_LINE_STREAM_H

#include <functional>
#include <streambuf>
#include <string>
#include <vector>

#include "models/obj_text_check.h"

namespace models {

class ObjLineStream : public std::streambuf {
 public:
  // Fills `into` with up to `size` bytes, and answers how many: 0 at the
  // end. Throws texhost::CommandError when the bytes cannot be read.
  using Source = std::function<size_t(char* into, size_t size)>;

  explicit ObjLineStream(Source source);

  // Why the stream ended before the source did; empty when it did not.
  const std::string& Problem() const { return problem_; }
  const ObjLineCounts& Counts() const { return check_.Counts(); }

 protected:
  int_type underflow() override;

 private:
  // The source's next byte, or -1 at its end.
  int NextByte();
  int PeekByte();
  bool ReadLine();

  Source source_;
  std::vector<char> block_;
  size_t blockAt_ = 0, blockEnd_ = 0;
  bool sourceEnded_ = false;
  std::string line_;  // the line the library reads, with its end
  ObjTextCheck check_;
  std::string problem_;
};

}  // namespace models

#endif
