/*
 * Writes host value types to a stream as readable text, each as its type name with the fields in
 * parentheses. Box3 prints its corners through the Point3 operator, and an interval's two infinite
 * time values appear as words instead of raw numbers.
 */
#include "host/printers.h"

#include <ios>

namespace {

void PrintTime(std::ostream& os, TimeValue t) {
  if (t == kTimeNegInfinity) {
    os << "-inf";
  } else if (t == kTimePosInfinity) {
    os << "+inf";
  } else {
    os << t;
  }
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const Interval& iv) {
  if (iv.IsEmpty()) return os << "Interval(empty)";
  os << "Interval(";
  PrintTime(os, iv.Start());
  os << ", ";
  PrintTime(os, iv.End());
  return os << ")";
}

std::ostream& operator<<(std::ostream& os, const Point3& p) {
  return os << "Point3(" << p.x << ", " << p.y << ", " << p.z << ")";
}

std::ostream& operator<<(std::ostream& os, const Box3& b) {
  return os << "Box3(" << b.pmin << ", " << b.pmax << ")";
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
  return os << "Color(" << c.r << ", " << c.g << ", " << c.b << ")";
}

std::ostream& operator<<(std::ostream& os, const AColor& c) {
  return os << "AColor(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

std::ostream& operator<<(std::ostream& os, const Class_ID& id) {
  // Hex and uppercase stay set on a stream, so the caller's flags are put back afterwards. Parts
  // 0x5AD1F002 and 0x0000C00D print as Class_ID(0x5AD1F002, 0xC00D), without leading zeros.
  std::ios::fmtflags flags = os.flags();
  os << "Class_ID(0x" << std::hex << std::uppercase << id.PartA() << ", 0x" << id.PartB() << ")";
  os.flags(flags);
  return os;
}

std::ostream& operator<<(std::ostream& os, const CStr& s) { return os << '"' << s.str() << '"'; }
