// Library-wide state and services of TRIHUE.DLT.
#ifndef TRIHUE_PLUGIN_TRIHUE_PLUGIN_H
#define TRIHUE_PLUGIN_TRIHUE_PLUGIN_H

#include "host/classdesc.h"

// On Windows trihue.def names the exports and their ordinals, and the process
// entry is the image's entry, not an export; elsewhere the loader finds all
// five by name.
#if defined(_WIN32)
#define TRIHUE_EXPORT
#else
#define TRIHUE_EXPORT __attribute__((visibility("default")))
#endif

// The library's module handle: recorded at process attach, cleared at detach.
extern HINSTANCE hInstance;

// The text of string `id` from the library's string table, or null. The text
// lives in one shared buffer until the next call.
const TCHAR* GetString(int id);

// The descriptor of the Trihue texture class.
ClassDesc* GetTrihueDesc();

extern "C" {
TRIHUE_EXPORT BOOL WINAPI DllMain(HINSTANCE module, ULONG reason, LPVOID reserved);
TRIHUE_EXPORT const TCHAR* LibDescription();
TRIHUE_EXPORT int LibNumberClasses();
TRIHUE_EXPORT ClassDesc* LibClassDesc(int i);
TRIHUE_EXPORT ULONG LibVersion();
}

#endif
