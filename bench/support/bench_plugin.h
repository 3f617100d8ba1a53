// The TRIHUE.DLT built beside the benchmarks, loaded the way texhost loads
// it, and Trihue textures made through its class descriptor.
#ifndef TRIHUE_BENCH_SUPPORT_BENCH_PLUGIN_H
#define TRIHUE_BENCH_SUPPORT_BENCH_PLUGIN_H

#include "host/mtlbase.h"
#include "host/reference.h"

namespace bench {

// Loads the library once for the whole program; exits with its error when
// it cannot.
void LoadPluginOnce();

// A new default Trihue texture, held for the caller.
class HeldTexture {
 public:
  HeldTexture();
  Texmap& operator*() const { return *static_cast<Texmap*>(holder_.Get()); }
  Texmap* operator->() const { return static_cast<Texmap*>(holder_.Get()); }

 private:
  host::RefHolder holder_;
};

}  // namespace bench

#endif
