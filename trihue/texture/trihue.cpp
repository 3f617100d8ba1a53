// TRIHUE: the colour-cube texture.
#include "texture/trihue.h"

#include <new>

#include "dialog/trihue_dlg.h"
#include "host/io.h"
#include "resource.h"
#include "texture/colorcube.h"
#include "trihue_plugin.h"

namespace {

// The parameter block: parameter i holds colour i.
ParamBlockDescID trihueParamDesc[kNumColors] = {
    {kParamColor, nullptr, TRUE, 0},
    {kParamColor, nullptr, TRUE, 1},
    {kParamColor, nullptr, TRUE, 2},
    {kParamColor, nullptr, TRUE, 3},
};
constexpr DWORD kParamBlockVersion = 0;

// Black origin, red X, green Y, blue Z.
const Color defaultColors[kNumColors] = {
    Color(0, 0, 0), Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};

// Scene-file chunks of the texture.
constexpr USHORT kMtlBaseChunk = 0x5000;
constexpr USHORT kTrihueChunk = 0x5001;

bool IsColorIndex(int i) { return i >= 0 && i < kNumColors; }

TSTR ColorName(int i) { return TSTR(GetString(IDS_ORIGIN_COLOR + i)); }

}  // namespace

// ---------------------------------------------------------------- Construction

TrihueTexmap::TrihueTexmap()
    : xyzGen(nullptr), pblock(nullptr), subTex{}, ivalid(kEmptyInterval), paramDlg(nullptr) {
  Reset();
}

TrihueTexmap* TrihueTexmap::New() {
  auto* tex = new (std::nothrow) TrihueTexmap;
  if (tex && (!tex->xyzGen || !tex->pblock)) {
    for (int i = 0; i < kNumRefs; ++i) tex->DeleteReference(i);
    tex->DeleteThis();
    return nullptr;
  }
  return tex;
}

TrihueTexmap::~TrihueTexmap() = default;

void TrihueTexmap::DeleteThis() { delete this; }

void TrihueTexmap::Reset() {
  if (xyzGen) {
    xyzGen->Reset();
  } else {
    ReplaceReference(kRefXYZGen, GetNewDefaultXYZGen(), 1);
  }
  ReplaceReference(kRefParamBlock, CreateParameterBlock(trihueParamDesc, kNumColors, kParamBlockVersion), 1);
  ivalid = kEmptyInterval;
  for (int i = 0; i < kNumColors; ++i) DeleteReference(kRefFirstSubTex + i);
  for (int i = 0; i < kNumColors; ++i) SetColor(i, defaultColors[i], 0);
}

void TrihueTexmap::SetColor(int i, Color c, TimeValue t) {
  if (!IsColorIndex(i)) return;
  col[i] = c;
  // The block is missing only while a construction whose block could not be
  // allocated runs to its end, before New gives the texture up.
  if (pblock) pblock->SetValue(i, t, c);
}

// ---------------------------------------------------------------- Identity and animation tree

void TrihueTexmap::GetClassName(TSTR& s) { s = GetString(IDS_TRIHUE_CLASS_NAME); }
Class_ID TrihueTexmap::ClassID() { return kTrihueClassID; }
SClass_ID TrihueTexmap::SuperClassID() { return kTexmapSuperClass; }

int TrihueTexmap::NumSubs() { return kNumRefs; }

Animatable* TrihueTexmap::SubAnim(int i) { return GetReference(i); }

TSTR TrihueTexmap::SubAnimName(int i) {
  switch (i) {
    case kRefXYZGen: return TSTR("Coordinates");
    case kRefParamBlock: return TSTR("Parameters");
    default:
      return i >= kRefFirstSubTex && i < kNumRefs ? GetSubTexmapTVName(i - kRefFirstSubTex) : TSTR();
  }
}

int TrihueTexmap::SubNumToRefNum(int subNum) { return subNum; }

// ---------------------------------------------------------------- References

int TrihueTexmap::NumRefs() { return kNumRefs; }

ReferenceTarget* TrihueTexmap::GetReference(int i) {
  switch (i) {
    case kRefXYZGen: return xyzGen;
    case kRefParamBlock: return pblock;
    default: return i >= kRefFirstSubTex && i < kNumRefs ? subTex[i - kRefFirstSubTex] : nullptr;
  }
}

// Each slot takes only an object of its own kind; anything else leaves the
// field null, so that the texture never calls into an object as what it is not.
void TrihueTexmap::SetReference(int i, ReferenceTarget* target) {
  switch (i) {
    case kRefXYZGen: xyzGen = dynamic_cast<XYZGen*>(target); break;
    case kRefParamBlock: pblock = dynamic_cast<IParamBlock*>(target); break;
    default:
      if (i >= kRefFirstSubTex && i < kNumRefs) subTex[i - kRefFirstSubTex] = dynamic_cast<Texmap*>(target);
      break;
  }
}

// ---------------------------------------------------------------- Sub-maps

int TrihueTexmap::NumSubTexmaps() { return kNumColors; }

Texmap* TrihueTexmap::GetSubTexmap(int i) { return IsColorIndex(i) ? subTex[i] : nullptr; }

void TrihueTexmap::SetSubTexmap(int i, Texmap* m) {
  if (!IsColorIndex(i)) return;
  ReplaceReference(kRefFirstSubTex + i, m, 1);
  if (paramDlg) paramDlg->UpdateSubTexNames();
}

TSTR TrihueTexmap::GetSubTexmapSlotName(int i) { return IsColorIndex(i) ? ColorName(i) : TSTR(); }

// ---------------------------------------------------------------- Change notification and cloning

void TrihueTexmap::NotifyChanged() {
  NotifyDependents(kForeverInterval, kPartAll, kRefMsgChange, kNotifyAllClasses, 1, nullptr);
}

