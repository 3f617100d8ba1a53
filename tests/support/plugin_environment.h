// Attaches the plug-in's own code, linked into the test program, the way the
// loader does: the program's module, which carries the library's resources,
// and a process attach.
#ifndef TRIHUE_TESTS_SUPPORT_PLUGIN_ENVIRONMENT_H
#define TRIHUE_TESTS_SUPPORT_PLUGIN_ENVIRONMENT_H

#include <windows.h>

// The module handle that the test program's copy of the plug-in was attached with.
HINSTANCE TestPluginModule();

#endif
