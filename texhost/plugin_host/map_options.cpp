/*
 * Turns the text of a --map option into a sub-map and puts it in a texture's slot. Parsing checks
 * the slot, the kind and each setting before any object exists, so a mistyped option throws
 * UsageError with nothing to undo. AssignMap then builds the map, checks the choice and hands it
 * to the texture. Until the slot holds the map it belongs to this code, which ends it when a
 * setting, the check or the texture refuses it.
 */
#include "plugin_host/map_options.h"

#include "commands/cli.h"
#include "commands/input_excerpt.h"
#include "host/paramblock.h"
#include "maps/solid_pattern_map.h"
#include "plugin_host/texture_setup.h"
#include "scene/sample_cost.h"

namespace texhost {
namespace {

// The kinds of sub-map that --map makes, and the settings each takes.
struct MapKind {
  const char* kind;
  const char* className;  // as registered in the class directory
  const char* settings;   // for messages
};
// MapKindLabels keeps this order. A null class name marks the kind that empties a slot.
const MapKind kMapKinds[] = {
    {"none", nullptr, "none"},
    {"checker", "Checker", "color1=R,G,B, color2=R,G,B, size=S"},
    {"noise", "Noise", "color1=R,G,B, color2=R,G,B, size=S"},
    {"trihue", "Trihue", "origin=R,G,B, x=R,G,B, y=R,G,B, z=R,G,B"},
};

const MapKind* FindMapKind(const std::string& kind) {
  for (const MapKind& k : kMapKinds) {
    if (kind == k.kind) return &k;
  }
  return nullptr;
}

// These kinds share their setting names, and ApplyMapSetting writes both through the same
// SolidPatternMap parameters.
bool IsPatternMapKind(const std::string& kind) { return kind == "checker" || kind == "noise"; }

// A setting's name and value, checked for the kind, so that mistakes show as
// usage errors before anything is made.
MapOption::Setting ParseMapSetting(const std::string& kind, const std::string& name, const std::string& value,
                                   const std::string& what) {
  if (IsPatternMapKind(kind)) {
    if (name == "color1" || name == "color2") return {name, ParseFloats(value, 3, what)};
    if (name == "size") return {name, {ParseFloat(value, what)}};
  } else if (kind == "trihue") {
    for (int i = 0; i < 4; ++i) {
      if (name == ColorNameOf(i)) return {name, ParseFloats(value, 3, what)};
    }
  }
  // Reached for an unknown name and for any setting of "none". The kind must already be in the
  // table, since the lookup's result is used unchecked.
  throw UsageError(what + ": a " + kind + " map takes " + FindMapKind(kind)->settings);
}

// A reference 1 that is null or of another type fails the cast, so both end in the error.
IParamBlock* BlockOf(Texmap* map) {
  auto* block = dynamic_cast<IParamBlock*>(map->GetReference(1));
  if (!block) throw CommandError("the sub-map has no parameter block");
  return block;
}

// Relies on ParseMapSetting having read three values for a colour and one for a size.
void ApplyMapSetting(Texmap* map, const std::string& kind, const MapOption::Setting& setting) {
  const std::vector<float>& v = setting.values;
  if (kind == "trihue") {
    SetTrihueColor(map, ColorOption{ColorIndexOf(setting.name, setting.name), Color(v[0], v[1], v[2])}, 0);
    return;
  }
  IParamBlock* block = BlockOf(map);
  if (setting.name == "size") {
    block->SetValue(SolidPatternMap::kSize, 0, v[0]);
    return;
  }
  // The size has returned above and the names were checked, so anything but color1 is color2 here.
  const int param = setting.name == "color1" ? SolidPatternMap::kColor1 : SolidPatternMap::kColor2;
  block->SetValue(param, 0, Color(v[0], v[1], v[2]));
}

}  // namespace

MapOption ParseMapOption(const std::string& text) { return ParseMapOption(text, "--map " + InputExcerpt(text)); }

// Only the first '=' ends the slot: "x=checker:size=4" gives slot 1, kind "checker" and the
// setting size with value 4.
MapOption ParseMapOption(const std::string& text, const std::string& what) {
  const size_t equals = text.find('=');
  if (equals == std::string::npos) throw UsageError(what + ": SLOT=KIND[:NAME=VALUE]... expected");
  MapOption option;
  option.slot = ColorIndexOf(text.substr(0, equals), what);
  const std::string rest = text.substr(equals + 1);
  size_t colon = rest.find(':');
  option.kind = rest.substr(0, colon);
  if (!FindMapKind(option.kind)) throw UsageError(what + ": '" + InputExcerpt(option.kind) + "' is not one of none, checker, noise, trihue");
  while (colon != std::string::npos) {
    const size_t next = rest.find(':', colon + 1);
    // In "checker:size=4:color1=1,0,0" the colons are at 7 and 14, so the first item has 14 - 7 -
    // 1 = 6 characters. A trailing colon leaves an empty item, refused for want of '='.
    const std::string item = rest.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
    const size_t assign = item.find('=');
    if (assign == std::string::npos) throw UsageError(what + ": '" + InputExcerpt(item) + "' is not NAME=VALUE");
    option.settings.push_back(ParseMapSetting(option.kind, item.substr(0, assign), item.substr(assign + 1), what));
    colon = next;
  }
  return option;
}

std::vector<MapKindLabel> MapKindLabels() {
  std::vector<MapKindLabel> labels;
  for (const MapKind& k : kMapKinds) labels.push_back({k.kind, k.className ? k.className : "None"});
  return labels;
}

Texmap* BuildMap(const MapOption& option) {
  const MapKind* kind = FindMapKind(option.kind);
  if (!kind || !kind->className) return nullptr;
  Texmap* map = CreateTexmap(kind->className);
  try {
    // Applied in the order written, so a repeated name ends with its last value.
    for (const MapOption::Setting& setting : option.settings) ApplyMapSetting(map, option.kind, setting);
  } catch (...) {
    host::DeleteObject(map);
    throw;
  }
  return map;
}

void AssignMap(Texmap* tex, const MapOption& option) {
  Texmap* map = BuildMap(option);
  try {
    CheckSubMapChoice(tex, option.slot, map, ColorNameOf(option.slot));
  } catch (...) {
    if (map) host::DeleteObject(map);
    throw;
  }
  tex->SetSubTexmap(option.slot, map);
  // Reading the slot back shows a refusal; for "none" it must read back null.
  if (tex->GetSubTexmap(option.slot) != map) {
    if (map) host::DeleteObject(map);
    throw CommandError("the texture refused the " + option.kind + " map for slot " + ColorNameOf(option.slot));
  }
}

}  // namespace texhost
