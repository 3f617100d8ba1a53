// A texture's coordinate generator as --coords describes it:
// "offset=X,Y,Z:tiling=X,Y,Z:angle=X,Y,Z:source=object|world", any of them in
// any order, read and checked before anything is set.
#ifndef TRIHUE_TEXHOST_COORDS_DESCRIPTION_H
#define TRIHUE_TEXHOST_COORDS_DESCRIPTION_H

#include <optional>
#include <string>
#include <string_view>

#include "host/mtlbase.h"
#include "host/paramblock.h"

namespace texhost {

struct CoordsDescription {
  std::optional<Point3> offset;
  std::optional<Point3> tiling;
  std::optional<Point3> angle;  // degrees
  std::optional<int> source;    // kXYZGenObjectXYZ or kXYZGenWorldXYZ
};
// Every error begins with `what`, the description as it was written.
CoordsDescription ReadCoordsDescription(std::string_view text, const std::string& what);

// The generator's parameter that "offset", "tiling" or "angle" names; -1 for
// another name.
int CoordsParamOf(std::string_view name);

// The parameter block of the texture's coordinate generator (the texture's
// reference 0); the error names the texture's class when it has none.
IParamBlock* GeneratorBlockOf(Texmap* tex);
// Sets what the description gives, at time 0.
void ApplyCoords(Texmap* tex, const CoordsDescription& coords);

}  // namespace texhost

#endif
