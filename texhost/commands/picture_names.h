// The names of the PNG pictures that render writes: one name, or one for
// each frame of a sequence with the frame's number in it.
#ifndef TRIHUE_TEXHOST_PICTURE_NAMES_H
#define TRIHUE_TEXHOST_PICTURE_NAMES_H

#include <string>

namespace texhost {

// OUT.png for frame 7 is OUT_0007.png: the number goes before the file
// name's extension, which begins at its last dot unless that dot only leads
// the name (.hidden has none, .hidden.png has .png); a name without one gets
// .png.
std::string FramePath(const std::string& output, long frame);

// A usage error for a name whose extension is another than .png (in any
// case), which would name a picture as what it is not: "a.jpg",
// "archive.tar.gz". A name without an extension is taken.
void RefuseOtherThanPng(const std::string& what, const std::string& path);

}  // namespace texhost

#endif
