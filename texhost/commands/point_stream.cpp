/*
 * Cuts blocks of input into lines and evaluates each point as its line completes. Feed hands whole
 * lines to TakeLine and leaves an unfinished one with Keep until a later block ends it; Finish
 * must follow the last Feed, or a last line without a line feed is lost. Errors end in Fail, which
 * flushes the earlier values before it throws.
 */
#include "commands/point_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "commands/cli.h"
#include "text/input_excerpt.h"
#include "text/value_text.h"

namespace texhost {

void WriteEvaluation(TextBuffer& out, Texmap* tex, PointShadeContext& sc, const Point3& point) {
  sc.SetPoint(point);
  const AColor c = tex->EvalColor(sc);
  const float mono = tex->EvalMono(sc);
  // Room for five values, each with the blank or line feed after it.
  char* text = out.Reserve(5 * (host::kFloatTextCapacity + 1));
  for (float v : {c.r, c.g, c.b, c.a}) {
    text = WriteValueText(text, v);
    *text++ = ' ';
  }
  text = WriteValueText(text, mono);
  *text++ = '\n';
  out.Commit(text);
}

PointStream::PointStream(Texmap* tex, PointShadeContext& sc, TextBuffer& out, std::string source)
    : tex_(tex), sc_(sc), out_(out), source_(std::move(source)) {}

void PointStream::Feed(const char* data, size_t size) {
  const char* const end = data + size;
  while (data < end) {
    const auto* newline = static_cast<const char*>(std::memchr(data, '\n', size_t(end - data)));
    if (!newline) {
      Keep(data, end);
      return;
    }
    // A line that lies whole within the block is parsed in place, without a copy.
    if (partial_.empty()) {
      TakeLine(std::string_view(data, size_t(newline - data)));
    } else {
      Keep(data, newline);
      TakeLine(partial_);
      partial_.clear();
    }
    data = newline + 1;
  }
}

void PointStream::Finish() {
  if (partial_.empty()) return;
  TakeLine(partial_);
  partial_.clear();
}

// A line that outgrows the limit (with room for a carriage return) fails as
// it does, without waiting for the rest of it.
void PointStream::Keep(const char* begin, const char* end) {
  // Up to 4097 bytes are kept, the last for a carriage return; the 4098th fails.
  if (partial_.size() + size_t(end - begin) > kMaxLineLength + 1) {
    // One byte more than an excerpt shows is enough for the message.
    partial_.append(begin, std::min(end, begin + kExcerptLength + 1));
    FailTooLong(lineNumber_ + 1, partial_);
  }
  partial_.append(begin, end);
}

void PointStream::TakeLine(std::string_view line) {
  // Blank lines count too, so that messages give the input's own line numbers.
  ++lineNumber_;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() > kMaxLineLength) FailTooLong(lineNumber_, line);
  if (line.find_first_not_of(" \t\r") == std::string_view::npos) return;
  float v[3];
  try {
    ParseFloatsInto(line, v, 3, [&] { return "point " + InputExcerpt(line); });
  } catch (const UsageError& e) {
    Fail(lineNumber_, e.what());
  }
  WriteEvaluation(out_, tex_, sc_, Point3(v[0], v[1], v[2]));
}

void PointStream::FailTooLong(long lineNumber, std::string_view line) {
  Fail(lineNumber, "the line is longer than " + std::to_string(kMaxLineLength) + " bytes: '" + InputExcerpt(line) + "'");
}

void PointStream::Fail(long lineNumber, const std::string& problem) {
  out_.Flush();
  throw CommandError(source_ + " line " + std::to_string(lineNumber) + ": " + problem);
}

}  // namespace texhost
