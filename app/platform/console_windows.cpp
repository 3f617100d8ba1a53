#include "platform/console.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace texhost {

void WriteStandardStreamsAsBytes() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace texhost
