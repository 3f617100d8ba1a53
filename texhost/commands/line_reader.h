// Lines of a C stream, with a failed read told apart from the end.
#ifndef TRIHUE_TEXHOST_LINE_READER_H
#define TRIHUE_TEXHOST_LINE_READER_H

#include <cstdio>
#include <string>

namespace texhost {

class LineReader {
 public:
  // `source` names the stream in errors: "standard input", "the script a.txt".
  LineReader(FILE* in, std::string source) : in_(in), source_(std::move(source)) {}

  // The next line without its line feed (a last line may lack one); false at
  // the end. A failed read throws CommandError "cannot read SOURCE: REASON".
  bool Next(std::string& line);

 private:
  FILE* in_;
  std::string source_;
};

}  // namespace texhost

#endif
