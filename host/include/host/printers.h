// Printers of the host's value types, so that a failed expectation shows
// Color(1, 0.5, 0) and not bytes.
#ifndef TRIHUE_HOST_PRINTERS_H
#define TRIHUE_HOST_PRINTERS_H

#include <ostream>

#include "host/types.h"

HOST_API std::ostream& operator<<(std::ostream& os, const Interval& iv);
HOST_API std::ostream& operator<<(std::ostream& os, const Point3& p);
HOST_API std::ostream& operator<<(std::ostream& os, const Box3& b);
HOST_API std::ostream& operator<<(std::ostream& os, const Color& c);
HOST_API std::ostream& operator<<(std::ostream& os, const AColor& c);
HOST_API std::ostream& operator<<(std::ostream& os, const Class_ID& id);
HOST_API std::ostream& operator<<(std::ostream& os, const CStr& s);

#endif
