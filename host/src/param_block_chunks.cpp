// A parameter block in scene files. The block carries its layout as well as
// its values, so that the host can make an empty block and let Load fill it.
#include <cmath>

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

IOResult ReadValue(ILoad* iload, ParamValue& v) {
  for (float& f : v.f) {
    if (ReadF32(iload, f) != kIOOk || !std::isfinite(f)) return kIOError;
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

IOResult ReadKind(ILoad* iload, ParamBlock::Param& p) {
  ULONG type = 0, flags = 0;
  if (ReadU32(iload, type) != kIOOk || ReadU32(iload, flags) != kIOOk || ReadU32(iload, p.id) != kIOOk) {
    return kIOError;
  }
  if (type > ULONG(kParamPoint3)) return kIOError;
  p.type = ParamType(type);
  p.animatable = (flags & kAnimatableFlag) != 0;
  return kIOOk;
}

// The count comes from the file: keys are read one by one, so a count larger
// than the data fails at the first missing key instead of reserving memory.
IOResult ReadKeys(ILoad* iload, std::vector<Key>& keys) {
  ULONG count = 0;
  if (ReadU32(iload, count) != kIOOk) return kIOError;
  for (ULONG k = 0; k < count; ++k) {
    Key key{};
    if (ReadI32(iload, key.time) != kIOOk || ReadValue(iload, key.value) != kIOOk) return kIOError;
    keys.push_back(key);
  }
  return kIOOk;
}

IOResult LoadParam(ILoad* iload, ParamBlock::Param& p) {
  bool haveKind = false;
  ParamValue constant;
  std::vector<Key> keys;
  IOResult opened;
  while ((opened = iload->OpenChunk()) == kIOOk) {
    IOResult result = kIOOk;
    switch (iload->CurChunkID()) {
      case kKindChunk:
        result = ReadKind(iload, p);
        haveKind = result == kIOOk;
        break;
      case kConstantChunk: result = ReadValue(iload, constant); break;
      case kKeysChunk: result = ReadKeys(iload, keys); break;
      default: break;
    }
    iload->CloseChunk();
    if (result != kIOOk) return result;
  }
  if (opened != kIOEnd || !haveKind) return kIOError;
  if (!p.animatable && !keys.empty()) return kIOError;
  return p.track.Assign(constant, std::move(keys)) ? kIOOk : kIOError;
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
        result = LoadParam(iload, p);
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
