// The host's chunked file format, and helpers that read and write values in it.
//
// A chunk is a 6-byte header, the 16-bit ID and the 32-bit length of what
// follows (both little-endian), then that many bytes: data, further chunks, or
// both. ChunkWriter builds chunks in memory; ChunkReader reads them from
// memory and trusts nothing: every length is checked against the chunk that
// encloses it, reads stop at the end of the current chunk, nesting is
// limited, and the first error sticks, so that a loop over OpenChunk always
// ends.
#ifndef TRIHUE_HOST_CHUNKS_H
#define TRIHUE_HOST_CHUNKS_H

#include <string>
#include <vector>

#include "host/io.h"

namespace host {

constexpr size_t kChunkHeaderSize = 6;
// Deepest nesting of chunks that the host writes or reads.
constexpr size_t kMaxChunkDepth = 64;

class HOST_API ChunkWriter : public ISave {
 public:
  void BeginChunk(USHORT id) override;
  void EndChunk() override;
  IOResult Write(const void* buf, ULONG nbytes, ULONG* nwritten) override;

  // Appends bytes outside every chunk, such as a file signature.
  void WriteRaw(const void* data, size_t size);

  size_t Depth() const { return open_.size(); }
  bool Failed() const { return !error_.empty(); }
  // What went wrong first, or empty.
  const std::string& Error() const { return error_; }
  const std::vector<unsigned char>& Bytes() const { return bytes_; }

 private:
  void Fail(const std::string& why);

  std::vector<unsigned char> bytes_;
  std::vector<size_t> open_;  // offsets of the headers of the open chunks
  std::string error_;
};

// Where and why reading failed.
struct ChunkError {
  size_t offset = 0;           // in the file
  std::vector<USHORT> chunks;  // the chunks open there, outermost first
  std::string message;
};

// "0x0010/0x0011", or "the top level" when no chunk is open.
HOST_API std::string ChunkPathText(const std::vector<USHORT>& chunks);

class HOST_API ChunkReader : public ILoad {
 public:
  // Reads the `size` bytes at `data`, which lie at `baseOffset` in the file
  // inside the chunks `outer` (which the reader cannot close).
  ChunkReader(const unsigned char* data, size_t size, size_t baseOffset = 0,
              std::vector<USHORT> outer = {});

  IOResult OpenChunk() override;
  USHORT CurChunkID() override;
  IOResult CloseChunk() override;
  // Reads at most what is left of the current chunk; asking for more is an error.
  IOResult Read(void* buf, ULONG nbytes, ULONG* nread) override;

  // Bytes left in the current chunk (or in the data when none is open).
  size_t Remaining() const { return Limit() - pos_; }
  // The file offset of the next byte.
  size_t Offset() const { return baseOffset_ + pos_; }
  size_t Depth() const { return open_.size(); }
  // The chunks open now, the outer ones included, outermost first.
  std::vector<USHORT> Path() const;

  bool Failed() const { return failed_; }
  const ChunkError& Error() const { return error_; }
  // Marks the reader failed at its current position, for errors that its
  // callers find in what they read.
  void Fail(const std::string& message);

 private:
  struct Open {
    USHORT id;
    size_t end;  // position just past the chunk
  };
  size_t Limit() const { return open_.empty() ? size_ : open_.back().end; }

  const unsigned char* data_;
  size_t size_;
  size_t baseOffset_;
  std::vector<USHORT> outer_;
  std::vector<Open> open_;
  size_t pos_ = 0;
  bool failed_ = false;
  ChunkError error_;
};

// For the host's own loaders (parameter blocks, the maps' base part): tells
// the ILoad why the load is about to fail, for the error that the host then
// reports. A ChunkReader keeps the first reason it is given, with the place
// where it was given, as it keeps its own errors (and fails from then on);
// another ILoad has no room for a reason and is left as it is. The plug-in's
// interface is untouched: ILoad offers plug-ins no such call.
HOST_API void ReportLoadFailure(ILoad* iload, const std::string& reason);

// Values in chunks: integers little-endian, floats as their IEEE bits,
// strings as their length (32 bits) and their bytes. Each returns kIOOk, or
// kIOError when not all of it could be written or read.
HOST_API IOResult WriteU32(ISave* isave, ULONG v);
HOST_API IOResult WriteI32(ISave* isave, int32_t v);
HOST_API IOResult WriteF32(ISave* isave, float v);
HOST_API IOResult WriteString(ISave* isave, const std::string& s);
HOST_API IOResult ReadU32(ILoad* iload, ULONG& v);
HOST_API IOResult ReadI32(ILoad* iload, int32_t& v);
HOST_API IOResult ReadF32(ILoad* iload, float& v);
// Refuses a string longer than maxLength or holding a zero byte.
HOST_API IOResult ReadString(ILoad* iload, std::string& s, ULONG maxLength);

}  // namespace host

#endif
