/*
 * Refuses an unusable output path before work starts, testing for a folder first so that its
 * message can suggest a file name.
 */
#include "commands/output_file.h"

#include "commands/cli.h"
#include "files/atomic_file.h"

namespace texhost {

void RefuseFolder(const std::string& what, const std::string& path, const OutputKind& kind) {
  if (!files::NamesFolder(path)) return;
  // Keeps the suggestion to one separator: both "out" and "out/" give "out/picture.png".
  const bool endsInSeparator = files::SplitPath(path).name.empty();
  throw UsageError(what + ": names a folder; give the name of the " + kind.noun + " to write there, such as " + path +
                   (endsInSeparator ? "" : "/") + kind.exampleName);
}

void CheckOutputFile(const std::string& what, const std::string& path, const OutputKind& kind) {
  RefuseFolder(what, path, kind);
  files::CheckWritable(path);
}

}  // namespace texhost
