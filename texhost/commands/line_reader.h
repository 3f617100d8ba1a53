// Lines of a C stream, with a failed read told apart from the end.
#ifndef TRIHUE_TEXHOST_LINE_READER_H
#define TRIHUE_TEXHOST_LINE_READER_H

#include <cstdio>
#include <string>

namespace texhost {

class LineReader {
 public:
  // `source` names the stream in errors: "standard input", "the script a.txt".
  // A line is kept to `maxLength` bytes, and one more for a carriage return.
  LineReader(FILE* in, std::string source, size_t maxLength)
      : in_(in), source_(std::move(source)), maxLength_(maxLength) {}

  // The next line without its line feed (a last line may lack one); false at
  // the end. A line longer than the limit comes back cut, maxLength + 2
  // bytes, as soon as they are read: the caller refuses it without waiting
  // for the rest, which may never end. A failed read throws CommandError
  // "cannot read SOURCE: REASON".
  bool Next(std::string& line);

 private:
  FILE* in_;
  std::string source_;
  size_t maxLength_;
};

}  // namespace texhost

#endif
