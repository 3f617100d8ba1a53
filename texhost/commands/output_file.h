// The file that a command writes, checked before the command does its work,
// so that a name that cannot be written is refused at once rather than after
// the work is done.
#ifndef TRIHUE_TEXHOST_OUTPUT_FILE_H
#define TRIHUE_TEXHOST_OUTPUT_FILE_H

#include <string>

namespace texhost {

// What a command writes, for its messages: "picture" and "picture.png".
struct OutputKind {
  const char* noun;
  const char* exampleName;
};

// A usage error for a path that names a folder (files::NamesFolder):
// "WHAT: names a folder; give the name of the NOUN to write there, such as
// PATH/EXAMPLE".
void RefuseFolder(const std::string& what, const std::string& path, const OutputKind& kind);

// The path refused as a folder, then the write's own error should it not
// be able to begin (files::CheckWritable): a folder that is missing or
// cannot be written.
void CheckOutputFile(const std::string& what, const std::string& path, const OutputKind& kind);

}  // namespace texhost

#endif
