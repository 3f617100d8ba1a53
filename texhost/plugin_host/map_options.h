// The sub-maps that the command line's --map (and the editor's map command)
// put in a texture's slots.
#ifndef TRIHUE_TEXHOST_MAP_OPTIONS_H
#define TRIHUE_TEXHOST_MAP_OPTIONS_H

#include <string>
#include <vector>

#include "host/mtlbase.h"

namespace texhost {

// "SLOT=KIND[:NAME=VALUE]...": a sub-map for slot SLOT (origin, x, y, z).
struct MapOption {
  int slot;
  std::string kind;  // none, checker, noise or trihue
  struct Setting {
    std::string name;
    std::vector<float> values;  // one for a size, three for a colour
  };
  std::vector<Setting> settings;
};
// `what` names the option in errors; by default "--map TEXT".
MapOption ParseMapOption(const std::string& text, const std::string& what);
MapOption ParseMapOption(const std::string& text);

// The kinds of sub-map in the order a person is offered them (none, checker,
// noise, trihue), each with the name a menu shows.
struct MapKindLabel {
  const char* kind;
  const char* label;
};
std::vector<MapKindLabel> MapKindLabels();

// A new sub-map of the kind the option names, set up as it says; null for
// "none". The caller assigns it to a slot or ends it.
Texmap* BuildMap(const MapOption& option);

// Puts the map the option asks for in its slot of `tex`; the error says when
// the texture refused it (and the map is ended).
void AssignMap(Texmap* tex, const MapOption& option);

}  // namespace texhost

#endif
