/*
 * Collects the texture-making options and builds one texture from them. Register ties each option
 * to a parser callback that only stores what it read, so no texture is made until BuildTexture
 * runs. That creates or loads the texture, refuses options its class cannot take, and applies
 * coordinates, colours, keys and maps in that order. New objects come from the class directory, so
 * their classes must be registered first. The caller owns the finished texture; if a step throws,
 * it is ended here.
 */
#include "plugin_host/texture_setup.h"

#include "commands/cli.h"
#include "text/input_excerpt.h"
#include "host/class_directory.h"
#include "host/paramblock.h"
#include "scene/file.h"

namespace texhost {
namespace {

// A name's index here is also its parameter number in the texture's block and its sub-map slot, so
// the order must stay.
const char* const kColorNames[] = {"origin", "x", "y", "z"};

// Compares class identities rather than the name a texture reports. With no Trihue registered the
// answer is false.
bool IsTrihue(Texmap* tex) {
  const host::ClassEntry* trihue = host::ClassDirectory::Instance().FindByName(kTexmapSuperClass, "Trihue");
  return trihue && tex->SuperClassID() == trihue->superClass && tex->ClassID() == trihue->classId;
}

// The first of the options that only a Trihue has colours and slots for, or
// null when none is given.
const char* TrihueOnlyOptionOf(const TextureOptions& options) {
  // The error names just one option, the first found in this order. Keys of the coordinate
  // generator are passed over, as they set no colour.
  if (!options.colors.empty()) return "--color";
  for (const AnimateOption& key : options.keys) {
    if (key.target == AnimateOption::Target::kColor) return "--animate";
  }
  if (!options.maps.empty()) return "--map";
  return nullptr;
}

// A scene's texture of another class has no colours or slots for them to set.
void RefuseTrihueOptionsForOtherClasses(Texmap* tex, const TextureOptions& options) {
  // Runs before any option is applied, so a scene's texture of another class is refused unchanged.
  const char* option = TrihueOnlyOptionOf(options);
  if (!option || IsTrihue(tex)) return;
  TSTR className;
  tex->GetClassName(className);
  throw CommandError(options.scenePath + ": its first texture is a " +
                     (className.isNull() ? std::string("texture of an unnamed class") : std::string(className.str())) +
                     "; " + option + " acts on a Trihue only");
}

}  // namespace

int ColorIndexOf(const std::string& name, const std::string& what) {
  for (int i = 0; i < 4; ++i) {
    if (name == kColorNames[i]) return i;
  }
  throw UsageError(what + ": '" + InputExcerpt(name) + "' is not one of origin, x, y, z");
}

// An index out of range gives "?" instead of throwing, so error messages can use it freely.
const char* ColorNameOf(int index) { return index >= 0 && index < 4 ? kColorNames[index] : "?"; }

ColorOption ParseColorOption(const std::string& text) {
  const std::string what = "--color " + InputExcerpt(text);
  const size_t equals = text.find('=');
  if (equals == std::string::npos) throw UsageError(what + ": NAME=R,G,B expected");
  const int index = ColorIndexOf(text.substr(0, equals), what);
  return ColorOption{index, ReadUnitColor(std::string_view(text).substr(equals + 1), what)};
}

// For "x=4800:1,0,0" the '=' is at 1 and the colon at 6, which gives colour 1, time 4800 and the
// value "1,0,0".
AnimateOption ParseAnimateOption(const std::string& text) {
  const std::string what = "--animate " + InputExcerpt(text);
  const size_t equals = text.find('=');
  // The search starts at the '=', so a colon before it does not count as the one after the time.
  const size_t colon = text.find(':', equals == std::string::npos ? 0 : equals);
  if (equals == std::string::npos || colon == std::string::npos) {
    throw UsageError(what + ": NAME=T:R,G,B expected (or offset, tiling or angle=T:X,Y,Z)");
  }
  const std::string name = text.substr(0, equals);
  // The added 1 keeps kTimeNegInfinity itself from being a key's time.
  const auto time = TimeValue(ParseInteger(text.substr(equals + 1, colon - equals - 1), what, kTimeNegInfinity + 1L,
                                           kTimePosInfinity));
  const std::string_view value = std::string_view(text).substr(colon + 1);
  // Generator names are tried first. Their values are read as plain numbers, since an angle such
  // as 90 does not fit the 0..1 scale of colours.
  if (const int param = CoordsParamOf(name); param >= 0) {
    const std::vector<float> p = ParseFloats(value, 3, what);
    return AnimateOption(AnimateOption::Target::kCoords, param, time, Point3(p[0], p[1], p[2]));
  }
  // Looked up here rather than with ColorIndexOf, whose error would leave out offset, tiling and
  // angle.
  int index = -1;
  for (int i = 0; i < 4; ++i) {
    if (name == kColorNames[i]) index = i;
  }
  if (index < 0) {
    throw UsageError(what + ": '" + InputExcerpt(name) + "' is not one of origin, x, y, z, offset, tiling, angle");
  }
  return AnimateOption(index, time, ReadUnitColor(value, what));
}

Texmap* CreateTexmap(const std::string& className) {
  const host::ClassEntry* entry = host::ClassDirectory::Instance().FindByName(kTexmapSuperClass, className);
  if (!entry) throw CommandError("no texture-map class \"" + className + "\" is registered");
  auto* object = static_cast<Animatable*>(entry->desc->Create(FALSE));
  auto* tex = dynamic_cast<Texmap*>(object);
  if (!tex) {
    // An object that is no texture map must still be ended: a reference target through the host,
    // anything else by its own DeleteThis. A null object skips both and reaches the throw.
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

void TextureOptions::Register(OptionParser& parser) {
  // The callbacks hold this object's address, so it must stay in place and outlive the parsing.
  // Each use of the list options adds an entry, while a second --scene replaces the first.
  parser.AddOption("--color", [this](const std::string& v) { colors.push_back(ParseColorOption(v)); });
  parser.AddOption("--map", [this](const std::string& v) { maps.push_back(ParseMapOption(v)); });
  parser.AddOption("--animate", [this](const std::string& v) { keys.push_back(ParseAnimateOption(v)); });
  parser.AddOption("--coords", [this](const std::string& v) {
    coords.push_back(ReadCoordsDescription(v, "--coords " + InputExcerpt(v)));
  });
  parser.AddOption("--scene", [this](const std::string& v) { scenePath = v; });
}

const char* TextureOptions::Help() {
  return "  --color NAME=R,G,B   colour NAME (origin, x, y or z) on the 0..1 scale, at time 0\n"
         "  --coords offset=X,Y,Z:tiling=X,Y,Z:angle=X,Y,Z:source=object|world\n"
         "                       the coordinate generator, any of these in any order, at time\n"
         "                       0: where its points come from (object or world space), its\n"
         "                       offset, tiling and angles in degrees\n"
         "  --map SLOT=KIND[:NAME=VALUE]...\n"
         "                       a sub-map in place of colour SLOT (origin, x, y or z); KIND is\n"
         "                       none, checker or noise (settings color1=R,G,B, color2=R,G,B and\n"
         "                       size=S; defaults black, white and 10 or 5 units) or trihue\n"
         "                       (settings origin=R,G,B, x=..., y=..., z=...); later ones win\n"
         "  --animate NAME=T:R,G,B\n"
         "                       a key of colour NAME at time T, in ticks (6000 ticks a second,\n"
         "                       200 a frame at 30 frames a second), set after every --color;\n"
         "                       offset=T:X,Y,Z, tiling=... and angle=... key the generator\n"
         "  --scene FILE         start from the first texture of scene FILE instead of a new one\n";
}

Texmap* BuildTexture(const TextureOptions& options) {
  Texmap* tex = options.scenePath.empty() ? CreateTrihue() : LoadSceneTexture(options.scenePath);
  // Nobody else holds the texture yet, so a throw from any step must end it before passing on.
  try {
    RefuseTrihueOptionsForOtherClasses(tex, options);
    // Within each list the order of the command line is kept, so of two --color options for x the
    // later one stands.
    for (const CoordsDescription& coords : options.coords) ApplyCoords(tex, coords);
    for (const ColorOption& color : options.colors) SetTrihueColor(tex, color, 0);
    for (const AnimateOption& key : options.keys) SetKey(tex, key);
    for (const MapOption& map : options.maps) AssignMap(tex, map);
  } catch (...) {
    host::DeleteObject(tex);
    throw;
  }
  return tex;
}

// Serves trihue sub-maps as well as the main texture. A missing block and a value the block
// refuses give the same error.
void SetTrihueColor(Texmap* tex, const ColorOption& option, TimeValue t) {
  auto* block = dynamic_cast<IParamBlock*>(tex->GetReference(1));
  if (!block || !block->SetValue(option.index, t, option.color)) {
    throw CommandError("the texture does not take colour " + std::to_string(option.index));
  }
}

void SetKey(Texmap* tex, const AnimateOption& key) {
  // Animate mode only for this one change, whatever becomes of it.
  struct AnimateModeOn {
    AnimateModeOn() { host::SetAnimateMode(true); }
    // Runs on the early return and on a throw too. It switches the mode off rather than restoring
    // an earlier state, so the mode is off after SetKey.
    ~AnimateModeOn() { host::SetAnimateMode(false); }
  } animating;
  if (key.target == AnimateOption::Target::kCoords) {
    GeneratorBlockOf(tex)->SetValue(key.index, key.time, key.value);
    return;
  }
  // The key carries a colour's r, g and b in x, y and z, as its constructor packed them.
  SetTrihueColor(tex, ColorOption{key.index, Color(key.value.x, key.value.y, key.value.z)}, key.time);
}

}  // namespace texhost
