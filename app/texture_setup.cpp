/*
 * Turns the texture arguments of a command line into option values, then applies them to a
 * texture. The Parse functions work on text alone and throw UsageError before any object exists;
 * BuildMap and BuildTexture make objects later and report failure as CommandError. BuildTexture
 * starts from a new or a loaded texture, then applies colours, keys and sub-maps in that order.
 * Until an object is handed on, the function that made it deletes it when a later step throws.
 */
#include "texture_setup.h"

#include "cli.h"
#include "host/class_directory.h"
#include "host/paramblock.h"
#include "maps/solid_pattern_map.h"
#include "scene_file.h"

namespace texhost {
namespace {

// The position here is the colour's number throughout: parameter index in the texture's block and
// sub-map slot alike. "y" is 2, so reordering the names would set other colours.
const char* const kColorNames[] = {"origin", "x", "y", "z"};

// The kinds of sub-map that --map makes, and the settings each takes.
struct MapKind {
  const char* kind;
  // Null for "none", which makes BuildMap return no map, so that AssignMap passes null to the
  // slot.
  const char* className;  // as registered in the class directory
  const char* settings;   // for messages
};
const MapKind kMapKinds[] = {
    {"none", nullptr, "none"},
    {"checker", "Checker", "color1=R,G,B, color2=R,G,B, size=S"},
    {"noise", "Noise", "color1=R,G,B, color2=R,G,B, size=S"},
    {"trihue", "Trihue", "origin=R,G,B, x=R,G,B, y=R,G,B, z=R,G,B"},
};

// Returns a pointer into the static table, or null for an unknown kind. The match is exact,
// including case.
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
      // The numbers are parsed for their errors only and dropped. The setting stays text until
      // ApplyMapSetting parses it again.
      ParseFloats(setting.value, 3, what);
      return;
    }
    if (setting.name == "size") {
      ParseFloat(setting.value, what);
      return;
    }
  } else if (kind == "trihue") {
    for (const char* name : kColorNames) {
      if (setting.name == name) {
        ParseFloats(setting.value, 3, what);
        return;
      }
    }
  }
  // Reached for a name the kind does not know, and for whatever setting is given to "none". The
  // kind must already be in the table, because the result of FindMapKind is used without a check;
  // ParseMapOption sees to that.
  throw UsageError(what + ": a " + kind + " map takes " + FindMapKind(kind)->settings);
}

IParamBlock* BlockOf(Texmap* map) {
  // The cast gives null both for an empty reference and for one of another type, so one test
  // covers the two.
  auto* block = dynamic_cast<IParamBlock*>(map->GetReference(1));
  if (!block) throw CommandError("the sub-map has no parameter block");
  return block;
}

void ApplyMapSetting(Texmap* map, const std::string& kind, const MapOption::Setting& setting) {
  if (kind == "trihue") {
    const std::vector<float> rgb = ParseFloats(setting.value, 3, setting.name);
    // The setting's name serves as the colour name and as the prefix of a possible error. The
    // colour is set at time 0, as --color does.
    SetTrihueColor(map, ColorOption{ColorIndexOf(setting.name, setting.name), Color(rgb[0], rgb[1], rgb[2])}, 0);
    return;
  }
  IParamBlock* block = BlockOf(map);
  if (setting.name == "size") {
    block->SetValue(SolidPatternMap::kSize, 0, ParseFloat(setting.value, setting.name));
    return;
  }
  const std::vector<float> rgb = ParseFloats(setting.value, 3, setting.name);
  // Whatever is neither "size" nor "color1" counts as color2 here. This relies on CheckMapSetting
  // having let no other name through.
  const int param = setting.name == "color1" ? SolidPatternMap::kColor1 : SolidPatternMap::kColor2;
  block->SetValue(param, 0, Color(rgb[0], rgb[1], rgb[2]));
}

void AssignMap(Texmap* tex, const MapOption& option) {
  Texmap* map = BuildMap(option);
  tex->SetSubTexmap(option.slot, map);
  // Reading the slot back shows whether the texture took the map. For "none" the map is null, so
  // the slot must then read back as null.
  if (tex->GetSubTexmap(option.slot) != map) {
    // A refused map has no other owner, so it ends here before the error leaves.
    if (map) host::DeleteObject(map);
    throw CommandError("the texture refused the " + option.kind + " map for slot " + kColorNames[option.slot]);
  }
}

}  // namespace

