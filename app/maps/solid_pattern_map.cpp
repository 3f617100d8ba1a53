/*
 * Colours a 3D point by blending two colours with a weight from a subclass's Pattern: CheckerMap
 * gives 0 or 1, NoiseMap a smooth value between. The colours and the size live in a parameter
 * block and the coordinates come from an XYZ generator, both held as references. Update copies the
 * block's values for one time into members and keeps in ivalid_ the interval they hold for; a
 * change message empties it. EvalColor reads only those copies, so Update has to run first.
 */
#include "maps/solid_pattern_map.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "host/shadecontext.h"

namespace texhost {
namespace {

// Row order is the parameter index, so the rows must stay in step with kParamNames and with the
// kColor1, kColor2 and kSize indices.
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

// Without references both pointers stay unset until Clone fills them in. The empty interval makes
// the first Update read the values.
SolidPatternMap::SolidPatternMap(float defaultSize, bool withReferences)
    : defaultSize_(defaultSize), ivalid_(kEmptyInterval) {
  if (withReferences) Reset();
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
  // A target of another type is stored as null, which the methods that use the generator or the
  // block test for.
  if (i == kRefXYZGen) xyzGen_ = dynamic_cast<XYZGen*>(target);
  if (i == kRefParamBlock) pblock_ = dynamic_cast<IParamBlock*>(target);
  ivalid_.SetEmpty();
}

RefResult SolidPatternMap::NotifyRefChanged(Interval, ReferenceTarget*, PartID& partID,
                                            RefMessage message) {
  switch (message) {
    case kRefMsgChange:
      ivalid_.SetEmpty();
      return kRefSucceed;
    case kRefMsgGetParamName: {
      // For both queries partID carries the address of a struct that is filled in place; an index
      // that is not known leaves it unchanged.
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
  SolidPatternMap* copy = NewEmpty();
  if (!copy) return nullptr;
  // Only the base part is assigned. The references are cloned through remap below, so that the
  // copy does not share this map's block or generator unless remap decides so.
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
    pblock_->SetValue(kSize, 0, defaultSize_);
  }
  ivalid_.SetEmpty();
}

// Reads the values again only when t lies outside ivalid_. The interval starts as forever and each
// read may narrow it: a colour good for 0..100 and a size good for 50..200 leave 50..100. The
// caller's interval is intersected, not overwritten, so limits it already carries stay.
void SolidPatternMap::Update(TimeValue t, Interval& valid) {
  if (!ivalid_.InInterval(t)) {
    ivalid_ = kForeverInterval;
    if (xyzGen_) xyzGen_->Update(t, ivalid_);
    if (pblock_) {
      pblock_->GetValue(kColor1, t, color1_, ivalid_);
      pblock_->GetValue(kColor2, t, color2_, ivalid_);
      pblock_->GetValue(kSize, t, size_, ivalid_);
    }
    if (!(size_ >= kMinSize)) size_ = kMinSize;  // NaN too
  }
  valid &= ivalid_;
}

// This is a full Update, so it also moves the cached colours and size to time t; evaluating at
// another time afterwards needs its own Update.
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
  // A weight of 0 gives color1_ and 1 gives color2_: with red at 0.2 and 1.0, a weight of 0.25
  // gives 0.4.
  const float w = Pattern(p, size_);
  return AColor(color1_.r + (color2_.r - color1_.r) * w, color1_.g + (color2_.g - color1_.g) * w,
                color1_.b + (color2_.b - color1_.b) * w, 1.0f);
}

// ---------------------------------------------------------------- Checker

const Class_ID CheckerMap::kClassID(0x2B6E0C11, 0x6A0D3E01);

// Adds up the cell numbers on the three axes; an odd sum gives 1. At size 1, (1.5, 0.5, 0) sums to
// 1 and gives 1, while (1.5, -0.5, 0) sums to 0 and gives 0. Floor, unlike truncation, keeps the
// cells on both sides of zero apart, and fabs is needed because fmod keeps the sign, so that -1
// counts as odd.
float CheckerMap::Pattern(const Point3& p, float size) const {
  const double cells = std::floor(double(p.x) / size) + std::floor(double(p.y) / size) +
                       std::floor(double(p.z) / size);
  return std::fmod(std::fabs(cells), 2.0) == 1.0 ? 1.0f : 0.0f;
}

// Gives null when memory runs out, which Clone checks for.
SolidPatternMap* CheckerMap::NewEmpty() const { return new (std::nothrow) CheckerMap(false); }

// ---------------------------------------------------------------- Noise

const Class_ID NoiseMap::kClassID(0x2B6E0C12, 0x6A0D3E01);

namespace {

// A value in [0, 1) for each lattice point, from an integer hash.
float LatticeValue(std::int64_t x, std::int64_t y, std::int64_t z) {
  // Unsigned arithmetic wraps by definition, so negative coordinates and overflow are fine. Each
  // axis has its own multiplier, so that swapping coordinates changes the hash.
  std::uint64_t h = std::uint64_t(x) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full ^
                    std::uint64_t(z) * 0x165667B19E3779F9ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  // Keeps the top 24 bits, which a float holds exactly; the largest result is (2^24 - 1) / 2^24,
  // so it never rounds up to 1.
  return float(h >> 40) / float(1 << 24);
}

// Maps 0 to 0, 0.25 to 0.15625 and 1 to 1 with zero slope at both ends, so the noise shows no
// crease where two cells meet.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
float Mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// Blends the hashed values at the eight corners of the point's cell, along x, then y, then z. At
// size 2, p.x = 2.5 gives x = 1.25: corners 1 and 2, with a weight of Smooth(0.25).
float NoiseMap::Pattern(const Point3& p, float size) const {
  const double x = double(p.x) / size, y = double(p.y) / size, z = double(p.z) / size;
  const double fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  // Points beyond the lattice's integer range have no neighbours to blend.
  if (!(std::fabs(fx) < 1e15 && std::fabs(fy) < 1e15 && std::fabs(fz) < 1e15)) return 0.0f;
  // Converted only after the range test, since a NaN or a value too large for the integer type
  // would make the cast undefined.
  const auto ix = std::int64_t(fx), iy = std::int64_t(fy), iz = std::int64_t(fz);
  const float tx = Smooth(float(x - fx)), ty = Smooth(float(y - fy)), tz = Smooth(float(z - fz));
  float plane[2];
  for (int dz = 0; dz < 2; ++dz) {
    const float front = Mix(LatticeValue(ix, iy, iz + dz), LatticeValue(ix + 1, iy, iz + dz), tx);
    const float back = Mix(LatticeValue(ix, iy + 1, iz + dz), LatticeValue(ix + 1, iy + 1, iz + dz), tx);
    plane[dz] = Mix(front, back, ty);
  }
  return Mix(plane[0], plane[1], tz);
}

SolidPatternMap* NoiseMap::NewEmpty() const { return new (std::nothrow) NoiseMap(false); }

}  // namespace texhost
