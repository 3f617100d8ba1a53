#include "commands/value_text.h"

#include "host/number_text.h"

namespace texhost {

// Adding +0 turns -0 into +0 and leaves every other value as it is.
std::string ValueText(float v) { return host::NumberText(double(v + 0.0f), 9); }

}  // namespace texhost
