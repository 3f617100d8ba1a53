// Resource identifiers of libhost's own user interface.
#ifndef TRIHUE_HOST_RESOURCES_HOST_RESOURCE_H
#define TRIHUE_HOST_RESOURCES_HOST_RESOURCE_H

// The coordinate generator's "Coordinates" page.
#define IDD_XYZGEN_COORDINATES 2001
#define IDC_XYZGEN_OFFSET 2010
#define IDC_XYZGEN_TILING 2011
#define IDC_XYZGEN_ANGLE 2012

#endif
