// Resource identifiers of libhost's own user interface.
#ifndef TRIHUE_HOST_RESOURCES_HOST_RESOURCE_H
#define TRIHUE_HOST_RESOURCES_HOST_RESOURCE_H

// The coordinate generator's "Coordinates" page: the source's two radio
// buttons, then for offset, tiling and angle a field and a spinner for each of
// X, Y and Z, numbered row by row (the field of row r, axis a is
// IDC_XYZGEN_FIELD + 3r + a, its spinner IDC_XYZGEN_SPINNER + 3r + a).
#define IDD_XYZGEN_COORDINATES 2001
#define IDC_XYZGEN_OBJECT 2010
#define IDC_XYZGEN_WORLD 2011
#define IDC_XYZGEN_FIELD 2020
#define IDC_XYZGEN_SPINNER 2040

#endif
