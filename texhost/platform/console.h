// texhost's standard streams.
#ifndef TRIHUE_TEXHOST_CONSOLE_H
#define TRIHUE_TEXHOST_CONSOLE_H

#include <cstddef>

namespace texhost {

// Standard input, output and error carry exactly the bytes that are written
// to them, so that texhost reads and prints the same text on every platform:
// a line ends in LF alone, also where the C library would make it CR LF, and
// no byte of the input ends it early. A write to standard output that fails
// is still failing, with its reason, when the output is flushed.
void UseStandardStreamsAsBytes();

// What standard input has, up to `size` bytes, waiting only until some has
// come (a line typed at a terminal comes on its own); 0 at its end. Throws a
// CommandError with the reason when it cannot be read.
size_t ReadStandardInput(char* data, size_t size);

}  // namespace texhost

#endif
