// Parameter blocks: typed, animatable parameters of an object, and the
// dimensions in which the host shows them.
#ifndef TRIHUE_HOST_PARAMBLOCK_H
#define TRIHUE_HOST_PARAMBLOCK_H

#include "host/reference.h"

// Parameter types.
typedef int ParamType;
constexpr ParamType kParamFloat = 0;
constexpr ParamType kParamInt = 1;
constexpr ParamType kParamColor = 2;
constexpr ParamType kParamPoint3 = 3;

// One parameter of a block: its type, a user type (unused by the host), whether
// it is animatable, and its ID.
struct ParamBlockDescID {
  ParamType type;
  void* user;
  BOOL animatable;
  DWORD id;
};

// A block of parameters. An animatable parameter has a keyframe controller:
// outside animate mode SetValue sets the value for all times; in animate mode
// it sets a key at that time, and values between keys are interpolated
// linearly. GetValue narrows the interval it is given to the span over which
// the value holds. SetValue tells the block's dependents with the change
// message and, while theHold is holding, records what undo needs.
class HOST_API IParamBlock : public ReferenceTarget {
 public:
  SClass_ID SuperClassID() override;

  virtual int NumParams() = 0;
  virtual ParamType GetParameterType(int i) = 0;
  virtual BOOL IsAnimatable(int i) = 0;
  virtual DWORD GetVersion() = 0;

  virtual BOOL SetValue(int i, TimeValue t, float v) = 0;
  virtual BOOL SetValue(int i, TimeValue t, int v) = 0;
  virtual BOOL SetValue(int i, TimeValue t, const Point3& v) = 0;
  virtual BOOL SetValue(int i, TimeValue t, const Color& v) = 0;

  virtual BOOL GetValue(int i, TimeValue t, float& v, Interval& ivalid) = 0;
  virtual BOOL GetValue(int i, TimeValue t, int& v, Interval& ivalid) = 0;
  virtual BOOL GetValue(int i, TimeValue t, Point3& v, Interval& ivalid) = 0;
  virtual BOOL GetValue(int i, TimeValue t, Color& v, Interval& ivalid) = 0;

  // The keys of parameter i, in time order; none while it is constant.
  virtual int NumKeys(int i) = 0;
  virtual TimeValue GetKeyTime(int i, int key) = 0;
};

// A new block with one parameter per descriptor, or null if its memory cannot
// be allocated or a descriptor is not valid.
HOST_API IParamBlock* CreateParameterBlock(const ParamBlockDescID* desc, int count, DWORD version);

// How the host shows a parameter's value to the user.
class HOST_API ParamDimension {
 public:
  virtual ~ParamDimension();
  virtual const char* DimensionName() = 0;
  // From the stored value to the shown one, and back.
  virtual float Convert(float value) = 0;
  virtual float UnConvert(float value) = 0;
};

// Colour channels shown on a 0 to 255 scale.
extern HOST_API ParamDimension* stdColor255Dim;
// Values shown as they are stored.
extern HOST_API ParamDimension* defaultDim;

// The records that the host's parameter queries pass in the part identifier.
struct ParamNameQuery {
  TSTR name;
  int index;
};
struct ParamDimQuery {
  ParamDimension* dim;
  int index;
};

namespace host {

// The name of a parameter type, for messages and listings: "float", "int",
// "colour", "point3", or "unknown".
HOST_API const char* ParamTypeName(ParamType type);
// The host's animate-mode switch; off by default.
HOST_API void SetAnimateMode(bool on);
HOST_API bool AnimateMode();
}  // namespace host

#endif
