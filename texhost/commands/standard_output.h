// Whether what a command printed reached its standard output.
#ifndef TRIHUE_TEXHOST_STANDARD_OUTPUT_H
#define TRIHUE_TEXHOST_STANDARD_OUTPUT_H

#include <string>

namespace texhost {

// The error for output that did not reach standard output, `error` being
// the errno value of the write that failed:
// "cannot write standard output: REASON".
std::string StandardOutputError(int error);

// Flushes standard output (std::cout and stdio's stdout) and throws a
// CommandError with StandardOutputError when anything written to it so far
// was lost: a full disk, a closed descriptor, a pipe nobody reads.
void CheckStandardOutput();

}  // namespace texhost

#endif
