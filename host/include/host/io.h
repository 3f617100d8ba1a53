// Chunked scene-file input and output as objects see it. A chunk has a 16-bit
// ID and holds either data or further chunks.
#ifndef TRIHUE_HOST_IO_H
#define TRIHUE_HOST_IO_H

#include "host/types.h"

class HOST_API ISave {
 public:
  virtual ~ISave();
  virtual void BeginChunk(USHORT id) = 0;
  virtual void EndChunk() = 0;
  // Writes data into the current chunk; nwritten receives the count written.
  virtual IOResult Write(const void* buf, ULONG nbytes, ULONG* nwritten) = 0;
};

class HOST_API ILoad {
 public:
  virtual ~ILoad();
  // Opens the next chunk inside the current one: kIOOk when it opened one,
  // kIOEnd at the end of the enclosing chunk, kIOError when the data is damaged.
  virtual IOResult OpenChunk() = 0;
  virtual USHORT CurChunkID() = 0;
  // Closes the current chunk, skipping what was not read of it.
  virtual IOResult CloseChunk() = 0;
  // Reads from the current chunk; nread receives the count actually read.
  virtual IOResult Read(void* buf, ULONG nbytes, ULONG* nread) = 0;
};

#endif
