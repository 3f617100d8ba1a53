/*
 * Reads a map's text description, builds the map and puts it into a slot of a texture.
 * ReadMapDescription checks each name and value against the kind before BuildMap creates anything.
 * ReadMapSetting and ApplyMapSetting must agree on each kind's names and value counts, since the
 * second indexes the values unchecked. A map that fails on its way into the slot is deleted here.
 */
#include "plugin_host/map_description.h"

#include "host/paramblock.h"
#include "maps/solid_pattern_map.h"
#include "plugin_host/texture_setup.h"
#include "scene/sample_cost.h"
#include "text/input_excerpt.h"
#include "text/number_reading.h"
#include "text/value_text.h"

namespace texhost {
namespace {

// A null className leaves out "none"; "trihue" is left out because its colours go through
// SetTrihueColor, not BlockOf.
bool IsPatternMap(const MapKind& kind) { return kind.className && std::string_view(kind.kind) != "trihue"; }

// A setting's name and value, checked for the kind, so that mistakes show as
// usage errors before anything is made.
MapSetting ReadMapSetting(const MapKind& kind, const std::string& name, std::string_view value, const std::string& what) {
  if (IsPatternMap(kind)) {
    if (name == "color1" || name == "color2") {
      const Color c = ReadUnitColor(value, what);
      return {name, {c.r, c.g, c.b}};
    }
    if (name == "size") return {name, {ParseFloat(value, what)}};
  } else if (kind.className) {
    for (int i = 0; i < 4; ++i) {
      if (name != ColorNameOf(i)) continue;
      const Color c = ReadUnitColor(value, what);
      return {name, {c.r, c.g, c.b}};
    }
  }
  // Reached for an unknown name, and for any setting of "none", which enters neither branch.
  throw UsageError(what + ": a " + kind.kind + " map takes " + kind.settings);
}

IParamBlock* BlockOf(Texmap* map) {
  auto* block = dynamic_cast<IParamBlock*>(map->GetReference(1));
  if (!block) throw CommandError("the sub-map has no parameter block");
  return block;
}

void ApplyMapSetting(Texmap* map, const MapKind& kind, const MapSetting& setting) {
  const std::vector<float>& v = setting.values;
  if (!IsPatternMap(kind)) {
    SetTrihueColor(map, ColorOption{ColorIndexOf(setting.name, setting.name), Color(v[0], v[1], v[2])}, 0);
    return;
  }
  IParamBlock* block = BlockOf(map);
  if (setting.name == "size") {
    block->SetValue(SolidPatternMap::kSize, 0, v[0]);
    return;
  }
  // Any name but color1 counts as color2 here, which holds because ReadMapSetting lets only
  // color1, color2 and size through for a pattern map.
  const int param = setting.name == "color1" ? SolidPatternMap::kColor1 : SolidPatternMap::kColor2;
  block->SetValue(param, 0, Color(v[0], v[1], v[2]));
}

}  // namespace

const std::vector<MapKind>& MapKinds() {
  // Static and never changed, so that the pointers from FindMapKind, which each MapDescription
  // keeps, stay valid.
  static const std::vector<MapKind> kinds = {
      {"none", nullptr, "None", "none"},
      {"checker", "Checker", "Checker", "color1=R,G,B, color2=R,G,B, size=S"},
      {"noise", "Noise", "Noise", "color1=R,G,B, color2=R,G,B, size=S"},
      {"trihue", "Trihue", "Trihue", "origin=R,G,B, x=R,G,B, y=R,G,B, z=R,G,B"},
  };
  return kinds;
}

const MapKind* FindMapKind(std::string_view name) {
  for (const MapKind& k : MapKinds()) {
    if (name == k.kind) return &k;
  }
  return nullptr;
}

MapDescription ReadMapDescription(std::string_view text, const std::string& what) {
  size_t colon = text.find(':');
  const std::string_view kindName = text.substr(0, colon);
  const MapKind* kind = FindMapKind(kindName);
  if (!kind) throw UsageError(what + ": '" + InputExcerpt(kindName) + "' is not one of none, checker, noise, trihue");
  MapDescription description{kind, {}};
  // In "noise:size=2:color1=1,0,0" the colons are at 5 and 12, so the first item is the 12 - 5 - 1
  // = 6 characters "size=2". The last item runs to the end, and next, then npos, stops the loop.
  // Settings keep their order, so of two with one name the later is applied last.
  while (colon != std::string_view::npos) {
    const size_t next = text.find(':', colon + 1);
    const std::string_view item = text.substr(colon + 1, next == std::string_view::npos ? text.npos : next - colon - 1);
    const size_t assign = item.find('=');
    if (assign == std::string_view::npos) throw UsageError(what + ": '" + InputExcerpt(item) + "' is not NAME=VALUE");
    description.settings.push_back(ReadMapSetting(*kind, std::string(item.substr(0, assign)), item.substr(assign + 1), what));
    colon = next;
  }
  return description;
}

MapDescription DescribeKind(const MapKind& kind) { return MapDescription{&kind, {}}; }

Texmap* BuildMap(const MapDescription& description) {
  // Null is the result for "none" and no failure: AssignMap passes it on to SetSubTexmap as it is.
  if (!description.kind || !description.kind->className) return nullptr;
  Texmap* map = CreateTexmap(description.kind->className);
  try {
    for (const MapSetting& setting : description.settings) ApplyMapSetting(map, *description.kind, setting);
  } catch (...) {
    // The caller never gets the pointer when a setting fails, so the half-set map has to go here.
    host::DeleteObject(map);
    throw;
  }
  return map;
}

MapOption ParseMapOption(const std::string& text) {
  const std::string what = "--map " + InputExcerpt(text);
  const size_t equals = text.find('=');
  // Only the first equals sign parts slot from kind, so "x=checker:size=2" splits into "x" and
  // "checker:size=2".
  if (equals == std::string::npos) throw UsageError(what + ": SLOT=KIND[:NAME=VALUE]... expected");
  const int slot = ColorIndexOf(text.substr(0, equals), what);
  return MapOption{slot, ReadMapDescription(std::string_view(text).substr(equals + 1), what)};
}

void AssignMap(Texmap* tex, const MapOption& option) {
  Texmap* map = BuildMap(option.map);
  try {
    CheckSubMapChoice(tex, option.slot, map, ColorNameOf(option.slot));
  } catch (...) {
    if (map) host::DeleteObject(map);
    throw;
  }
  tex->SetSubTexmap(option.slot, map);
  // Reading the slot back shows whether the texture took the map; a refused one is still this
  // function's to delete.
  if (tex->GetSubTexmap(option.slot) != map) {
    if (map) host::DeleteObject(map);
    throw CommandError(std::string("the texture refused the ") + option.map.kind->kind + " map for slot " +
                       ColorNameOf(option.slot));
  }
}

Color ReadUnitColor(std::string_view text, const std::string& what) {
  float rgb[3];
  ParseFloatsInto(text, rgb, 3, [&] { return what; });
  for (float channel : rgb) {
    if (channel < 0 || channel > 1) {
      throw UsageError(what + ": " + ValueText(channel) +
                       " is outside 0..1 (colours here are on the 0..1 scale; pick, drag, move and set in edit "
                       "scripts take 0..255)");
    }
  }
  return Color(rgb[0], rgb[1], rgb[2]);
}

}  // namespace texhost
