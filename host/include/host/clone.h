// The host's clone of a whole object graph.
#ifndef TRIHUE_HOST_CLONE_H
#define TRIHUE_HOST_CLONE_H

#include <string>

#include "host/reference.h"

namespace host {

// A copy of `source` and of everything it references, made through each
// object's Clone with one remap directory, so that a target referenced from
// several places is copied once and stays shared in the copy. Nothing holds
// the copy yet: the caller keeps it (in a RefHolder) or ends it. When any
// object of the graph cannot be copied the answer is null, `error` names its
// class, no part of the copy remains and the source is as it was.
HOST_API ReferenceTarget* CloneObject(ReferenceTarget* source, std::string* error);

}  // namespace host

#endif
