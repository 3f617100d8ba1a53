#include "call_chain.h"

namespace bench {
namespace {

// Calls Generator's GetXYZ and the box query and returns what they brought.
template <class Generator>
class CallOnlyMap : public ChainMap {
 public:
  explicit CallOnlyMap(Generator* generator) : generator_(generator) {}

  AColor EvalColor(ShadeContext& sc) override {
    Point3 p, dp;
    generator_->GetXYZ(sc, p, dp);
    const Box3 box = sc.ObjectBox();
    return AColor(p.x, p.y, p.z, box.pmax.x);
  }

  void Touch(Interval& valid) override { valid &= valid_; }

 private:
  Generator* generator_;
  Interval valid_ = kForeverInterval;
};

}  // namespace

ChainMap* NewChainMap(ChainGenerator* generator) { return new CallOnlyMap<ChainGenerator>(generator); }
ChainMap* NewChainMapOver(XYZGen* generator) { return new CallOnlyMap<XYZGen>(generator); }

}  // namespace bench
