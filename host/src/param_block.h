// The host's parameter block.
#ifndef TRIHUE_HOST_PARAM_BLOCK_H
#define TRIHUE_HOST_PARAM_BLOCK_H

#include <vector>

#include "host/paramblock.h"
#include "key_track.h"

namespace host {

constexpr Class_ID kParamBlockClassID(0x5AD1F001, 0x0000B10C);

class ParamBlock : public IParamBlock {
 public:
  struct Param {
    ParamType type;
    bool animatable;
    DWORD id;
    KeyTrack track;
  };

  ParamBlock(std::vector<Param> params, DWORD version);

  void GetClassName(TSTR& s) override;
  Class_ID ClassID() override;
  RefResult NotifyRefChanged(Interval, ReferenceTarget*, PartID&, RefMessage) override;
  ReferenceTarget* Clone(RemapDir& remap) override;
  // The block's layout, version, values and keys, as chunks of its own.
  IOResult Save(ISave* isave) override;
  IOResult Load(ILoad* iload) override;

  int NumParams() override;
  ParamType GetParameterType(int i) override;
  BOOL IsAnimatable(int i) override;
  DWORD GetVersion() override;

  BOOL SetValue(int i, TimeValue t, float v) override;
  BOOL SetValue(int i, TimeValue t, int v) override;
  BOOL SetValue(int i, TimeValue t, const Point3& v) override;
  BOOL SetValue(int i, TimeValue t, const Color& v) override;
  BOOL GetValue(int i, TimeValue t, float& v, Interval& ivalid) override;
  BOOL GetValue(int i, TimeValue t, int& v, Interval& ivalid) override;
  BOOL GetValue(int i, TimeValue t, Point3& v, Interval& ivalid) override;
  BOOL GetValue(int i, TimeValue t, Color& v, Interval& ivalid) override;
  int NumKeys(int i) override;
  TimeValue GetKeyTime(int i, int key) override;

  const std::vector<Param>& Params() const { return params_; }
  // Take a change of a parameter's track back, or make it again, and tell
  // the dependents.
  void UndoChange(int i, TrackChange& change);
  void RedoChange(int i, TrackChange& change);

 private:
  // The parameter i, or null (with a report of the misuse) when there is no
  // parameter i of the type asked for.
  Param* Checked(int i, ParamType type, const char* operation);
  BOOL Set(int i, TimeValue t, ParamType type, const ParamValue& v);
  BOOL Get(int i, TimeValue t, ParamType type, ParamValue& v, Interval& ivalid);

  std::vector<Param> params_;
  DWORD version_;
};

}  // namespace host

#endif
