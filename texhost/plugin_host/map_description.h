// A sub-map as a person describes it, on the command line (--map), in an edit
// script (map), or with the editor's map menu and Kind button: its words read
// once into a description of its kind and settings, checked as they are read,
// and only then built.
#ifndef TRIHUE_TEXHOST_MAP_DESCRIPTION_H
#define TRIHUE_TEXHOST_MAP_DESCRIPTION_H

#include <string>
#include <string_view>
#include <vector>

#include "host/mtlbase.h"

namespace texhost {

// A kind of sub-map: its name in descriptions, the class it is made of (none
// for "none", which empties a slot), the name a menu shows, and its settings
// for messages.
struct MapKind {
  const char* kind;
  const char* className;
  const char* label;
  const char* settings;
};
// In the order a person is offered them: none, checker, noise, trihue.
const std::vector<MapKind>& MapKinds();
// The kind of that name, or null.
const MapKind* FindMapKind(std::string_view name);

struct MapSetting {
  std::string name;
  std::vector<float> values;  // one for a size, three for a colour
};

struct MapDescription {
  const MapKind* kind = nullptr;
  std::vector<MapSetting> settings;
};

// "KIND[:NAME=VALUE]...": a kind and its settings, each name checked for the
// kind and each value for what it is (a colour on the 0..1 scale, a size any
// finite number). Every error begins with `what`, the description as the
// person wrote it.
MapDescription ReadMapDescription(std::string_view text, const std::string& what);
// A kind without settings: what a menu's choice describes.
MapDescription DescribeKind(const MapKind& kind);

// A new sub-map as described, null for "none". The caller assigns it to a
// slot or ends it.
Texmap* BuildMap(const MapDescription& description);

// "SLOT=KIND[:NAME=VALUE]...": a sub-map for slot SLOT (origin, x, y, z), as
// --map gives it.
struct MapOption {
  int slot;
  MapDescription map;
};
MapOption ParseMapOption(const std::string& text);

// Puts the described map in its slot of `tex`; the error says when the bound
// of a sample's cost or the texture refused it (and the map is ended).
void AssignMap(Texmap* tex, const MapOption& option);

// "R,G,B" with each channel on the 0..1 scale; the error says so, and that the
// colours of edit scripts are on the 0..255 scale instead.
Color ReadUnitColor(std::string_view text, const std::string& what);

}  // namespace texhost

#endif
