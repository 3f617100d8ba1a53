// The host's standard 3D sub-maps: a pattern in texture space that mixes two
// colours, with its own coordinate generator (reference 0) and a parameter
// block (reference 1) of the two colours and the pattern's size.
#ifndef TRIHUE_APP_MAPS_SOLID_PATTERN_MAP_H
#define TRIHUE_APP_MAPS_SOLID_PATTERN_MAP_H

#include "host/mtlbase.h"
#include "host/paramblock.h"

namespace texhost {

class SolidPatternMap : public Texmap {
 public:
  enum Param { kColor1 = 0, kColor2, kSize, kParamCount };
  enum Ref { kRefXYZGen = 0, kRefParamBlock, kRefCount };

  void DeleteThis() override { delete this; }
  int NumSubs() override { return kRefCount; }
  Animatable* SubAnim(int i) override { return GetReference(i); }
  TSTR SubAnimName(int i) override;
  int SubNumToRefNum(int subNum) override { return subNum; }
  int NumRefs() override { return kRefCount; }
  ReferenceTarget* GetReference(int i) override;
  void SetReference(int i, ReferenceTarget* target) override;
  RefResult NotifyRefChanged(Interval changeInt, ReferenceTarget* sender, PartID& partID,
                             RefMessage message) override;
  ReferenceTarget* Clone(RemapDir& remap) override;

  void Update(TimeValue t, Interval& valid) override;
  void Reset() override;
  Interval Validity(TimeValue t) override;
  ParamDlg* CreateParamDlg(HWND, IMtlParams*) override { return nullptr; }
  ULONG LocalRequirements(int subMtlNum) override;
  AColor EvalColor(ShadeContext& sc) override;
  Point3 EvalNormalPerturb(ShadeContext&) override { return Point3(0, 0, 0); }

 protected:
  // `defaultSize` is the size of a new map's pattern; `withReferences` false
  // leaves the generator and block to the reference system (when loading).
  SolidPatternMap(float defaultSize, bool withReferences);
  // How much of colour 2 the pattern puts at texture-space point p (0..1),
  // for a pattern of the given size (> 0).
  virtual float Pattern(const Point3& p, float size) const = 0;
  // A new map of the same class without references, for Clone.
  virtual SolidPatternMap* NewEmpty() const = 0;

 private:
  XYZGen* xyzGen_ = nullptr;
  IParamBlock* pblock_ = nullptr;
  float defaultSize_;
  // What the last refresh read from the block; valid over ivalid_.
  Interval ivalid_;
  Color color1_, color2_;
  float size_ = 1;
};

// Alternating cubes of the two colours, each `size` units wide.
class CheckerMap : public SolidPatternMap {
 public:
  static const Class_ID kClassID;
  explicit CheckerMap(bool withReferences = true) : SolidPatternMap(10.0f, withReferences) {}
  void GetClassName(TSTR& s) override { s = "Checker"; }
  Class_ID ClassID() override { return kClassID; }

 protected:
  float Pattern(const Point3& p, float size) const override;
  SolidPatternMap* NewEmpty() const override;
};

// Smooth value noise: random values at the corners of a lattice `size` units
// apart, blended between them.
class NoiseMap : public SolidPatternMap {
 public:
  static const Class_ID kClassID;
  explicit NoiseMap(bool withReferences = true) : SolidPatternMap(5.0f, withReferences) {}
  void GetClassName(TSTR& s) override { s = "Noise"; }
  Class_ID ClassID() override { return kClassID; }

 protected:
  float Pattern(const Point3& p, float size) const override;
  SolidPatternMap* NewEmpty() const override;
};

// Registers the standard maps in the class directory (once; later calls do
// nothing).
void RegisterStandardMaps();

}  // namespace texhost

#endif
