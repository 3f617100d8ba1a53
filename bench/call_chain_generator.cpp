/*
 * Passes on the shading context's point and derivative unchanged, so that only the calls
 * themselves cost time.
 */
#include "call_chain.h"

namespace bench {
namespace {

class PassThroughGenerator : public ChainGenerator {
 public:
  void GetXYZ(ShadeContext& sc, Point3& p, Point3& dp) override {
    p = sc.PointObject();
    dp = sc.DerivObject();
  }
};

}  // namespace

ChainGenerator* NewChainGenerator() { return new PassThroughGenerator; }

}  // namespace bench