RefResult TrihueTexmap::NotifyRefChanged(Interval, ReferenceTarget* hTarget, PartID& partID,
                                         RefMessage message) {
  switch (message) {
    case kRefMsgChange:
      ivalid = kEmptyInterval;
      // A change from elsewhere makes the dialog reload at its next paint; its
      // own edits (isActive) and the generator's changes do not.
      if (hTarget != xyzGen && paramDlg && !paramDlg->isActive) {
        paramDlg->valid = 0;
        InvalidateRect(paramDlg->hPanel, nullptr, FALSE);
      }
      return kRefSucceed;
    case kRefMsgGetParamName: {
      auto* query = reinterpret_cast<ParamNameQuery*>(partID);
      if (IsColorIndex(query->index)) query->name = ColorName(query->index);
      return kRefStop;
    }
    case kRefMsgGetParamDim: {
      auto* query = reinterpret_cast<ParamDimQuery*>(partID);
      if (IsColorIndex(query->index)) query->dim = stdColor255Dim;
      return kRefStop;
    }
    default:
      return kRefSucceed;
  }
}

ReferenceTarget* TrihueTexmap::Clone(RemapDir& remap) {
  TrihueTexmap* copy = New();
  if (!copy) return nullptr;
  copy->MtlBase::operator=(*this);
  copy->ReplaceReference(kRefXYZGen, remap.CloneRef(xyzGen), 1);
  copy->ReplaceReference(kRefParamBlock, remap.CloneRef(pblock), 1);
  copy->ivalid = kEmptyInterval;
  for (int i = 0; i < kNumColors; ++i) {
    copy->col[i] = col[i];
    if (subTex[i]) copy->ReplaceReference(kRefFirstSubTex + i, remap.CloneRef(subTex[i]), 1);
  }
  return copy;
}

// ---------------------------------------------------------------- Scene files

IOResult TrihueTexmap::Save(ISave* isave) {
  isave->BeginChunk(kMtlBaseChunk);
  IOResult result = MtlBase::Save(isave);
  if (result != kIOOk) return result;
  isave->EndChunk();
  isave->BeginChunk(kTrihueChunk);
  isave->EndChunk();
  return kIOOk;
}

IOResult TrihueTexmap::Load(ILoad* iload) {
  while (iload->OpenChunk() == kIOOk) {
    IOResult result = kIOOk;
    if (iload->CurChunkID() == kMtlBaseChunk) result = MtlBase::Load(iload);
    iload->CloseChunk();
    if (result != kIOOk) return result;
  }
  return kIOOk;
}

// ---------------------------------------------------------------- Validity cache and evaluation

void TrihueTexmap::Update(TimeValue t, Interval& valid) {
  if (!ivalid.InInterval(t)) {
    ivalid = kForeverInterval;
    xyzGen->Update(t, ivalid);
    for (int i = 0; i < kNumColors; ++i) {
      pblock->GetValue(i, t, col[i], ivalid);
      col[i].ClampMinMax();
      if (subTex[i]) subTex[i]->Update(t, ivalid);
    }
  }
  valid &= ivalid;
}

Interval TrihueTexmap::Validity(TimeValue t) {
  Interval local = kEmptyInterval;
  Update(t, local);
  return ivalid;
}

ULONG TrihueTexmap::LocalRequirements(int subMtlNum) { return xyzGen->Requirements(subMtlNum); }

// Two copies of the same steps, one for textures without sub-maps and one for
// textures with any: the common case then keeps a small frame and returns its
// colour straight from vector registers, which the benchmarks show.
AColor TrihueTexmap::EvalColor(ShadeContext& sc) {
  if (subTex[0] || subTex[1] || subTex[2] || subTex[3]) return EvalWithSubMaps(sc);
  const Point3 n = NormalizedPoint(sc);
  return BlendAxisColors(CachedColor(0), CachedColor(1), CachedColor(2), CachedColor(3), n.x, n.y, n.z);
}

__attribute__((noinline)) AColor TrihueTexmap::EvalWithSubMaps(ShadeContext& sc) {
  const Point3 n = NormalizedPoint(sc);
  // One named value a slot, in slot order: no array for the blend to reload.
  const AColor c0 = SlotColor(0, sc);
  const AColor c1 = SlotColor(1, sc);
  const AColor c2 = SlotColor(2, sc);
  const AColor c3 = SlotColor(3, sc);
  return BlendAxisColors(c0, c1, c2, c3, n.x, n.y, n.z);
}

inline Point3 TrihueTexmap::NormalizedPoint(ShadeContext& sc) {
  if (gbufID) sc.out.gbufId = gbufID;
  Point3 p, dp;
  xyzGen->GetXYZ(sc, p, dp);
  return colorcube::Normalize(p, sc.ObjectBox());
}

AColor TrihueTexmap::CachedColor(int i) const { return AColor(col[i].r, col[i].g, col[i].b, 1.0f); }

AColor TrihueTexmap::SlotColor(int i, ShadeContext& sc) {
  return subTex[i] ? subTex[i]->EvalColor(sc) : CachedColor(i);
}

float TrihueTexmap::EvalMono(ShadeContext& sc) {
  const AColor c = EvalColor(sc);
  return ((c.b + c.g) + c.r) * 0.33333334f;
}

Point3 TrihueTexmap::EvalNormalPerturb(ShadeContext& sc) {
  if (gbufID) sc.out.gbufId = gbufID;
  Point3 p, dp;
  xyzGen->GetXYZ(sc, p, dp);
  return dp;
}

AColor TrihueTexmap::BlendAxisColors(AColor c0, AColor c1, AColor c2, AColor c3, float nx, float ny,
                                     float nz) {
  return colorcube::Blend(c0, c1, c2, c3, nx, ny, nz);
}
