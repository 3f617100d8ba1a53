/*
 * Supplies the coordinates at which a texture is evaluated: the shading point in object or world
 * space, tiled, rotated and offset as a parameter block says. Update refreshes a cached matrix,
 * offset and flags when the time falls outside ivalid_. GetXYZ and Requirements only read that
 * cache, so Update must come first for the time wanted. A change in the block, or Reset, empties
 * ivalid_ and so forces a Refresh at the next Update.
 */
#include "std_xyzgen.h"

#include <cmath>
#include <new>

#include "xyzgen_dlg.h"

namespace host {
namespace {

// The same constants are IDs here and indices in GetValue and SetValue, so each row must stand at
// the index its constant gives.
const ParamBlockDescID kGeneratorParams[] = {
    {kParamInt, nullptr, FALSE, StdXYZGen::kCoordSystem},
    {kParamPoint3, nullptr, TRUE, StdXYZGen::kOffset},
    {kParamPoint3, nullptr, TRUE, StdXYZGen::kTiling},
    {kParamPoint3, nullptr, TRUE, StdXYZGen::kAngle},
};

IParamBlock* NewDefaultBlock() {
  IParamBlock* block = CreateParameterBlock(kGeneratorParams, StdXYZGen::kParamCount, 0);
  if (block) block->SetValue(StdXYZGen::kTiling, 0, Point3(1, 1, 1));
  return block;
}

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

}  // namespace

StdXYZGen::StdXYZGen(bool withBlock) {
  if (withBlock) ReplaceReference(0, NewDefaultBlock(), TRUE);
}

StdXYZGen::~StdXYZGen() {
  if (dialog_) dialog_->SetThing(nullptr);
}

void StdXYZGen::GetClassName(TSTR& s) { s = "XYZ Coordinates"; }
Class_ID StdXYZGen::ClassID() { return kStdXYZGenClassID; }
int StdXYZGen::NumSubs() { return 1; }
Animatable* StdXYZGen::SubAnim(int i) { return i == 0 ? pblock_ : nullptr; }
TSTR StdXYZGen::SubAnimName(int i) { return i == 0 ? TSTR("Parameters") : TSTR(); }
int StdXYZGen::SubNumToRefNum(int subNum) { return subNum == 0 ? 0 : -1; }
int StdXYZGen::NumRefs() { return 1; }
ReferenceTarget* StdXYZGen::GetReference(int i) { return i == 0 ? pblock_ : nullptr; }

void StdXYZGen::SetReference(int i, ReferenceTarget* target) {
  // A target of another type leaves pblock_ null, and Refresh then works from its own defaults.
  if (i == 0) pblock_ = dynamic_cast<IParamBlock*>(target);
}

RefResult StdXYZGen::NotifyRefChanged(Interval, ReferenceTarget*, PartID&, RefMessage message) {
  if (message == kRefMsgChange) {
    ivalid_.SetEmpty();
    if (dialog_) dialog_->BlockChanged();
  }
  return kRefSucceed;
}

ReferenceTarget* StdXYZGen::Clone(RemapDir& remap) {
  // Made without a default block, since the clone of this generator's block takes that place
  // below.
  auto* copy = new (std::nothrow) StdXYZGen(false);
  if (!copy) return nullptr;
  copy->MtlBase::operator=(*this);
  copy->ReplaceReference(0, remap.CloneRef(pblock_), TRUE);
  return copy;
}

void StdXYZGen::Update(TimeValue t, Interval& valid) {
  if (!ivalid_.InInterval(t)) Refresh(t);
  valid &= ivalid_;
}

void StdXYZGen::Refresh(TimeValue t) {
  // Starts at forever, and GetValue is handed ivalid_ itself so that each parameter can narrow it.
  ivalid_ = kForeverInterval;
  int system = kObjectXYZ;
  Point3 offset(0, 0, 0), tiling(1, 1, 1), angle(0, 0, 0);
  if (pblock_) {
    pblock_->GetValue(kCoordSystem, t, system, ivalid_);
    pblock_->GetValue(kOffset, t, offset, ivalid_);
    pblock_->GetValue(kTiling, t, tiling, ivalid_);
    pblock_->GetValue(kAngle, t, angle, ivalid_);
  }
  world_ = system == kWorldXYZ;
  // Compared exactly: an angle of 360 is not the identity and takes the full transform.
  identity_ = offset == Point3(0, 0, 0) && tiling == Point3(1, 1, 1) && angle == Point3(0, 0, 0);
  const double ax = angle.x * kDegreesToRadians, ay = angle.y * kDegreesToRadians,
               az = angle.z * kDegreesToRadians;
  const double cx = std::cos(ax), sx = std::sin(ax), cy = std::cos(ay), sy = std::sin(ay),
               cz = std::cos(az), sz = std::sin(az);
  // R = Rz · Ry · Rx, scaled column by column by the tiling.
  const double r[3][3] = {
      {cy * cz, sx * sy * cz - cx * sz, cx * sy * cz + sx * sz},
      {cy * sz, sx * sy * sz + cx * cz, cx * sy * sz - sx * cz},
      {-sy, sx * cy, cx * cy},
  };
  for (int row = 0; row < 3; ++row) {
    // Tiling scales the columns, so it acts before the rotation: with tiling (2, 1, 1) and 90
    // degrees about z, the point (1, 0, 0) goes to (0, 2, 0), plus the offset.
    for (int col = 0; col < 3; ++col) m_[row][col] = float(r[row][col] * tiling[col]);
  }
  t_ = offset;
}

void StdXYZGen::Reset() {
  ReplaceReference(0, NewDefaultBlock(), TRUE);
  // The old matrix stays until the next Refresh; with identity_ set, GetXYZ does not read it.
  identity_ = true;
  world_ = false;
  ivalid_.SetEmpty();
  if (dialog_) dialog_->BlockChanged();
  NotifyDependents(kForeverInterval, kPartAll, kRefMsgChange);
}

Interval StdXYZGen::Validity(TimeValue t) {
  Interval valid = kForeverInterval;
  Update(t, valid);
  return ivalid_;
}

ParamDlg* StdXYZGen::CreateParamDlg(HWND, IMtlParams* imp) {
  return imp ? new (std::nothrow) XYZGenDlg(this, imp) : nullptr;
}

// The identity case reads the point straight into the outputs and keeps its
// frame small; the transform is a call of its own. Evaluation waits on this
// point, so each copy on its way shows in the texture's cost.
void StdXYZGen::GetXYZ(ShadeContext& sc, Point3& p, Point3& dp) {
  if (identity_) {
    ReadPoint(sc, p, dp);
  } else {
    Transform(sc, p, dp);
  }
}

inline void StdXYZGen::ReadPoint(ShadeContext& sc, Point3& p, Point3& dp) const {
  if (world_) {
    p = sc.PointWorld();
    dp = sc.DerivWorld();
  } else {
    p = sc.PointObject();
    dp = sc.DerivObject();
  }
}

void StdXYZGen::Transform(ShadeContext& sc, Point3& p, Point3& dp) const {
  // Read into temporaries, because each row needs all three coordinates while p and dp are being
  // overwritten. The offset is left out of dp, since moving a point does not change its
  // derivative.
  Point3 q, dq;
  ReadPoint(sc, q, dq);
  for (int row = 0; row < 3; ++row) {
    p[row] = m_[row][0] * q.x + m_[row][1] * q.y + m_[row][2] * q.z + t_[row];
    dp[row] = m_[row][0] * dq.x + m_[row][1] * dq.y + m_[row][2] * dq.z;
  }
}

ULONG StdXYZGen::Requirements(int) {
  return (world_ ? kRequiresWorldPoint : kRequiresObjectPoint) | kRequiresDerivative;
}

}  // namespace host

XYZGen* GetNewDefaultXYZGen() {
  auto* gen = new (std::nothrow) host::StdXYZGen();
  // Failure to make the block is treated like failure to allocate: the caller gets null and not a
  // generator without a block.
  if (gen && !gen->Block()) {
    host::DeleteObject(gen);
    return nullptr;
  }
  return gen;
}
