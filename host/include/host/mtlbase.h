// Maps and their common base: MtlBase, Texmap and the 3D coordinate generator.
#ifndef TRIHUE_HOST_MTLBASE_H
#define TRIHUE_HOST_MTLBASE_H

#include "host/reference.h"
#include "host/shadecontext.h"

class Texmap;
class ParamDlg;
class IMtlParams;

// The part that every material and map shares: its name and its G-buffer ID.
class HOST_API MtlBase : public ReferenceTarget {
 public:
  ULONG gbufID = 0;

  MtlBase() = default;
  // Copies the base part (name and G-buffer ID) only.
  MtlBase& operator=(const MtlBase& other);

  const TSTR& GetName() const { return name_; }
  void SetName(const TSTR& name) { name_ = name; }
  // The name followed by the class name, which labels a map in the editor.
  TSTR GetFullName();

  // Writes and reads the base part as chunks of its own.
  IOResult Save(ISave* isave) override;
  IOResult Load(ILoad* iload) override;

  // The track-view name of sub-map slot i.
  virtual TSTR GetSubTexmapTVName(int i);

  virtual ULONG LocalRequirements(int subMtlNum);
  virtual int NumSubTexmaps();
  virtual Texmap* GetSubTexmap(int i);
  virtual void SetSubTexmap(int i, Texmap* m);
  virtual TSTR GetSubTexmapSlotName(int i);
  virtual void Update(TimeValue t, Interval& valid) = 0;
  virtual void Reset() = 0;
  virtual Interval Validity(TimeValue t) = 0;
  virtual ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) = 0;

 private:
  TSTR name_;
};

// A texture map: a colour (and a mono value and a normal perturbation) for
// each shaded point.
class HOST_API Texmap : public MtlBase {
 public:
  SClass_ID SuperClassID() override;
  virtual AColor EvalColor(ShadeContext& sc) = 0;
  // The host's default: the mean of the three channels of EvalColor.
  virtual float EvalMono(ShadeContext& sc);
  // The host's default: no perturbation.
  virtual Point3 EvalNormalPerturb(ShadeContext& sc);
};

// The standard 3D coordinate generator of maps: maps the shaded point to 3D
// texture coordinates. Update must come before GetXYZ at a time.
class HOST_API XYZGen : public MtlBase {
 public:
  SClass_ID SuperClassID() override;
  // p receives the texture coordinate of the shaded point, dp its derivative.
  virtual void GetXYZ(ShadeContext& sc, Point3& p, Point3& dp) = 0;
  virtual ULONG Requirements(int subMtlNum) = 0;
};

// A new default generator (object-space XYZ, no offset, unit tiling, no
// rotation), or null if its memory cannot be allocated.
HOST_API XYZGen* GetNewDefaultXYZGen();

// The default generator's parameter block, its reference 0: where its points
// come from (an int), then its offset, tiling and angles in degrees (points),
// p = R(angles) · (tiling ⊙ point) + offset.
enum XYZGenParam { kXYZGenSource = 0, kXYZGenOffset, kXYZGenTiling, kXYZGenAngle, kXYZGenParamCount };
enum XYZGenSource { kXYZGenObjectXYZ = 0, kXYZGenWorldXYZ = 1 };

#endif
