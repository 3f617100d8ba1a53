#include "call_chain.h"

namespace bench {
namespace {

class CallOnlyMap : public ChainMap {
 public:
  explicit CallOnlyMap(ChainGenerator* generator) : generator_(generator) {}

  AColor EvalColor(ShadeContext& sc) override {
    Point3 p, dp;
    generator_->GetXYZ(sc, p, dp);
    const Box3 box = sc.ObjectBox();
    return AColor(p.x, p.y, p.z, box.pmax.x);
  }

  void Touch(Interval& valid) override { valid &= valid_; }

 private:
  ChainGenerator* generator_;
  Interval valid_ = kForeverInterval;
};

}  // namespace

ChainMap* NewChainMap(ChainGenerator* generator) { return new CallOnlyMap(generator); }

}  // namespace bench
