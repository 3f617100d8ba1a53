// What a host expects of a plug-in library: its entry points and the version
// of the plug-in interface it is built for.
#ifndef TRIHUE_HOST_PLUGIN_H
#define TRIHUE_HOST_PLUGIN_H

#include "host/classdesc.h"

// Host release 2000 in the upper 16 bits, interface number 5 in bits 8 to 15,
// revision 0 in bits 0 to 7.
constexpr ULONG kPluginInterfaceVersion = 0x07D00500;

// The entry points that a host looks up by name. The process entry, DllMain,
// is the platform's business: the loader runs it.
extern "C" {
typedef const TCHAR*(PluginDescriptionEntry)();
typedef int(PluginNumberClassesEntry)();
typedef ClassDesc*(PluginClassDescEntry)(int i);
typedef ULONG(PluginVersionEntry)();
}

#endif
