#include "platform/console.h"

namespace texhost {

// The C library writes the bytes as they are here.
void WriteStandardStreamsAsBytes() {}

}  // namespace texhost
