// The host's standard 3D sub-maps, Checker and Noise: a pattern in texture
// space that mixes two colours, with its own coordinate generator (reference
// 0) and a parameter block (reference 1) of the two colours and the pattern's
// size. One class serves both; each map's SolidPattern says which it is.
#ifndef TRIHUE_TEXHOST_MAPS_SOLID_PATTERN_MAP_H
#define TRIHUE_TEXHOST_MAPS_SOLID_PATTERN_MAP_H

#include "host/mtlbase.h"
#include "host/paramblock.h"

namespace texhost {

// What sets one standard map apart from another: its class and its pattern.
struct SolidPattern {
  const char* className;
  Class_ID classId;
  float defaultSize;  // of a new map's pattern
  // How much of colour 2 the pattern puts at texture-space point p (0..1),
  // for a pattern of the given size (> 0).
  float (*weight)(const Point3& p, float size);
};
// Alternating cubes of the two colours, each `size` units wide (10 by default).
extern const SolidPattern kCheckerPattern;
// Smooth value noise between the two colours, features `size` units apart (5).
extern const SolidPattern kNoisePattern;

class PatternMapDlg;

class SolidPatternMap : public Texmap {
 public:
  enum Param { kColor1 = 0, kColor2, kSize, kParamCount };
  enum Ref { kRefXYZGen = 0, kRefParamBlock, kRefCount };

  // A map with a default generator and block, also when it is made for
  // loading: a scene file then replaces them, and the reader holds what it
  // gives to the layout of the block made here.
  explicit SolidPatternMap(const SolidPattern& pattern);

  void DeleteThis() override { delete this; }
  void GetClassName(TSTR& s) override { s = pattern_.className; }
  Class_ID ClassID() override { return pattern_.classId; }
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
  // Its page and its generator's (pattern_map_dlg.h).
  ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override;
  ULONG LocalRequirements(int subMtlNum) override;
  AColor EvalColor(ShadeContext& sc) override;
  Point3 EvalNormalPerturb(ShadeContext&) override { return Point3(0, 0, 0); }

  XYZGen* Generator() const { return xyzGen_; }
  IParamBlock* Block() const { return pblock_; }
  // The open dialog that edits this map, told of every change of its block;
  // null when none does.
  void SetDialog(PatternMapDlg* dialog) { dialog_ = dialog; }

 private:
  // Without references, for Clone, which gives the copy its own.
  struct WithoutReferences {};
  SolidPatternMap(const SolidPattern& pattern, WithoutReferences) : pattern_(pattern), ivalid_(kEmptyInterval) {}

  const SolidPattern& pattern_;
  XYZGen* xyzGen_ = nullptr;
  IParamBlock* pblock_ = nullptr;
  PatternMapDlg* dialog_ = nullptr;
  // What the last refresh read from the block; valid over ivalid_.
  Interval ivalid_;
  Color color1_, color2_;
  float size_ = 1;
};

// Registers the standard maps in the class directory (once; later calls do
// nothing).
void RegisterStandardMaps();

}  // namespace texhost

#endif
