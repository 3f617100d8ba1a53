/*
 * Saves and loads the name and gbufID of a MtlBase as two chunks, and supplies defaults for maps
 * that have no sub-maps. Load takes the chunks in any order and passes over IDs it does not know.
 * It changes the object as it reads, so a failure in a later chunk leaves the earlier ones
 * applied.
 */
#include "host/mtlbase.h"

#include <cstring>
#include <string>

#include "host/chunks.h"

namespace {

// Chunks of the base part.
constexpr USHORT kNameChunk = 0x4000;
constexpr USHORT kGBufferIdChunk = 0x4001;
// Longest name that a scene file may give a map.
constexpr ULONG kMaxNameLength = 1024;

// A write that reports kIOOk but falls short of the full size counts as kIOError.
IOResult WriteAll(ISave* isave, const void* data, ULONG size) {
  ULONG written = 0;
  IOResult result = isave->Write(data, size, &written);
  return result != kIOOk ? result : (written == size ? kIOOk : kIOError);
}

// The lowest byte goes first, whatever the machine's own order: 260 is written as 4, 1, 0, 0.
IOResult WriteULong(ISave* isave, ULONG v) {
  const unsigned char bytes[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
  return WriteAll(isave, bytes, sizeof bytes);
}

// Any failure, a short read included, becomes kIOError, and v then keeps its old value.
IOResult ReadULong(ILoad* iload, ULONG& v) {
  unsigned char bytes[4];
  ULONG read = 0;
  IOResult result = iload->Read(bytes, sizeof bytes, &read);
  if (result != kIOOk || read != sizeof bytes) return kIOError;
  v = ULONG(bytes[0]) | ULONG(bytes[1]) << 8 | ULONG(bytes[2]) << 16 | ULONG(bytes[3]) << 24;
  return kIOOk;
}

// The name chunk holds the length of the name and then its characters.
IOResult WriteName(ISave* isave, const TSTR& name) {
  const ULONG length = static_cast<ULONG>(name.Length());
  IOResult result = WriteULong(isave, length);
  return result != kIOOk ? result : WriteAll(isave, name.data(), length);
}

IOResult ReadName(ILoad* iload, TSTR& name) {
  ULONG length = 0;
  if (ReadULong(iload, length) != kIOOk) return kIOError;
  // This must come before the read, because the buffer below has exactly this size: 1024 passes,
  // 1025 is refused.
  if (length > kMaxNameLength) {
    host::ReportLoadFailure(iload, "the name is " + std::to_string(length) + " bytes long, longer than " +
                                       std::to_string(kMaxNameLength));
    return kIOError;
  }
  char buffer[kMaxNameLength];
  ULONG read = 0;
  if (length > 0 && (iload->Read(buffer, length, &read) != kIOOk || read != length)) return kIOError;
  if (std::memchr(buffer, '\0', length)) {
    host::ReportLoadFailure(iload, "the name holds a zero byte");
    return kIOError;
  }
  // The buffer has no terminator, so the length goes along. The name changes only here, after
  // every check has passed.
  name = TSTR(std::string(buffer, length));
  return kIOOk;
}

}  // namespace

MtlBase& MtlBase::operator=(const MtlBase& other) {
  name_ = other.name_;
  gbufID = other.gbufID;
  return *this;
}

// A map named "Floor" of a class "Checker" gives "Floor (Checker)".
TSTR MtlBase::GetFullName() {
  TSTR className;
  GetClassName(className);
  if (name_.isNull()) return className;
  return name_ + TSTR(" (") + className + TSTR(")");
}

IOResult MtlBase::Save(ISave* isave) {
  isave->BeginChunk(kNameChunk);
  IOResult result = WriteName(isave, name_);
  // The chunk is closed before the result is looked at, so that BeginChunk and EndChunk stay
  // paired after a failed write.
  isave->EndChunk();
  if (result != kIOOk) return result;
  isave->BeginChunk(kGBufferIdChunk);
  result = WriteULong(isave, gbufID);
  isave->EndChunk();
  return result;
}

IOResult MtlBase::Load(ILoad* iload) {
  IOResult opened;
  while ((opened = iload->OpenChunk()) == kIOOk) {
    IOResult result = kIOOk;
    switch (iload->CurChunkID()) {
      case kNameChunk:
        result = ReadName(iload, name_);
        break;
      case kGBufferIdChunk:
        result = ReadULong(iload, gbufID);
        break;
      default:
        break;
    }
    iload->CloseChunk();
    if (result != kIOOk) return result;
  }
  // kIOEnd is the normal way out of the loop; any other result goes to the caller.
  return opened == kIOEnd ? kIOOk : opened;
}

TSTR MtlBase::GetSubTexmapTVName(int i) { return GetSubTexmapSlotName(i); }
ULONG MtlBase::LocalRequirements(int) { return 0; }
int MtlBase::NumSubTexmaps() { return 0; }
Texmap* MtlBase::GetSubTexmap(int) { return nullptr; }
void MtlBase::SetSubTexmap(int, Texmap*) {}
TSTR MtlBase::GetSubTexmapSlotName(int) { return TSTR(); }

SClass_ID Texmap::SuperClassID() { return kTexmapSuperClass; }

float Texmap::EvalMono(ShadeContext& sc) {
  AColor c = EvalColor(sc);
  // A plain mean without luminance weights: (0.9, 0.3, 0) gives 0.4. Alpha plays no part.
  return (c.r + c.g + c.b) / 3.0f;
}

Point3 Texmap::EvalNormalPerturb(ShadeContext&) { return Point3(0, 0, 0); }

SClass_ID XYZGen::SuperClassID() { return kXYZGenSuperClass; }
