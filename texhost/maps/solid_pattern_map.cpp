/*
 * Mixes two colours by a pattern in texture space, with the formula, default size and class taken
 * from the SolidPattern given at construction. Update copies the block's values into color1_,
 * color2_ and size_ and keeps in ivalid_ the interval they hold for. EvalColor reads those copies
 * and takes no time, so Update must have run for the time being rendered. A change message or a
 * replaced reference empties ivalid_, which makes the next Update read the block again.
 */
#include "maps/solid_pattern_map.h"

#include <new>

#include "host/shadecontext.h"
#include "maps/pattern_map_dlg.h"
#include "maps/solid_patterns.h"

namespace texhost {
namespace {

// The entries stand in the order of enum Param, because the block is addressed by kColor1, kColor2
// and kSize.
ParamBlockDescID patternParamDesc[SolidPatternMap::kParamCount] = {
    {kParamColor, nullptr, TRUE, 0},
    {kParamColor, nullptr, TRUE, 1},
    {kParamFloat, nullptr, TRUE, 2},
};
constexpr DWORD kPatternBlockVersion = 0;
const char* const kParamNames[SolidPatternMap::kParamCount] = {"Color 1", "Color 2", "Size"};

// The smallest size a pattern is drawn at, so that a size of zero or less
// gives the finest pattern rather than a division by zero.
constexpr float kMinSize = 1e-6f;

}  // namespace

const SolidPattern kCheckerPattern{"Checker", Class_ID(0x2B6E0C11, 0x6A0D3E01), 10.0f, CheckerPattern};
const SolidPattern kNoisePattern{"Noise", Class_ID(0x2B6E0C12, 0x6A0D3E01), 5.0f, NoisePattern};

SolidPatternMap::SolidPatternMap(const SolidPattern& pattern) : pattern_(pattern), ivalid_(kEmptyInterval) {
  Reset();
}

TSTR SolidPatternMap::SubAnimName(int i) {
  switch (i) {
    case kRefXYZGen:
      return TSTR("Coordinates");
    case kRefParamBlock:
      return TSTR("Parameters");
    default:
      return TSTR();
  }
}

ReferenceTarget* SolidPatternMap::GetReference(int i) {
  switch (i) {
    case kRefXYZGen:
      return xyzGen_;
    case kRefParamBlock:
      return pblock_;
    default:
      return nullptr;
  }
}

void SolidPatternMap::SetReference(int i, ReferenceTarget* target) {
  // A target of another type casts to null, which Update, LocalRequirements and EvalColor check
  // for.
  if (i == kRefXYZGen) xyzGen_ = dynamic_cast<XYZGen*>(target);
  if (i == kRefParamBlock) pblock_ = dynamic_cast<IParamBlock*>(target);
  ivalid_.SetEmpty();
}

RefResult SolidPatternMap::NotifyRefChanged(Interval, ReferenceTarget* sender, PartID& partID,
                                            RefMessage message) {
  switch (message) {
    case kRefMsgChange:
      ivalid_.SetEmpty();
      if (dialog_ && sender == pblock_) dialog_->MapChanged();
      return kRefSucceed;
    case kRefMsgGetParamName: {
      auto* query = reinterpret_cast<ParamNameQuery*>(partID);
      if (query->index >= 0 && query->index < kParamCount) query->name = TSTR(kParamNames[query->index]);
      return kRefStop;
    }
    case kRefMsgGetParamDim: {
      auto* query = reinterpret_cast<ParamDimQuery*>(partID);
      if (query->index == kColor1 || query->index == kColor2) query->dim = stdColor255Dim;
      if (query->index == kSize) query->dim = defaultDim;
      return kRefStop;
    }
    default:
      return kRefSucceed;
  }
}

ReferenceTarget* SolidPatternMap::Clone(RemapDir& remap) {
  auto* copy = new (std::nothrow) SolidPatternMap(pattern_, WithoutReferences{});
  if (!copy) return nullptr;
  // Assigns the base part alone, since the reference member pattern_ rules out assigning the whole
  // map. The copy's dialog_ stays null and its ivalid_ empty, so its first Update reads its own
  // block.
  copy->MtlBase::operator=(*this);
  copy->ReplaceReference(kRefXYZGen, remap.CloneRef(xyzGen_), TRUE);
  copy->ReplaceReference(kRefParamBlock, remap.CloneRef(pblock_), TRUE);
  return copy;
}

void SolidPatternMap::Reset() {
  ReplaceReference(kRefXYZGen, GetNewDefaultXYZGen(), TRUE);
  ReplaceReference(kRefParamBlock, CreateParameterBlock(patternParamDesc, kParamCount, kPatternBlockVersion),
                   TRUE);
  if (pblock_) {
    pblock_->SetValue(kColor1, 0, Color(0, 0, 0));
    pblock_->SetValue(kColor2, 0, Color(1, 1, 1));
    pblock_->SetValue(kSize, 0, pattern_.defaultSize);
  }
  ivalid_.SetEmpty();
}

void SolidPatternMap::Update(TimeValue t, Interval& valid) {
  if (!ivalid_.InInterval(t)) {
    // Starts from forever, and each read below narrows it to the time its value holds for.
    ivalid_ = kForeverInterval;
    if (xyzGen_) xyzGen_->Update(t, ivalid_);
    if (pblock_) {
      pblock_->GetValue(kColor1, t, color1_, ivalid_);
      pblock_->GetValue(kColor2, t, color2_, ivalid_);
      pblock_->GetValue(kSize, t, size_, ivalid_);
    }
    // The test is negated because a plain size_ < kMinSize is false for NaN and would let it
    // through to the division.
    if (!(size_ >= kMinSize)) size_ = kMinSize;  // NaN too
  }
  valid &= ivalid_;
}

Interval SolidPatternMap::Validity(TimeValue t) {
  Interval valid = kForeverInterval;
  Update(t, valid);
  return valid;
}

ULONG SolidPatternMap::LocalRequirements(int subMtlNum) {
  return xyzGen_ ? xyzGen_->Requirements(subMtlNum) : 0;
}

AColor SolidPatternMap::EvalColor(ShadeContext& sc) {
  if (!xyzGen_) return AColor(color1_.r, color1_.g, color1_.b, 1.0f);
  Point3 p, dp;
  xyzGen_->GetXYZ(sc, p, dp);
  const float w = pattern_.weight(p, size_);
  // A weight of 0 gives colour 1 and 1 gives colour 2; black and white at 0.25 give 0 + (1 - 0) *
  // 0.25 = 0.25 in each channel.
  return AColor(color1_.r + (color2_.r - color1_.r) * w, color1_.g + (color2_.g - color1_.g) * w,
                color1_.b + (color2_.b - color1_.b) * w, 1.0f);
}

}  // namespace texhost
