// Values as texhost prints them (eval, scene show): nine significant digits,
// enough to give back every float exactly, and zero as 0 whatever its sign.
#ifndef TRIHUE_APP_VALUE_TEXT_H
#define TRIHUE_APP_VALUE_TEXT_H

#include <string>

namespace texhost {

std::string ValueText(float v);

}  // namespace texhost

#endif
