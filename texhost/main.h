// texhost from its arguments, in UTF-8, to its exit status. The platform's
// entry point hands them over: platform/entry_posix.cpp as the system gives
// them, platform/entry_windows.cpp from the wide command line.
#ifndef TRIHUE_TEXHOST_MAIN_H
#define TRIHUE_TEXHOST_MAIN_H

namespace texhost {

int Main(int argc, char** argv);

}  // namespace texhost

#endif
