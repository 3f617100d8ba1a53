// TrihueTexmap: the colour-cube texture. Each shaded point is coloured by
// where it lies in the bounding box of the object being shaded, from four
// animatable colours (origin, X, Y, Z), each of which a sub-map can replace.
#ifndef TRIHUE_TEXTURE_TRIHUE_H
#define TRIHUE_TEXTURE_TRIHUE_H

#include "host/mtlbase.h"
#include "host/paramblock.h"

class TrihueDlg;

// The class identity of the texture, its descriptor and its dialog.
constexpr Class_ID kTrihueClassID(0x43070A1B, 0x75D45F3B);

// Colour index: 0 origin, 1 X, 2 Y, 3 Z. It selects col[i], parameter i of the
// block, subTex[i] (reference i + 2, sub-map slot i), string 10080 + i, swatch
// 1027 + i and map button 1031 + i.
constexpr int kNumColors = 4;

// Reference slots.
constexpr int kRefXYZGen = 0;
constexpr int kRefParamBlock = 1;
constexpr int kRefFirstSubTex = 2;
constexpr int kNumRefs = kRefFirstSubTex + kNumColors;

class TrihueTexmap : public Texmap {
 public:
  Color col[kNumColors];     // cached colours; 0..1 after a refresh
  XYZGen* xyzGen;            // reference 0
  IParamBlock* pblock;       // reference 1
  Texmap* subTex[kNumColors];  // references 2 to 5; null where no sub-map is assigned
  Interval ivalid;           // span for which col and the referenced objects are current
  TrihueDlg* paramDlg;       // the dialog editing the texture; not owned

  TrihueTexmap();

  // A new texture with its defaults, or null if its memory, its generator or
  // its parameter block cannot be allocated.
  static TrihueTexmap* New();

  void GetClassName(TSTR& s) override;
  Class_ID ClassID() override;
  SClass_ID SuperClassID() override;
  ~TrihueTexmap() override;
  void DeleteThis() override;
  int NumSubs() override;
  Animatable* SubAnim(int i) override;
  TSTR SubAnimName(int i) override;
  int SubNumToRefNum(int subNum) override;

  IOResult Save(ISave* isave) override;
  IOResult Load(ILoad* iload) override;

  int NumRefs() override;
  ReferenceTarget* GetReference(int i) override;
  void SetReference(int i, ReferenceTarget* target) override;
  RefResult NotifyRefChanged(Interval changeInt, ReferenceTarget* sender, PartID& partID,
                             RefMessage message) override;
  ReferenceTarget* Clone(RemapDir& remap) override;

  ULONG LocalRequirements(int subMtlNum) override;
  int NumSubTexmaps() override;
  Texmap* GetSubTexmap(int i) override;
  void SetSubTexmap(int i, Texmap* m) override;
  TSTR GetSubTexmapSlotName(int i) override;
  void Update(TimeValue t, Interval& valid) override;
  void Reset() override;
  Interval Validity(TimeValue t) override;
  ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override;

  AColor EvalColor(ShadeContext& sc) override;
  float EvalMono(ShadeContext& sc) override;
  Point3 EvalNormalPerturb(ShadeContext& sc) override;

  // Stores c as colour i at time t, in col and in the parameter block.
  void SetColor(int i, Color c, TimeValue t);
  // Tells the texture's dependents that it changed.
  void NotifyChanged();

 private:
  // Colour i at the shaded point: its sub-map's, or the cached one.
  AColor SlotColor(int i, ShadeContext& sc);
  // Cached colour i with alpha 1.
  AColor CachedColor(int i) const;
  // The G-buffer ID stored, then the generator's point normalised against the
  // object's box.
  Point3 NormalizedPoint(ShadeContext& sc);
  // EvalColor for a texture with at least one sub-map.
  AColor EvalWithSubMaps(ShadeContext& sc);
  AColor BlendAxisColors(AColor c0, AColor c1, AColor c2, AColor c3, float nx, float ny, float nz);
};

#endif
