/*
 * Stores typed parameters, each with a KeyTrack of its own, and makes changes to them undoable.
 * The SetValue and GetValue overloads pack their type into a ParamValue and go through Set and
 * Get, where Checked refuses a wrong index or type. Set changes the track, gives theHold a record
 * while it is holding, and then notifies the dependents. The record calls UndoChange or
 * RedoChange, which work on the track directly and so record nothing new.
 */
#include "param_block.h"

#include <new>
#include <string>

#include "host/diagnostics.h"
#include "host/hold.h"

namespace {

// One switch shared by all blocks: while it is on, setting an animatable parameter makes a key
// instead of replacing the track.
bool animateMode = false;

// Undo record of one parameter: the change made to its track.
class ParamChangeRecord : public UndoRecord {
 public:
  ParamChangeRecord(host::ParamBlock* block, int index, host::TrackChange change)
      : block_(block), index_(index), change_(std::move(change)) {}
  void Undo() override { block_->UndoChange(index_, change_); }
  void Redo() override { block_->RedoChange(index_, change_); }
  ReferenceTarget* Target() override { return block_; }

 private:
  host::ParamBlock* block_;
  int index_;
  // Passed on by reference, since undoing a constant moves the removed keys out of it and redoing
  // puts them back.
  host::TrackChange change_;
};

}  // namespace