int ColorIndexOf(const std::string& name, const std::string& what) {
  for (int i = 0; i < 4; ++i) {
    if (name == kColorNames[i]) return i;
  }
  throw UsageError(what + ": '" + name + "' is not one of origin, x, y, z");
}

ColorOption ParseColorOption(const std::string& text) {
  // "x=1,0,0" splits at its first '=' into the name "x", which is index 1, and the three numbers
  // of the colour.
  const size_t equals = text.find('=');
  if (equals == std::string::npos) throw UsageError("--color " + text + ": NAME=R,G,B expected");
  const int index = ColorIndexOf(text.substr(0, equals), "--color " + text);
  const std::vector<float> rgb = ParseFloats(text.substr(equals + 1), 3, "--color " + text);
  return ColorOption{index, Color(rgb[0], rgb[1], rgb[2])};
}

MapOption ParseMapOption(const std::string& text) {
  const std::string what = "--map " + text;
  const size_t equals = text.find('=');
  if (equals == std::string::npos) throw UsageError(what + ": SLOT=KIND[:NAME=VALUE]... expected");
  MapOption option;
  option.slot = ColorIndexOf(text.substr(0, equals), what);
  const std::string rest = text.substr(equals + 1);
  size_t colon = rest.find(':');
  // Without a colon the position is npos, so the whole rest is the kind and the loop below does
  // not run.
  option.kind = rest.substr(0, colon);
  if (!FindMapKind(option.kind)) throw UsageError(what + ": '" + option.kind + "' is not one of none, checker, noise, trihue");
  while (colon != std::string::npos) {
    const size_t next = rest.find(':', colon + 1);
    // For "checker:size=5:color1=1,0,0" the first colon is at 7 and the next at 14, so 14 - 7 - 1
    // = 6 characters give "size=5". The last item runs to the end. A trailing colon leaves an
    // empty item, which is refused for its missing '='.
    const std::string item = rest.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
    const size_t assign = item.find('=');
    if (assign == std::string::npos) throw UsageError(what + ": '" + item + "' is not NAME=VALUE");
    MapOption::Setting setting{item.substr(0, assign), item.substr(assign + 1)};
    CheckMapSetting(option.kind, setting, what);
    // Repeated settings are all kept in order; BuildMap applies them in turn, so the last one
    // holds.
    option.settings.push_back(setting);
    colon = next;
  }
  return option;
}

Texmap* BuildMap(const MapOption& option) {
  const MapKind* kind = FindMapKind(option.kind);
  // Null stands for "no map", not for a failure: failures throw.
  if (!kind || !kind->className) return nullptr;
  Texmap* map = CreateTexmap(kind->className);
  try {
    for (const MapOption::Setting& setting : option.settings) ApplyMapSetting(map, option.kind, setting);
  } catch (...) {
    // Nothing else refers to the map yet, so a setting that fails must end it here.
    host::DeleteObject(map);
    throw;
  }
  return map;
}

AnimateOption ParseAnimateOption(const std::string& text) {
  const std::string what = "--animate " + text;
  const size_t equals = text.find('=');
  // The search starts at the '=' so that a colon inside the name is not taken for the separator.
  // In "x=4800:1,0,0" the '=' is at 1 and the colon at 6, which leaves "4800" as the time.
  const size_t colon = text.find(':', equals == std::string::npos ? 0 : equals);
  if (equals == std::string::npos || colon == std::string::npos) throw UsageError(what + ": NAME=T:R,G,B expected");
  const int index = ColorIndexOf(text.substr(0, equals), what);
  // The lower bound is one above kTimeNegInfinity, which keeps that value itself from becoming a
  // key's time.
  const auto time = TimeValue(ParseInteger(text.substr(equals + 1, colon - equals - 1), what, kTimeNegInfinity + 1L,
                                           kTimePosInfinity));
  const std::vector<float> rgb = ParseFloats(text.substr(colon + 1), 3, what);
  return AnimateOption{index, time, Color(rgb[0], rgb[1], rgb[2])};
}

