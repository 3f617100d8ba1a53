/*
 * Walks nested chunks held in a block of memory. OpenChunk reads the header at the current
 * position and pushes the chunk's end on open_, Read copies bytes from there on, and CloseChunk
 * jumps to the recorded end. The first failure is kept with its offset and path, and from then on
 * these three calls return kIOError.
 */
#include <cstdio>
#include <cstring>

#include "host/chunks.h"

namespace host {

std::string ChunkPathText(const std::vector<USHORT>& chunks) {
  if (chunks.empty()) return "the top level";
  std::string text;
  for (USHORT id : chunks) {
    char part[8];
    std::snprintf(part, sizeof part, "0x%04X", unsigned(id));
    if (!text.empty()) text += '/';
    text += part;
  }
  return text;
}

// Null data counts as size zero, whatever size was passed.
ChunkReader::ChunkReader(const unsigned char* data, size_t size, size_t baseOffset,
                         std::vector<USHORT> outer)
    : data_(data), size_(data ? size : 0), baseOffset_(baseOffset), outer_(std::move(outer)) {}

std::vector<USHORT> ChunkReader::Path() const {
  std::vector<USHORT> path = outer_;
  for (const Open& o : open_) path.push_back(o.id);
  return path;
}

void ChunkReader::Fail(const std::string& message) {
  if (failed_) return;
  failed_ = true;
  error_ = ChunkError{Offset(), Path(), message};
}

IOResult ChunkReader::OpenChunk() {
  if (failed_) return kIOError;
  const size_t limit = Limit();
  // Running out exactly at the limit is the normal end of a loop over chunks, so it records no
  // failure.
  if (pos_ == limit) return kIOEnd;
  if (limit - pos_ < kChunkHeaderSize) {
    Fail("a chunk header needs " + std::to_string(kChunkHeaderSize) + " bytes, " +
         std::to_string(limit - pos_) + " remain");
    return kIOError;
  }
  // The chunks around this reader count towards the depth too.
  if (outer_.size() + open_.size() >= kMaxChunkDepth) {
    Fail("chunks nested deeper than " + std::to_string(kMaxChunkDepth));
    return kIOError;
  }
  const unsigned char* h = data_ + pos_;
  const USHORT id = USHORT(h[0] | h[1] << 8);
  const size_t length = size_t(h[2]) | size_t(h[3]) << 8 | size_t(h[4]) << 16 | size_t(h[5]) << 24;
  // The header check above keeps this subtraction from wrapping, and nothing is added to the
  // untrusted length. With 4 bytes left after the header, a length of 5 fails.
  if (length > limit - pos_ - kChunkHeaderSize) {
    char idText[8];
    std::snprintf(idText, sizeof idText, "0x%04X", unsigned(id));
    Fail(std::string("chunk ") + idText + " claims " + std::to_string(length) + " bytes, " +
         std::to_string(limit - pos_ - kChunkHeaderSize) + " remain");
    return kIOError;
  }
  pos_ += kChunkHeaderSize;
  open_.push_back(Open{id, pos_ + length});
  return kIOOk;
}

USHORT ChunkReader::CurChunkID() { return open_.empty() ? 0 : open_.back().id; }

IOResult ChunkReader::CloseChunk() {
  if (failed_) return kIOError;
  if (open_.empty()) {
    Fail("CloseChunk without an open chunk");
    return kIOError;
  }
  // Data left unread, nested chunks included, is skipped.
  pos_ = open_.back().end;
  open_.pop_back();
  return kIOOk;
}

IOResult ChunkReader::Read(void* buf, ULONG nbytes, ULONG* nread) {
  if (nread) *nread = 0;
  if (failed_) return kIOError;
  if (nbytes > 0 && !buf) {
    Fail("Read into a null buffer");
    return kIOError;
  }
  const size_t available = Remaining();
  const size_t count = nbytes < available ? nbytes : available;
  if (count < nbytes) {
    Fail("a read of " + std::to_string(nbytes) + " bytes runs past the end of the chunk (" +
         std::to_string(available) + " remain)");
  }
  // A short read still delivers the bytes there are and counts them in nread, though it returns
  // kIOError.
  if (count > 0) std::memcpy(buf, data_ + pos_, count);
  pos_ += count;
  if (nread) *nread = ULONG(count);
  return failed_ ? kIOError : kIOOk;
}

// Any other kind of ILoad is left as it is.
void ReportLoadFailure(ILoad* iload, const std::string& reason) {
  if (auto* reader = dynamic_cast<ChunkReader*>(iload)) reader->Fail(reason);
}

}  // namespace host
