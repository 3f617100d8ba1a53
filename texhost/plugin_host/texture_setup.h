// Creating a Trihue texture through its class descriptor and setting it up
// from the command-line options that every texture-making subcommand shares.
#ifndef TRIHUE_TEXHOST_TEXTURE_SETUP_H
#define TRIHUE_TEXHOST_TEXTURE_SETUP_H

#include <string>
#include <vector>

#include "host/mtlbase.h"
#include "plugin_host/coords_description.h"
#include "plugin_host/map_description.h"

namespace texhost {

class OptionParser;

// The four colours by the names the command line uses: origin, x, y, z.
int ColorIndexOf(const std::string& name, const std::string& what);
const char* ColorNameOf(int index);

struct ColorOption {
  int index;
  Color color;
};
// "NAME=R,G,B", each channel on the 0..1 scale.
ColorOption ParseColorOption(const std::string& text);

// A key of an animated colour, "NAME=T:R,G,B" (on the 0..1 scale), or of the
// coordinate generator's offset, tiling or angles, "offset=T:X,Y,Z"; T in
// ticks.
struct AnimateOption {
  enum class Target { kColor, kCoords };
  // A key of colour `colour`.
  AnimateOption(int colour, TimeValue t, const Color& c)
      : target(Target::kColor), index(colour), time(t), value(c.r, c.g, c.b) {}
  AnimateOption(Target what, int which, TimeValue t, const Point3& v) : target(what), index(which), time(t), value(v) {}

  Target target;
  int index;  // the colour, or the generator's parameter (kXYZGenOffset...)
  TimeValue time;
  Point3 value;
};
AnimateOption ParseAnimateOption(const std::string& text);

// What the texture-making options ask for.
struct TextureOptions {
  std::vector<ColorOption> colors;  // --color NAME=R,G,B, set at time 0
  std::vector<MapOption> maps;      // --map, assigned in order after the colours
  std::vector<AnimateOption> keys;  // --animate NAME=T:..., after the colours
  std::vector<CoordsDescription> coords;  // --coords, set first, in order
  std::string scenePath;            // --scene FILE: its first texture instead of a new one

  // Adds the options to a subcommand's parser.
  void Register(OptionParser& parser);
  // The help lines that describe them.
  static const char* Help();
};

// A new Trihue texture set up as the options say; the caller holds it (in a
// host::RefHolder) and must end it before the library closes.
Texmap* BuildTexture(const TextureOptions& options);

// A new texture of the registered class "Trihue", made by its descriptor.
Texmap* CreateTrihue();
// A new object of a registered texture-map class, made by its descriptor; the
// error names the class when there is none or it cannot be made.
Texmap* CreateTexmap(const std::string& className);

// Sets colour `index` at time t through the texture's parameter block
// (reference 1; parameter i is colour i).
void SetTrihueColor(Texmap* tex, const ColorOption& option, TimeValue t);
// Sets a key of an animated colour or of the generator, in animate mode.
void SetKey(Texmap* tex, const AnimateOption& key);

}  // namespace texhost

#endif