Texmap* CreateTexmap(const std::string& className) {
  const host::ClassEntry* entry = host::ClassDirectory::Instance().FindByName(kTexmapSuperClass, className);
  if (!entry) throw CommandError("no texture-map class \"" + className + "\" is registered");
  auto* object = static_cast<Animatable*>(entry->desc->Create(FALSE));
  auto* tex = dynamic_cast<Texmap*>(object);
  // An object of the wrong type must still be ended in the way its type allows: a ReferenceTarget
  // through the host, another Animatable by itself. A null object needs neither.
  if (!tex) {
    if (auto* target = dynamic_cast<ReferenceTarget*>(object)) {
      host::DeleteObject(target);
    } else if (object) {
      object->DeleteThis();
    }
    throw CommandError("the class \"" + className + "\" of " + entry->library + " made no texture map");
  }
  return tex;
}

Texmap* CreateTrihue() { return CreateTexmap("Trihue"); }

// The handlers capture this object, so it must stay in place while the parser can call them.
// Repeated --color, --map and --animate add up in order, whereas a later --scene replaces the
// earlier one.
void TextureOptions::Register(OptionParser& parser) {
  parser.AddOption("--color", [this](const std::string& v) { colors.push_back(ParseColorOption(v)); });
  parser.AddOption("--map", [this](const std::string& v) { maps.push_back(ParseMapOption(v)); });
  parser.AddOption("--animate", [this](const std::string& v) { keys.push_back(ParseAnimateOption(v)); });
  parser.AddOption("--scene", [this](const std::string& v) { scenePath = v; });
}

const char* TextureOptions::Help() {
  return "  --color NAME=R,G,B   colour NAME (origin, x, y or z) on the 0..1 scale, at time 0\n"
         "  --map SLOT=KIND[:NAME=VALUE]...\n"
         "                       a sub-map in place of colour SLOT (origin, x, y or z); KIND is\n"
         "                       none, checker or noise (settings color1=R,G,B, color2=R,G,B and\n"
         "                       size=S; defaults black, white and 10 or 5 units) or trihue\n"
         "                       (settings origin=R,G,B, x=..., y=..., z=...); later ones win\n"
         "  --animate NAME=T:R,G,B\n"
         "                       a key of colour NAME at time T (ticks), set after every --color\n"
         "  --scene FILE         start from the first texture of scene FILE instead of a new one\n";
}

Texmap* BuildTexture(const TextureOptions& options) {
  Texmap* tex = options.scenePath.empty() ? CreateTrihue() : LoadSceneTexture(options.scenePath);
  try {
    for (const ColorOption& color : options.colors) SetTrihueColor(tex, color, 0);
    for (const AnimateOption& key : options.keys) SetTrihueKey(tex, key);
    for (const MapOption& map : options.maps) AssignMap(tex, map);
  } catch (...) {
    // A texture that is only partly set up does not reach the caller. On success the caller
    // receives it and decides when it ends.
    host::DeleteObject(tex);
    throw;
  }
  return tex;
}

void SetTrihueColor(Texmap* tex, const ColorOption& option, TimeValue t) {
  auto* block = dynamic_cast<IParamBlock*>(tex->GetReference(1));
  // A missing block and a refused value end in the same error. The colour's index is used directly
  // as the parameter's index.
  if (!block || !block->SetValue(option.index, t, option.color)) {
    throw CommandError("the texture does not take colour " + std::to_string(option.index));
  }
}

void SetTrihueKey(Texmap* tex, const AnimateOption& key) {
  // Animate mode only for this one change, whatever becomes of it.
  struct AnimateModeOn {
    // The destructor turns the mode off even when SetTrihueColor throws, so callers find it off
    // after this function.
    AnimateModeOn() { host::SetAnimateMode(true); }
    ~AnimateModeOn() { host::SetAnimateMode(false); }
  } animating;
  SetTrihueColor(tex, ColorOption{key.index, key.color}, key.time);
}

}  // namespace texhost
