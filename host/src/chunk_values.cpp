/*
 * Stores numbers as four bytes, lowest first, and strings as a length followed by their bytes,
 * over any ISave or ILoad. The signed and float forms go through WriteU32 and ReadU32. The readers
 * set their output only on success, so a failed read leaves the caller's value alone.
 */
#include <cstring>

#include "host/chunks.h"

namespace host {
namespace {

// A short count is an error even when Write itself returns kIOOk.
IOResult WriteAll(ISave* isave, const void* data, ULONG size) {
  ULONG written = 0;
  const IOResult result = isave->Write(data, size, &written);
  return result == kIOOk && written == size ? kIOOk : kIOError;
}

IOResult ReadAll(ILoad* iload, void* data, ULONG size) {
  ULONG read = 0;
  const IOResult result = iload->Read(data, size, &read);
  return result == kIOOk && read == size ? kIOOk : kIOError;
}

}  // namespace

// The shifts make the layout independent of the machine's byte order: 0x12345678 is written as 78
// 56 34 12.
IOResult WriteU32(ISave* isave, ULONG v) {
  const unsigned char bytes[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
  return WriteAll(isave, bytes, sizeof bytes);
}

IOResult WriteI32(ISave* isave, int32_t v) { return WriteU32(isave, ULONG(uint32_t(v))); }

IOResult WriteF32(ISave* isave, float v) {
  uint32_t bits;
  // Copies the bit pattern without converting the value, so 1.0f travels as 0x3F800000.
  std::memcpy(&bits, &v, sizeof bits);
  return WriteU32(isave, bits);
}

IOResult WriteString(ISave* isave, const std::string& s) {
  if (s.size() > 0xFFFFFFFFu) return kIOError;
  const IOResult result = WriteU32(isave, ULONG(s.size()));
  return result != kIOOk ? result : WriteAll(isave, s.data(), ULONG(s.size()));
}

IOResult ReadU32(ILoad* iload, ULONG& v) {
  unsigned char b[4];
  if (ReadAll(iload, b, sizeof b) != kIOOk) return kIOError;
  v = ULONG(b[0]) | ULONG(b[1]) << 8 | ULONG(b[2]) << 16 | ULONG(b[3]) << 24;
  return kIOOk;
}

IOResult ReadI32(ILoad* iload, int32_t& v) {
  ULONG u = 0;
  if (ReadU32(iload, u) != kIOOk) return kIOError;
  v = int32_t(uint32_t(u));
  return kIOOk;
}

IOResult ReadF32(ILoad* iload, float& v) {
  ULONG u = 0;
  if (ReadU32(iload, u) != kIOOk) return kIOError;
  const uint32_t bits = uint32_t(u);
  std::memcpy(&v, &bits, sizeof v);
  return kIOOk;
}

IOResult ReadString(ILoad* iload, std::string& s, ULONG maxLength) {
  ULONG length = 0;
  // The length is checked before the string is allocated, so a damaged one cannot ask for a huge
  // buffer.
  if (ReadU32(iload, length) != kIOOk || length > maxLength) return kIOError;
  std::string text(length, '\0');
  if (length > 0 && ReadAll(iload, text.data(), length) != kIOOk) return kIOError;
  // A text with a zero byte inside is refused.
  if (text.find('\0') != std::string::npos) return kIOError;
  s = std::move(text);
  return kIOOk;
}

}  // namespace host
