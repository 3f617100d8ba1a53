// A parameter block in scene files. The block carries its layout as well as
// its values, so that the host can make an empty block and let Load fill it.
#include <cmath>
#include <string>

#include "host/chunks.h"
#include "param_block.h"

namespace host {
namespace {

constexpr USHORT kVersionChunk = 0x0100;
constexpr USHORT kParamChunk = 0x0110;
// Inside a parameter chunk.
constexpr USHORT kKindChunk = 0x0111;      // type, flags, ID
constexpr USHORT kConstantChunk = 0x0112;  // the value while there are no keys
constexpr USHORT kKeysChunk = 0x0113;      // count, then time and value of each key

constexpr ULONG kAnimatableFlag = 1;

IOResult Check(IOResult& sticky, IOResult result) {
  if (sticky == kIOOk) sticky = result;
  return sticky;
}

IOResult WriteValue(ISave* isave, const ParamValue& v) {
  IOResult result = kIOOk;
  for (float f : v.f) Check(result, WriteF32(isave, f));
  return Check(result, WriteI32(isave, v.i));
}

// Each refusal below tells the reader why, naming the parameter by its place
// in the block ("parameter 2"); a read cut short is the reader's own error.
IOResult Refuse(ILoad* iload, size_t index, const std::string& why) {
  ReportLoadFailure(iload, "parameter " + std::to_string(index) + ": " + why);
  return kIOError;
}

// `what` is "its value" or "key K", for the reason of a refusal.
IOResult ReadValue(ILoad* iload, size_t index, const std::string& what, ParamValue& v) {
  for (float& f : v.f) {
    if (ReadF32(iload, f) != kIOOk) return kIOError;
    if (!std::isfinite(f)) {
      return Refuse(iload, index, what + " holds " + (std::isnan(f) ? "NaN" : "an infinity") + ", not a finite number");
    }
  }
  return ReadI32(iload, v.i);
}

IOResult SaveParam(ISave* isave, const ParamBlock::Param& p) {
  IOResult result = kIOOk;
  isave->BeginChunk(kKindChunk);
  Check(result, WriteU32(isave, ULONG(p.type)));
  Check(result, WriteU32(isave, p.animatable ? kAnimatableFlag : 0));
  Check(result, WriteU32(isave, p.id));
  isave->EndChunk();
  isave->BeginChunk(kConstantChunk);
  Check(result, WriteValue(isave, p.track.Constant()));
  isave->EndChunk();
  if (p.track.IsAnimated()) {
    isave->BeginChunk(kKeysChunk);
    Check(result, WriteU32(isave, ULONG(p.track.Keys().size())));
    for (const Key& key : p.track.Keys()) {
      Check(result, WriteI32(isave, key.time));
      Check(result, WriteValue(isave, key.value));
    }
    isave->EndChunk();
  }
  return result;
}

IOResult ReadKind(ILoad* iload, size_t index, ParamBlock::Param& p) {
  ULONG type = 0, flags = 0;
  if (ReadU32(iload, type) != kIOOk || ReadU32(iload, flags) != kIOOk || ReadU32(iload, p.id) != kIOOk) {
    return kIOError;
  }
  if (type > ULONG(kParamPoint3)) return Refuse(iload, index, "type " + std::to_string(type) + " is not a parameter type");
  p.type = ParamType(type);
  p.animatable = (flags & kAnimatableFlag) != 0;
  return kIOOk;
}

// The count comes from the file: keys are read one by one, so a count larger
// than the data fails at the first missing key instead of reserving memory.
IOResult ReadKeys(ILoad* iload, size_t index, std::vector<Key>& keys) {
  ULONG count = 0;
  if (ReadU32(iload, count) != kIOOk) return kIOError;
  for (ULONG k = 0; k < count; ++k) {
    Key key{};
    if (ReadI32(iload, key.time) != kIOOk || ReadValue(iload, index, "key " + std::to_string(k), key.value) != kIOOk) {
      return kIOError;
    }
    keys.push_back(key);
  }
  return kIOOk;
}

// Why the keys cannot make a track (their times must rise), or empty.
std::string KeyOrderProblem(const std::vector<Key>& keys) {
  for (size_t k = 1; k < keys.size(); ++k) {
    const TimeValue before = keys[k - 1].time, at = keys[k].time;
    if (before == at) {
      return "keys " + std::to_string(k - 1) + " and " + std::to_string(k) + " are both at time " + std::to_string(at);
    }
    if (before > at) {
      return "key " + std::to_string(k) + " at time " + std::to_string(at) + " comes after key " + std::to_string(k - 1) +
             " at time " + std::to_string(before) + "; keys are in order of time";
    }
  }
  return {};
}

IOResult LoadParam(ILoad* iload, size_t index, ParamBlock::Param& p) {
  bool haveKind = false;
  ParamValue constant;
  std::vector<Key> keys;
  IOResult opened;
  while ((opened = iload->OpenChunk()) == kIOOk) {
    IOResult result = kIOOk;
    switch (iload->CurChunkID()) {
      case kKindChunk:
        result = ReadKind(iload, index, p);
        haveKind = result == kIOOk;
        break;
      case kConstantChunk: result = ReadValue(iload, index, "its value", constant); break;
      case kKeysChunk: result = ReadKeys(iload, index, keys); break;
      default: break;
    }
    iload->CloseChunk();
    if (result != kIOOk) return result;
  }
  if (opened != kIOEnd) return kIOError;
  if (!haveKind) return Refuse(iload, index, "it has no kind chunk (0x0111) with its type");
  if (!p.animatable && !keys.empty()) return Refuse(iload, index, "it has keys, but it is not animatable");
  if (const std::string problem = KeyOrderProblem(keys); !problem.empty()) return Refuse(iload, index, problem);
  p.track.Assign(constant, std::move(keys));
  return kIOOk;
}

}  // namespace

IOResult ParamBlock::Save(ISave* isave) {
  IOResult result = kIOOk;
  isave->BeginChunk(kVersionChunk);
  Check(result, WriteU32(isave, version_));
  isave->EndChunk();
  for (const Param& p : params_) {
    isave->BeginChunk(kParamChunk);
    Check(result, SaveParam(isave, p));
    isave->EndChunk();
  }
  return result;
}

IOResult ParamBlock::Load(ILoad* iload) {
  std::vector<Param> params;
  DWORD version = 0;
  IOResult opened;
  while ((opened = iload->OpenChunk()) == kIOOk) {
    IOResult result = kIOOk;
    switch (iload->CurChunkID()) {
      case kVersionChunk: result = ReadU32(iload, version); break;
      case kParamChunk: {
        Param p{kParamFloat, false, 0, {}};
        result = LoadParam(iload, params.size(), p);
        if (result == kIOOk) params.push_back(std::move(p));
        break;
      }
      default: break;
    }
    iload->CloseChunk();
    if (result != kIOOk) return result;
  }
  if (opened != kIOEnd) return opened;
  params_ = std::move(params);
  version_ = version;
  return kIOOk;
}

}  // namespace host
