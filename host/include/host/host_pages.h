// Pages of the host's own maps that libhost's resources hold, so that the
// host application's maps add them as any dialog adds its pages. The
// identifiers are macros, so that libhost's resource script includes them.
#ifndef TRIHUE_HOST_HOST_PAGES_H
#define TRIHUE_HOST_HOST_PAGES_H

// The page of the standard 3D patterns (Checker, Noise): their two colours as
// swatches and the pattern's size as a field and a spinner ("Size").
#define IDD_PATTERN_MAP_PARAMS 2200
#define IDC_PATTERN_COLOR1 2201
#define IDC_PATTERN_COLOR2 2202
#define IDC_PATTERN_SIZE_FIELD 2203
#define IDC_PATTERN_SIZE 2204

#ifndef RC_INVOKED
#include "host/types.h"

namespace host {

// The module whose resources hold these pages: libhost's own.
HOST_API HINSTANCE HostResources();

}  // namespace host
#endif

#endif
