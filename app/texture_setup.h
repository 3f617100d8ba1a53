// Creating a Trihue texture through its class descriptor and setting it up
// from command-line options.
#ifndef TRIHUE_APP_TEXTURE_SETUP_H
#define TRIHUE_APP_TEXTURE_SETUP_H

#include <string>
#include <vector>

#include "host/mtlbase.h"

namespace texhost {

// The four colours by the names the command line uses: origin, x, y, z.
int ColorIndexOf(const std::string& name, const std::string& what);

struct ColorOption {
  int index;
  Color color;
};
// "NAME=R,G,B".
ColorOption ParseColorOption(const std::string& text);

// A new texture of the registered class "Trihue", made by its descriptor.
Texmap* CreateTrihue();
// A new object of a registered class, made by its descriptor; the error names
// the class when there is none or it cannot be made.
Texmap* CreateTexmap(const std::string& className);

// Sets colour `index` for all times through the texture's parameter block
// (reference 1, parameter i is colour i).
void SetTrihueColor(Texmap* tex, const ColorOption& option, TimeValue t);

}  // namespace texhost

#endif
