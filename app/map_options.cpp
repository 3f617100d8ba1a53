/*
 * Turns the text of --map and --animate options into checked values, and turns a parsed map option
 * into a sub-map placed in a texture's slot. Parsing checks the slot, the kind and the name and
 * value of each setting, and reports a mistake as a UsageError before anything is created.
 * MapOption keeps its settings as text, so BuildMap parses them a second time as it writes them to
 * the new map at time 0. AssignMap joins building and placing, and confirms that the texture took
 * the map.
 */
#include "map_options.h"

#include "cli.h"
#include "host/paramblock.h"
#include "maps/solid_pattern_map.h"
#include "texture_setup.h"

namespace texhost {
namespace {

// The kinds of sub-map that --map makes, and the settings each takes.
struct MapKind {
  const char* kind;
  const char* className;  // as registered in the class directory
  const char* settings;   // for messages
};
// A null className marks a kind that is accepted but makes no map: BuildMap returns null for it,
// and AssignMap then puts null in the slot. ParseMapOption's message spells out the kinds
// separately, so a new row here needs a change there too.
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

bool IsPatternMapKind(const std::string& kind) { return kind == "checker" || kind == "noise"; }

// Checks a setting's name and value for the kind, so that mistakes show as
// usage errors before anything is made.
void CheckMapSetting(const std::string& kind, const MapOption::Setting& setting, const std::string& what) {
  if (IsPatternMapKind(kind)) {
    if (setting.name == "color1" || setting.name == "color2") {
      ParseFloats(setting.value, 3, what);
      return;
    }
    if (setting.name == "size") {
      ParseFloat(setting.value, what);
      return;
    }
  } else if (kind == "trihue") {
    for (int i = 0; i < 4; ++i) {
      if (setting.name == ColorNameOf(i)) {
        ParseFloats(setting.value, 3, what);
        return;
      }
    }
  }
  // Reached by an unknown name and by any setting of none. The lookup's result is used directly,
  // so the kind must already be in the table; ParseMapOption makes sure of that before it calls.
  throw UsageError(what + ": a " + kind + " map takes " + FindMapKind(kind)->settings);
}

IParamBlock* BlockOf(Texmap* map) {
  // The cast gives null for an empty reference and for one of another type, and both end in the
  // same error.
  auto* block = dynamic_cast<IParamBlock*>(map->GetReference(1));
  if (!block) throw CommandError("the sub-map has no parameter block");
  return block;
}

void ApplyMapSetting(Texmap* map, const std::string& kind, const MapOption::Setting& setting) {
  if (kind == "trihue") {
    const std::vector<float> rgb = ParseFloats(setting.value, 3, setting.name);
    SetTrihueColor(map, ColorOption{ColorIndexOf(setting.name, setting.name), Color(rgb[0], rgb[1], rgb[2])}, 0);
    return;
  }
  IParamBlock* block = BlockOf(map);
  if (setting.name == "size") {
    block->SetValue(SolidPatternMap::kSize, 0, ParseFloat(setting.value, setting.name));
    return;
  }
  const std::vector<float> rgb = ParseFloats(setting.value, 3, setting.name);
  // Any name but color1 counts as color2 here, which relies on CheckMapSetting having refused all
  // others for a pattern map.
  const int param = setting.name == "color1" ? SolidPatternMap::kColor1 : SolidPatternMap::kColor2;
  block->SetValue(param, 0, Color(rgb[0], rgb[1], rgb[2]));
}

}  // namespace

MapOption ParseMapOption(const std::string& text) {
  const std::string what = "--map " + text;
  const size_t equals = text.find('=');
  if (equals == std::string::npos) throw UsageError(what + ": SLOT=KIND[:NAME=VALUE]... expected");
  MapOption option;
  option.slot = ColorIndexOf(text.substr(0, equals), what);
  const std::string rest = text.substr(equals + 1);
  size_t colon = rest.find(':');
  // For "origin=checker:size=4" the rest is "checker:size=4", the colon is at 7 and the kind is
  // "checker". Without a colon the whole rest is the kind, and the loop below does not run.
  option.kind = rest.substr(0, colon);
  if (!FindMapKind(option.kind)) throw UsageError(what + ": '" + option.kind + "' is not one of none, checker, noise, trihue");
  // Each pass takes the text between this colon and the next, or up to the end. A doubled or
  // trailing colon gives an empty item, which has no equals sign and so is refused.
  while (colon != std::string::npos) {
    const size_t next = rest.find(':', colon + 1);
    const std::string item = rest.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
    const size_t assign = item.find('=');
    if (assign == std::string::npos) throw UsageError(what + ": '" + item + "' is not NAME=VALUE");
    MapOption::Setting setting{item.substr(0, assign), item.substr(assign + 1)};
    CheckMapSetting(option.kind, setting, what);
    option.settings.push_back(setting);
    colon = next;
  }
  return option;
}

Texmap* BuildMap(const MapOption& option) {
  const MapKind* kind = FindMapKind(option.kind);
  if (!kind || !kind->className) return nullptr;
  Texmap* map = CreateTexmap(kind->className);
  // A setting can still fail once the map exists, for instance when it has no parameter block, so
  // the map is deleted before the exception travels on.
  try {
    for (const MapOption::Setting& setting : option.settings) ApplyMapSetting(map, option.kind, setting);
  } catch (...) {
    host::DeleteObject(map);
    throw;
  }
  return map;
}

AnimateOption ParseAnimateOption(const std::string& text) {
  const std::string what = "--animate " + text;
  const size_t equals = text.find('=');
  // The colon is sought from the equals sign on, so one inside the name is not taken for the
  // separator. In "x=100:255,0,0" the equals sign is at 1 and the colon at 5, which leaves "100"
  // as the time.
  const size_t colon = text.find(':', equals == std::string::npos ? 0 : equals);
  if (equals == std::string::npos || colon == std::string::npos) throw UsageError(what + ": NAME=T:R,G,B expected");
  const int index = ColorIndexOf(text.substr(0, equals), what);
  const auto time = TimeValue(ParseInteger(text.substr(equals + 1, colon - equals - 1), what, kTimeNegInfinity + 1L,
                                           kTimePosInfinity));
  const std::vector<float> rgb = ParseFloats(text.substr(colon + 1), 3, what);
  return AnimateOption{index, time, Color(rgb[0], rgb[1], rgb[2])};
}

void AssignMap(Texmap* tex, const MapOption& option) {
  Texmap* map = BuildMap(option);
  tex->SetSubTexmap(option.slot, map);
  // Success is judged by reading the slot back. A map that is not there was not taken over, so it
  // is deleted here before the error is thrown.
  if (tex->GetSubTexmap(option.slot) != map) {
    if (map) host::DeleteObject(map);
    throw CommandError("the texture refused the " + option.kind + " map for slot " + ColorNameOf(option.slot));
  }
}

}  // namespace texhost
