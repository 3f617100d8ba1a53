/*
 * Builds nested chunks in bytes_. BeginChunk appends a header with a zero length and remembers
 * where it starts, Write appends data, and EndChunk fills in the length once it is known. Fail
 * keeps the first message only.
 */
#include <cstring>
#include <limits>

#include "host/chunks.h"

namespace host {

void ChunkWriter::Fail(const std::string& why) {
  if (error_.empty()) error_ = why;
}

void ChunkWriter::BeginChunk(USHORT id) {
  if (Failed()) return;
  if (open_.size() >= kMaxChunkDepth) {
    Fail("chunks nested deeper than " + std::to_string(kMaxChunkDepth));
    return;
  }
  // An offset stays valid when bytes_ grows and moves, as a pointer would not.
  open_.push_back(bytes_.size());
  const unsigned char header[kChunkHeaderSize] = {BYTE(id), BYTE(id >> 8), 0, 0, 0, 0};
  bytes_.insert(bytes_.end(), header, header + kChunkHeaderSize);
}

void ChunkWriter::EndChunk() {
  if (Failed()) return;
  if (open_.empty()) {
    Fail("EndChunk without an open chunk");
    return;
  }
  const size_t header = open_.back();
  open_.pop_back();
  // The length leaves out the chunk's own header but counts nested ones: with 6-byte headers, a
  // chunk holding one nested chunk of 4 bytes gets 10.
  const size_t length = bytes_.size() - header - kChunkHeaderSize;
  if (length > std::numeric_limits<uint32_t>::max()) {
    Fail("a chunk of " + std::to_string(length) + " bytes is too long");
    return;
  }
  for (int i = 0; i < 4; ++i) bytes_[header + 2 + i] = BYTE(length >> (8 * i));
}

IOResult ChunkWriter::Write(const void* buf, ULONG nbytes, ULONG* nwritten) {
  if (nwritten) *nwritten = 0;
  if (Failed()) return kIOError;
  if (open_.empty()) {
    Fail("data written outside every chunk");
    return kIOError;
  }
  if (nbytes > 0 && !buf) {
    Fail("Write from a null buffer");
    return kIOError;
  }
  const auto* bytes = static_cast<const unsigned char*>(buf);
  bytes_.insert(bytes_.end(), bytes, bytes + nbytes);
  if (nwritten) *nwritten = nbytes;
  return kIOOk;
}

// Appends without looking at open chunks or an earlier failure.
void ChunkWriter::WriteRaw(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  bytes_.insert(bytes_.end(), bytes, bytes + size);
}

}  // namespace host
