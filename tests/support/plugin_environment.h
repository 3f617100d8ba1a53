// Attaches the plug-in's own code, linked into the test binary, the way the
// host does: a module with the library's resources and a process attach.
#ifndef TRIHUE_TESTS_SUPPORT_PLUGIN_ENVIRONMENT_H
#define TRIHUE_TESTS_SUPPORT_PLUGIN_ENVIRONMENT_H

#include <windows.h>

// The module handle that the test binary's copy of the plug-in was attached with.
HINSTANCE TestPluginModule();

#endif
