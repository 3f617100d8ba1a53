// texhost's standard streams.
#ifndef TRIHUE_APP_CONSOLE_H
#define TRIHUE_APP_CONSOLE_H

namespace texhost {

// Standard output and standard error carry exactly the bytes that texhost
// writes, so that what it prints is the same text on every platform: a line
// ends in LF alone, also where the C library would make it CR LF.
void WriteStandardStreamsAsBytes();

}  // namespace texhost

#endif
