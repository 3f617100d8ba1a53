/*
 * Reads a coordinate description into optional fields and writes those that were given into a
 * texture's generator block. ReadCoordsDescription touches no texture, so a mistake anywhere in
 * the text throws before ApplyCoords can set anything. ApplyCoords passes over the fields that the
 * text left out.
 */
#include "plugin_host/coords_description.h"

#include "text/input_excerpt.h"
#include "text/number_reading.h"

namespace texhost {
namespace {

// The order is that of the parameters from kXYZGenOffset on: CoordsParamOf adds the index to it,
// so "angle" gives kXYZGenOffset + 2.
constexpr const char* kPointNames[] = {"offset", "tiling", "angle"};

Point3 ReadPoint(std::string_view text, const std::string& what) {
  float v[3];
  ParseFloatsInto(text, v, 3, [&] { return what; });
  return Point3(v[0], v[1], v[2]);
}

std::string ClassNameOf(Texmap* tex) {
  TSTR name;
  tex->GetClassName(name);
  return name.isNull() ? std::string("texture of an unnamed class") : std::string(name.str());
}

}  // namespace

int CoordsParamOf(std::string_view name) {
  for (int i = 0; i < 3; ++i) {
    if (name == kPointNames[i]) return kXYZGenOffset + i;
  }
  return -1;
}

CoordsDescription ReadCoordsDescription(std::string_view text, const std::string& what) {
  CoordsDescription coords;
  // Each pass takes the item up to the next colon: in "offset=1,2,3:source=world" the colon is at
  // 12, so the second item starts at 13. A name given twice keeps its last value, and an empty
  // item, as after a trailing colon, is an error.
  for (size_t start = 0;;) {
    const size_t colon = text.find(':', start);
    const std::string_view item = text.substr(start, colon == std::string_view::npos ? text.npos : colon - start);
    const size_t assign = item.find('=');
    if (assign == std::string_view::npos) throw UsageError(what + ": '" + InputExcerpt(item) + "' is not NAME=VALUE");
    const std::string_view name = item.substr(0, assign), value = item.substr(assign + 1);
    if (name == "source") {
      if (value != "object" && value != "world") {
        throw UsageError(what + ": source '" + InputExcerpt(value) + "' is not object or world");
      }
      coords.source = value == "world" ? kXYZGenWorldXYZ : kXYZGenObjectXYZ;
    } else if (name == "offset") {
      coords.offset = ReadPoint(value, what);
    } else if (name == "tiling") {
      coords.tiling = ReadPoint(value, what);
    } else if (name == "angle") {
      coords.angle = ReadPoint(value, what);
    } else {
      throw UsageError(what + ": '" + InputExcerpt(name) +
                       "' is not one of offset=X,Y,Z, tiling=X,Y,Z, angle=X,Y,Z, source=object|world");
    }
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  return coords;
}

IParamBlock* GeneratorBlockOf(Texmap* tex) {
  auto* gen = dynamic_cast<XYZGen*>(tex->GetReference(0));
  auto* block = gen ? dynamic_cast<IParamBlock*>(gen->GetReference(0)) : nullptr;
  // The casts give null for a missing object or one of another class, which ends in the same
  // error. The count is tested before the type, so that only a parameter the block has is asked
  // about.
  if (!block || block->NumParams() < kXYZGenParamCount || block->GetParameterType(kXYZGenOffset) != kParamPoint3) {
    throw CommandError("the " + ClassNameOf(tex) + " has no coordinate generator of the host's kind to set up");
  }
  return block;
}

void ApplyCoords(Texmap* tex, const CoordsDescription& coords) {
  IParamBlock* block = GeneratorBlockOf(tex);
  if (coords.source) block->SetValue(kXYZGenSource, 0, *coords.source);
  if (coords.offset) block->SetValue(kXYZGenOffset, 0, *coords.offset);
  if (coords.tiling) block->SetValue(kXYZGenTiling, 0, *coords.tiling);
  if (coords.angle) block->SetValue(kXYZGenAngle, 0, *coords.angle);
}

}  // namespace texhost
