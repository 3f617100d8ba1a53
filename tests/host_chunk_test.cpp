/*
 * Checks the writing and reading of nested binary chunks, each a six-byte header followed by its
 * contents. Small builders put together byte strings by hand, so that writer and reader are each
 * compared with known bytes and not just with each other. A recursive walk then drives the reader
 * over damaged input under a fixed budget, which turns an endless loop into a failed test. Both
 * sides share one rule: after the first error the object stays failed, and that error is the one
 * reported. The last test sends numbers and strings through both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/chunks.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first: id 0x8001 with length 16 becomes 01 80 10 00 00 00. The length counts the
// contents and leaves out the six header bytes, and nothing here checks it, so a test can state a
// false one.
Bytes Header(USHORT id, uint32_t length) {
  return {BYTE(id), BYTE(id >> 8), BYTE(length), BYTE(length >> 8), BYTE(length >> 16), BYTE(length >> 24)};
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Reads every chunk and all of its data, depth first, the way a tolerant
// loader does; stops at the first error. Returns the IDs in the order opened.
struct Walk {
  std::vector<USHORT> ids;
  // Stays kIOOk when the walk runs out of chunks, and turns to kIOError only when OpenChunk
  // reports an error.
  IOResult result = kIOOk;
};

// The budget is passed by reference and so is shared by all levels of the recursion: it limits the
// chunks opened in the whole walk, not those in each parent.
void WalkChunks(ILoad& in, Walk& walk, int& budget) {
  IOResult opened;
  while ((opened = in.OpenChunk()) == kIOOk) {
    if (--budget < 0) return;
    walk.ids.push_back(in.CurChunkID());
    if (in.CurChunkID() & 0x8000) {  // in these tests, IDs with the top bit set hold chunks
      WalkChunks(in, walk, budget);
    } else {
      unsigned char buffer[7];
      ULONG n = 0;
      // Reads blocks of seven bytes until one fails. A chunk of 3 bytes fails at the first block,
      // and the error then comes back from the next OpenChunk.
      while (in.Read(buffer, sizeof buffer, &n) == kIOOk && n == sizeof buffer) {
      }
    }
    in.CloseChunk();
  }
  // The loop ends on kIOEnd as well, which is the normal end of the enclosing chunk and no
  // failure.
  if (opened == kIOError) walk.result = kIOError;
}

Walk WalkAll(const Bytes& bytes) {
  host::ChunkReader reader(bytes.data(), bytes.size());
  Walk walk;
  int budget = 10000;
  WalkChunks(reader, walk, budget);
  // The budget drops below zero only when the walk was cut off, so zero still counts as an end
  // reached in order.
  EXPECT_GE(budget, 0) << "the walk did not end";
  return walk;
}

TEST(ChunkWriter, NestsChunksAndPatchesTheirLengths) {
  host::ChunkWriter w;
  w.BeginChunk(0x8001);
  w.BeginChunk(0x0002);
  ASSERT_EQ(host::WriteU32(&w, 0x04030201), kIOOk);
  w.EndChunk();
  w.BeginChunk(0x0003);
  w.EndChunk();
  w.EndChunk();
  ASSERT_FALSE(w.Failed()) << w.Error();
  // The outer length is 16: 6 + 4 for the first inner chunk and 6 for the empty one. It is known
  // only when the chunk ends, so the writer has to go back and fill it in.
  EXPECT_EQ(w.Bytes(), Concat({Header(0x8001, 16), Header(0x0002, 4), {1, 2, 3, 4}, Header(0x0003, 0)}));
}

TEST(ChunkWriter, MisuseFailsTheWriterAndSticks) {
  const std::vector<std::pair<const char*, std::function<void(host::ChunkWriter&)>>> cases = {
      {"EndChunk without an open chunk", [](host::ChunkWriter& w) { w.EndChunk(); }},
      {"data written outside every chunk",
       [](host::ChunkWriter& w) { EXPECT_EQ(host::WriteU32(&w, 1), kIOError); }},
      {"chunks nested deeper than 64",
       [](host::ChunkWriter& w) {
         // The loop includes the limit itself, so it opens 65 chunks, and the last one is too
         // many.
         for (size_t i = 0; i <= host::kMaxChunkDepth; ++i) w.BeginChunk(1);
       }},
  };
  for (const auto& [message, misuse] : cases) {
    SCOPED_TRACE(message);
    host::ChunkWriter w;
    misuse(w);
    EXPECT_TRUE(w.Failed());
    EXPECT_EQ(w.Error(), message);
    // Opening a chunk would normally make the write below legal; after a failure it must not bring
    // the writer back to life.
    w.BeginChunk(5);
    EXPECT_EQ(host::WriteU32(&w, 1), kIOError) << "a failed writer writes nothing more";
  }
}

TEST(ChunkReader, OpensReadsAndSkipsWhatWasNotRead) {
  const Bytes bytes = Concat({Header(0x8001, 16), Header(0x0002, 4), {1, 2, 3, 4}, Header(0x0003, 0),
                              Header(0x0004, 2), {9, 9}});
  host::ChunkReader r(bytes.data(), bytes.size());
  ASSERT_EQ(r.OpenChunk(), kIOOk);
  EXPECT_EQ(r.CurChunkID(), 0x8001);
  ASSERT_EQ(r.OpenChunk(), kIOOk);
  EXPECT_EQ(r.CurChunkID(), 0x0002);
  unsigned char two[2];
  ULONG n = 0;
  EXPECT_EQ(r.Read(two, 2, &n), kIOOk);
  EXPECT_EQ(n, 2u);
  // Remaining counts within the open chunk, 4 - 2 = 2, and not to the end of the data.
  EXPECT_EQ(r.Remaining(), 2u);
  EXPECT_EQ(r.CloseChunk(), kIOOk) << "skips the two bytes not read";
  ASSERT_EQ(r.OpenChunk(), kIOOk);
  EXPECT_EQ(r.CurChunkID(), 0x0003);
  EXPECT_EQ(r.OpenChunk(), kIOEnd) << "an empty chunk holds no chunk";
  EXPECT_EQ(r.CloseChunk(), kIOOk);
  EXPECT_EQ(r.OpenChunk(), kIOEnd) << "the end of the enclosing chunk";
  EXPECT_EQ(r.CloseChunk(), kIOOk);
  // The outer chunk is closed, so the next header is read at the top level, right after its 16
  // bytes.
  ASSERT_EQ(r.OpenChunk(), kIOOk);
  EXPECT_EQ(r.CurChunkID(), 0x0004);
  EXPECT_EQ(r.CloseChunk(), kIOOk);
  EXPECT_EQ(r.OpenChunk(), kIOEnd);
  EXPECT_FALSE(r.Failed());
}

TEST(ChunkReader, HostileInputsFailWithoutCrashOrLoop) {
  // 65 headers, each holding the rest.
  Bytes deep;
  for (size_t i = 0; i <= host::kMaxChunkDepth; ++i) {
    // Each length is exactly what follows: 64 * 6 = 384 for the first header and 0 for the last.
    // Since no length is wrong, depth is the only thing left to fail, at offset 384.
    const Bytes h = Header(0x8000, uint32_t((host::kMaxChunkDepth - i) * host::kChunkHeaderSize));
    deep.insert(deep.end(), h.begin(), h.end());
  }
  struct Case {
    const char* name;
    Bytes bytes;
    size_t offset;
    const char* message;
  } cases[] = {
      {"a header cut short", {1, 0, 4}, 0, "a chunk header needs 6 bytes, 3 remain"},
      {"a length past the end of the file", Concat({Header(0x0001, 5), {1, 2}}), 0,
       "chunk 0x0001 claims 5 bytes, 2 remain"},
      {"a length past the enclosing chunk", Concat({Header(0x8001, 10), Header(0x0002, 8), {1, 2, 3, 4, 5, 6, 7, 8}}),
       6, "chunk 0x0002 claims 8 bytes, 4 remain"},
      {"the largest length", Concat({Header(0x0001, 0xFFFFFFFF), {1}}), 0,
       "chunk 0x0001 claims 4294967295 bytes, 1 remain"},
      {"a read past the end of the chunk", Concat({Header(0x0001, 3), {1, 2, 3}, Header(0x0002, 0)}), 6,
       "a read of 7 bytes runs past the end of the chunk (3 remain)"},
      {"chunks nested too deep", deep, host::kMaxChunkDepth * host::kChunkHeaderSize,
       "chunks nested deeper than 64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Walk walk = WalkAll(c.bytes);
    EXPECT_EQ(walk.result, kIOError);
    // WalkAll keeps its reader to itself, so a second walk is made to look at the error.
    host::ChunkReader r(c.bytes.data(), c.bytes.size());
    Walk again;
    int budget = 10000;
    WalkChunks(r, again, budget);
    ASSERT_TRUE(r.Failed());
    EXPECT_EQ(r.Error().message, c.message);
    // For a bad header this is where the header begins. In the enclosing-chunk case the outer
    // contents span 6 to 16; the inner header takes 6 to 12, so 4 bytes remain and the offset is
    // 6.
    EXPECT_EQ(r.Error().offset, c.offset);
    // The error sticks: nothing more is opened or read.
    EXPECT_EQ(r.OpenChunk(), kIOError);
    unsigned char b;
    // Starts at 1 to show that a failed Read sets the count to 0 and does not just leave it alone.
    ULONG n = 1;
    EXPECT_EQ(r.Read(&b, 1, &n), kIOError);
    EXPECT_EQ(n, 0u);
  }
}

TEST(ChunkReader, ErrorsNameTheirOffsetAndChunksWithinTheFile) {
  const Bytes inner = Concat({Header(0x0002, 2), {1, 2}});
  // The reader sees the contents of chunk 0x0010/0x0013, which begin at offset 100.
  host::ChunkReader r(inner.data(), inner.size(), 100, {0x0010, 0x0013});
  ASSERT_EQ(r.OpenChunk(), kIOOk);
  ULONG v = 0;
  // Four bytes are wanted and the chunk holds two. The read begins at 100 + 6 = 106.
  EXPECT_EQ(host::ReadU32(&r, v), kIOError);
  EXPECT_EQ(r.Error().offset, 106u) << "where the read began";
  EXPECT_EQ(host::ChunkPathText(r.Error().chunks), "0x0010/0x0013/0x0002");
  host::ChunkReader top(inner.data(), inner.size(), 100, {0x0010});
  // The ids given to the constructor serve to name the place in errors; they do not count as
  // chunks this reader opened.
  EXPECT_EQ(top.CloseChunk(), kIOError) << "the outer chunks are not the reader's to close";
  EXPECT_EQ(top.Error().message, "CloseChunk without an open chunk");
}

// A loader's reason for failing reaches the reader, which keeps the first
// one with the place where it was given; an ILoad of another kind is left as
// it is.
TEST(ChunkReader, KeepsTheFirstReasonALoaderReports) {
  const Bytes inner = Concat({Header(0x0002, 8), {1, 2, 3, 4, 5, 6, 7, 8}});
  host::ChunkReader r(inner.data(), inner.size(), 100, {0x0010});
  ASSERT_EQ(r.OpenChunk(), kIOOk);
  ULONG v = 0;
  ASSERT_EQ(host::ReadU32(&r, v), kIOOk);
  host::ReportLoadFailure(&r, "the value is out of range");
  host::ReportLoadFailure(&r, "a later reason");
  ASSERT_TRUE(r.Failed());
  EXPECT_EQ(r.Error().message, "the value is out of range");
  // 100 for the start, 6 for the header and 4 for the value already read.
  EXPECT_EQ(r.Error().offset, 110u);
  EXPECT_EQ(host::ChunkPathText(r.Error().chunks), "0x0010/0x0002");
  EXPECT_EQ(host::ReadU32(&r, v), kIOError) << "and fails from then on";

  // A minimal ILoad that is no ChunkReader. ReportLoadFailure must notice the difference, and the
  // test passes if the call simply returns.
  struct OtherLoad : ILoad {
    IOResult OpenChunk() override { return kIOEnd; }
    USHORT CurChunkID() override { return 0; }
    IOResult CloseChunk() override { return kIOOk; }
    IOResult Read(void*, ULONG, ULONG* nread) override {
      if (nread) *nread = 0;
      return kIOError;
    }
  } other;
  host::ReportLoadFailure(&other, "nowhere to keep it");
}

TEST(ChunkValues, RoundTripAndRefuseWhatDoesNotFit) {
  host::ChunkWriter w;
  w.BeginChunk(1);
  host::WriteU32(&w, 0xDEADBEEF);
  host::WriteI32(&w, -5);
  host::WriteF32(&w, 0.1f);
  host::WriteString(&w, "name");
  w.EndChunk();
  const Bytes& bytes = w.Bytes();
  host::ChunkReader r(bytes.data(), bytes.size());
  ASSERT_EQ(r.OpenChunk(), kIOOk);
  ULONG u = 0;
  int32_t i = 0;
  float f = 0;
  std::string s;
  EXPECT_EQ(host::ReadU32(&r, u), kIOOk);
  EXPECT_EQ(host::ReadI32(&r, i), kIOOk);
  EXPECT_EQ(host::ReadF32(&r, f), kIOOk);
  // The limit of 4 is just enough for the four letters, so a string of exactly the allowed length
  // is accepted.
  EXPECT_EQ(host::ReadString(&r, s, 4), kIOOk);
  EXPECT_EQ(u, 0xDEADBEEFu);
  EXPECT_EQ(i, -5);
  // Exact equality is meant: the float must come back with the same bits.
  EXPECT_EQ(f, 0.1f);
  EXPECT_EQ(s, "name");

  struct Case {
    const char* name;
    Bytes data;
  } refused[] = {
      {"longer than allowed", {5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'}},
      {"a zero byte", {2, 0, 0, 0, 'a', 0}},
      {"a length past the data", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    // The chunk length matches the data in each case, so the refusal comes from the string's own
    // length or contents. The last one claims 4294967295 bytes where a single one follows.
    const Bytes chunk = Concat({Header(1, uint32_t(c.data.size())), c.data});
    host::ChunkReader rr(chunk.data(), chunk.size());
    ASSERT_EQ(rr.OpenChunk(), kIOOk);
    std::string out = "untouched";
    EXPECT_EQ(host::ReadString(&rr, out, 4), kIOError);
    // The output is assigned only after all checks have passed, so a caller keeps its old value on
    // failure.
    EXPECT_EQ(out, "untouched");
  }
}

}  // namespace
