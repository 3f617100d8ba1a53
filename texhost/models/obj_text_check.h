// What the OBJ library would pass over in silence, found before it reads a
// file. Its number reader takes text that is no number ('nan', 'inf',
// '1.#QNAN', an empty exponent) as 0 and reads '1x5' as 1; its index reader
// wraps an index beyond 32 bits into another one and skips, with no more
// than a warning, a quad whose corner is not in the file. So every vertex,
// normal and face line is checked here first: each coordinate a finite
// decimal number, each index a whole number naming a vertex or normal that
// comes before it, as the format has them.
//
// The check also makes comments of the lines that a preview has no use for
// and that the library reads at a cost beyond their size or without bounds:
// subdivision tags ('t', of which it gives every group of faces a copy of
// all, up to 8,192 values for each line), skin weights ('vw', whose joint it
// turns into an int whatever the number), smoothing groups ('s', read with
// atoi), lines and points ('l', 'p').
#ifndef TRIHUE_TEXHOST_MODELS_OBJ_TEXT_CHECK_H
#define TRIHUE_TEXHOST_MODELS_OBJ_TEXT_CHECK_H

#include <cstddef>
#include <string>

namespace models {

// What the file holds, by its lines.
struct ObjLineCounts {
  size_t vertices = 0;
  size_t normals = 0;
  size_t faces = 0;
  size_t lines = 0;
  size_t points = 0;
  size_t unread = 0;  // tags, skin weights and smoothing groups
};

// The lines of one file, in order.
class ObjTextCheck {
 public:
  // Checks the next line, [line, line + size) without its end, and makes it
  // a comment where the library has no need to read it. Throws
  // texhost::CommandError "line N: EXCERPT: what is wrong" for a line that
  // the library would misread.
  void Check(char* line, size_t size);
  const ObjLineCounts& Counts() const { return counts_; }

 private:
  size_t number_ = 0;
  ObjLineCounts counts_;
};

}  // namespace models

#endif
