// The virtual calls that one evaluation of the texture makes, with nothing
// else in them: the map asks its generator for the point (which asks the
// shading context for the point and its derivative), then asks the context
// for the object's box. Made in other translation units than the benchmark,
// so that no call can be resolved at compile time.
#ifndef TRIHUE_BENCH_CALL_CHAIN_H
#define TRIHUE_BENCH_CALL_CHAIN_H

#include "host/mtlbase.h"
#include "host/shadecontext.h"

namespace bench {

class ChainGenerator {
 public:
  virtual ~ChainGenerator() = default;
  virtual void GetXYZ(ShadeContext& sc, Point3& p, Point3& dp) = 0;
};

class ChainMap {
 public:
  virtual ~ChainMap() = default;
  // The point's coordinates with the box's maximum x as alpha: every value
  // that the calls brought is used, nothing is computed.
  virtual AColor EvalColor(ShadeContext& sc) = 0;
  // A call that only narrows an interval by a stored one: what a texture's
  // Update does when its cache holds.
  virtual void Touch(Interval& valid) = 0;
};

ChainGenerator* NewChainGenerator();
ChainMap* NewChainMap(ChainGenerator* generator);
// The same map over a host generator instead: how much of the texture's cost
// is that generator's.
ChainMap* NewChainMapOver(XYZGen* generator);

}  // namespace bench

#endif