namespace host {

void SetAnimateMode(bool on) { animateMode = on; }

const char* ParamTypeName(ParamType type) {
  switch (type) {
    case kParamFloat: return "float";
    case kParamInt: return "int";
    case kParamColor: return "colour";
    case kParamPoint3: return "point3";
    default: return "unknown";
  }
}
bool AnimateMode() { return animateMode; }

ParamBlock::ParamBlock(std::vector<Param> params, DWORD version)
    : params_(std::move(params)), version_(version) {}

void ParamBlock::GetClassName(TSTR& s) { s = "Parameter Block"; }
Class_ID ParamBlock::ClassID() { return kParamBlockClassID; }

RefResult ParamBlock::NotifyRefChanged(Interval, ReferenceTarget*, PartID&, RefMessage) {
  return kRefSucceed;
}

// The parameters are copied with their tracks and keys, so later changes to one block do not show
// in the other.
ReferenceTarget* ParamBlock::Clone(RemapDir&) {
  return new (std::nothrow) ParamBlock(params_, version_);
}

int ParamBlock::NumParams() { return static_cast<int>(params_.size()); }

// An index out of range gives -1 without a report, unlike Checked.
ParamType ParamBlock::GetParameterType(int i) {
  return i >= 0 && i < NumParams() ? params_[i].type : -1;
}

BOOL ParamBlock::IsAnimatable(int i) { return i >= 0 && i < NumParams() && params_[i].animatable; }

DWORD ParamBlock::GetVersion() { return version_; }

ParamBlock::Param* ParamBlock::Checked(int i, ParamType type, const char* operation) {
  if (i < 0 || i >= NumParams()) {
    Diagnostics::Report(DiagnosticKind::kMisuse, std::string(operation) + " of parameter " +
                                                     std::to_string(i) + " of a block of " +
                                                     std::to_string(NumParams()));
    return nullptr;
  }
  // Types are not converted: a Color asked of a point3 parameter is refused, although both use the
  // three floats.
  if (params_[i].type != type) {
    Diagnostics::Report(DiagnosticKind::kMisuse,
                        std::string(operation) + " of parameter " + std::to_string(i) + " as " +
                            ParamTypeName(type) + ", but it is " + ParamTypeName(params_[i].type));
    return nullptr;
  }
  return &params_[i];
}

BOOL ParamBlock::Set(int i, TimeValue t, ParamType type, const ParamValue& v) {
  Param* p = Checked(i, type, "SetValue");
  if (!p) return FALSE;
  // Without animate mode t is ignored and the whole track is replaced: keys at 0 and 100 both go
  // when a value is set at 50, and survive only in the change.
  TrackChange change = AnimateMode() && p->animatable ? p->track.SetKey(t, v) : p->track.SetConstant(v);
  // The change is moved into the record, so nothing below may use it. When theHold is not holding,
  // it is dropped along with any keys it took.
  if (theHold.Holding()) theHold.Record(std::make_unique<ParamChangeRecord>(this, i, std::move(change)));
  // This comes after the track has changed, so that a dependent reading the block in response gets
  // the new value.
  NotifyDependents(kForeverInterval, kPartAll, kRefMsgChange);
  return TRUE;
}

// Evaluate narrows the caller's interval rather than setting it, so one interval passed through
// several reads ends as the span common to them. On a refusal v and ivalid stay untouched.
BOOL ParamBlock::Get(int i, TimeValue t, ParamType type, ParamValue& v, Interval& ivalid) {
  Param* p = Checked(i, type, "GetValue");
  if (!p) return FALSE;
  v = p->track.Evaluate(t, type == kParamInt, ivalid);
  return TRUE;
}

void ParamBlock::UndoChange(int i, TrackChange& change) {
  // Load can replace the parameters after a record was made, so the index is tested again.
  if (i < 0 || i >= NumParams()) return;
  params_[i].track.Undo(change);
  NotifyDependents(kForeverInterval, kPartAll, kRefMsgChange);
}

void ParamBlock::RedoChange(int i, TrackChange& change) {
  if (i < 0 || i >= NumParams()) return;
  params_[i].track.Redo(change);
  NotifyDependents(kForeverInterval, kPartAll, kRefMsgChange);
}

BOOL ParamBlock::SetValue(int i, TimeValue t, float v) {
  ParamValue pv;
  // The unused members stay zero, which matters because ParamValue's comparison and Save take in
  // all of them.
  pv.f = {v, 0.0f, 0.0f};
  return Set(i, t, kParamFloat, pv);
}

BOOL ParamBlock::SetValue(int i, TimeValue t, int v) {
  ParamValue pv;
  pv.i = v;
  return Set(i, t, kParamInt, pv);
}

BOOL ParamBlock::SetValue(int i, TimeValue t, const Point3& v) {
  ParamValue pv;
  pv.f = {v.x, v.y, v.z};
  return Set(i, t, kParamPoint3, pv);
}

BOOL ParamBlock::SetValue(int i, TimeValue t, const Color& v) {
  ParamValue pv;
  pv.f = {v.r, v.g, v.b};
  return Set(i, t, kParamColor, pv);
}

BOOL ParamBlock::GetValue(int i, TimeValue t, float& v, Interval& ivalid) {
  ParamValue pv;
  if (!Get(i, t, kParamFloat, pv, ivalid)) return FALSE;
  v = pv.f[0];
  return TRUE;
}

BOOL ParamBlock::GetValue(int i, TimeValue t, int& v, Interval& ivalid) {
  ParamValue pv;
  if (!Get(i, t, kParamInt, pv, ivalid)) return FALSE;
  v = pv.i;
  return TRUE;
}

BOOL ParamBlock::GetValue(int i, TimeValue t, Point3& v, Interval& ivalid) {
  ParamValue pv;
  if (!Get(i, t, kParamPoint3, pv, ivalid)) return FALSE;
  v = Point3(pv.f[0], pv.f[1], pv.f[2]);
  return TRUE;
}

BOOL ParamBlock::GetValue(int i, TimeValue t, Color& v, Interval& ivalid) {
  ParamValue pv;
  if (!Get(i, t, kParamColor, pv, ivalid)) return FALSE;
  v = Color(pv.f[0], pv.f[1], pv.f[2]);
  return TRUE;
}

int ParamBlock::NumKeys(int i) {
  return i >= 0 && i < NumParams() ? static_cast<int>(params_[i].track.Keys().size()) : 0;
}

TimeValue ParamBlock::GetKeyTime(int i, int key) {
  // NumKeys gives 0 for a bad i, so this one test covers both indices. As 0 is also a possible key
  // time, callers need NumKeys to tell the two apart.
  if (key < 0 || key >= NumKeys(i)) return 0;
  return params_[i].track.Keys()[key].time;
}

}  // namespace host

SClass_ID IParamBlock::SuperClassID() { return kParamBlockSuperClass; }

IParamBlock* CreateParameterBlock(const ParamBlockDescID* desc, int count, DWORD version) {
  // A null desc is accepted with a count of 0 and gives a block without parameters.
  if (count < 0 || (count > 0 && !desc)) {
    host::Diagnostics::Report(host::DiagnosticKind::kMisuse,
                              "CreateParameterBlock with " + std::to_string(count) + " descriptors");
    return nullptr;
  }
  std::vector<host::ParamBlock::Param> params;
  for (int i = 0; i < count; ++i) {
    // One unknown type refuses the whole block, before anything is allocated for it but the local
    // list.
    if (desc[i].type < kParamFloat || desc[i].type > kParamPoint3) {
      host::Diagnostics::Report(host::DiagnosticKind::kMisuse,
                                "CreateParameterBlock: parameter " + std::to_string(i) +
                                    " has the unknown type " + std::to_string(desc[i].type));
      return nullptr;
    }
    // Each track starts as a constant of zeros, without keys.
    params.push_back({desc[i].type, desc[i].animatable != 0, desc[i].id, {}});
  }
  return new (std::nothrow) host::ParamBlock(std::move(params), version);
}
