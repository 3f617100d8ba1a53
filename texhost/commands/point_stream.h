// eval's points, one a line, in; the texture's values at each, one line a
// point, out: parsed, evaluated and printed in large blocks.
#ifndef TRIHUE_TEXHOST_POINT_STREAM_H
#define TRIHUE_TEXHOST_POINT_STREAM_H

#include <cstddef>
#include <string>
#include <string_view>

#include "commands/text_output.h"
#include "host/mtlbase.h"
#include "plugin_host/point_shade_context.h"

namespace texhost {

// The line of values for a point: red, green, blue, alpha and mono.
void WriteEvaluation(TextBuffer& out, Texmap* tex, PointShadeContext& sc, const Point3& point);

class PointStream {
 public:
  // The longest line taken, without its line end: a point has no need of
  // more, and a stream without line ends is refused before it fills memory.
  static constexpr size_t kMaxLineLength = 4096;

  // `source` names the input in messages ("standard input").
  PointStream(Texmap* tex, PointShadeContext& sc, TextBuffer& out, std::string source);

  // The next bytes of the input: every line they complete is evaluated. A
  // bad line throws a CommandError naming it, after the values of the lines
  // before it have been flushed.
  void Feed(const char* data, size_t size);
  // The end of the input, which may end a last line without a line end.
  void Finish();

 private:
  void Keep(const char* begin, const char* end);
  void TakeLine(std::string_view line);
  [[noreturn]] void FailTooLong(long lineNumber, std::string_view line);
  [[noreturn]] void Fail(long lineNumber, const std::string& problem);

  Texmap* tex_;
  PointShadeContext& sc_;
  TextBuffer& out_;
  std::string source_;
  std::string partial_;  // the start of a line that the last block cut
  long lineNumber_ = 0;  // of the last line taken
};

}  // namespace texhost

#endif
