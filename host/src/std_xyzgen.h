// The host's standard 3D coordinate generator.
#ifndef TRIHUE_HOST_STD_XYZGEN_H
#define TRIHUE_HOST_STD_XYZGEN_H

#include "host/mtlbase.h"
#include "host/paramblock.h"

namespace host {

class XYZGenDlg;

constexpr Class_ID kStdXYZGenClassID(0x5AD1F002, 0x0000C00D);

// Maps the shaded point in object space (or world space) to texture
// coordinates: p = R · (tiling ⊙ point) + offset, where R turns by the three
// angles (degrees) about X, then Y, then Z.
class StdXYZGen : public XYZGen {
 public:
  // Parameters of the generator's block.
  enum Param {
    kCoordSystem = kXYZGenSource,
    kOffset = kXYZGenOffset,
    kTiling = kXYZGenTiling,
    kAngle = kXYZGenAngle,
    kParamCount = kXYZGenParamCount
  };
  enum CoordSystem { kObjectXYZ = kXYZGenObjectXYZ, kWorldXYZ = kXYZGenWorldXYZ };

  // A generator with its defaults; `withBlock` false leaves the block to be
  // set through the reference system (when loading).
  explicit StdXYZGen(bool withBlock = true);
  // A dialog still open on the generator lets go of it.
  ~StdXYZGen() override;

  void GetClassName(TSTR& s) override;
  Class_ID ClassID() override;
  int NumSubs() override;
  Animatable* SubAnim(int i) override;
  TSTR SubAnimName(int i) override;
  int SubNumToRefNum(int subNum) override;
  int NumRefs() override;
  ReferenceTarget* GetReference(int i) override;
  void SetReference(int i, ReferenceTarget* target) override;
  RefResult NotifyRefChanged(Interval changeInt, ReferenceTarget* sender, PartID& partID,
                             RefMessage message) override;
  ReferenceTarget* Clone(RemapDir& remap) override;

  void Update(TimeValue t, Interval& valid) override;
  void Reset() override;
  Interval Validity(TimeValue t) override;
  ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override;

  void GetXYZ(ShadeContext& sc, Point3& p, Point3& dp) override;
  ULONG Requirements(int subMtlNum) override;

  IParamBlock* Block() const { return pblock_; }
  // The open dialog that edits this generator, told of every change of its
  // block; null when none does.
  void SetDialog(XYZGenDlg* dialog) { dialog_ = dialog; }

 private:
  void Refresh(TimeValue t);
  // The context's point and derivative in object or world space.
  void ReadPoint(ShadeContext& sc, Point3& p, Point3& dp) const;
  // The same through the rotation, tiling and offset.
  __attribute__((noinline)) void Transform(ShadeContext& sc, Point3& p, Point3& dp) const;

  IParamBlock* pblock_ = nullptr;
  XYZGenDlg* dialog_ = nullptr;
  Interval ivalid_;
  // The transform as the last refresh left it.
  bool identity_ = true;
  bool world_ = false;
  float m_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Point3 t_;
};

}  // namespace host

#endif
