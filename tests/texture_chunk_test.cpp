/*
 * Pins down the chunks a Trihue map saves and how it loads them again. The tests of success run on
 * real chunk writers and readers and compare whole byte strings with ones assembled by hand. The
 * tests of failure use strict mocks instead, where a call that is missing, extra or out of order
 * fails the test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "host/chunks.h"
#include "support/plugin_environment.h"
#include "texture/trihue.h"

using ::testing::_;
using ::testing::InSequence;
using ::testing::Invoke;
using ::testing::Return;
using ::testing::StrictMock;

namespace {

using Bytes = std::vector<unsigned char>;

class MockISave : public ISave {
 public:
  MOCK_METHOD(void, BeginChunk, (USHORT), (override));
  MOCK_METHOD(void, EndChunk, (), (override));
  MOCK_METHOD(IOResult, Write, (const void*, ULONG, ULONG*), (override));
};

class MockILoad : public ILoad {
 public:
  MOCK_METHOD(IOResult, OpenChunk, (), (override));
  MOCK_METHOD(USHORT, CurChunkID, (), (override));
  MOCK_METHOD(IOResult, CloseChunk, (), (override));
  MOCK_METHOD(IOResult, Read, (void*, ULONG, ULONG*), (override));
};

// Builds a chunk by hand: a 16-bit ID and a 32-bit size, both low byte first, then the contents.
// The size leaves out the six header bytes, so ID 0x7123 with 1, 2, 3 gives 23 71 03 00 00 00 01
// 02 03.
Bytes Chunk(USHORT id, const Bytes& contents) {
  const auto n = uint32_t(contents.size());
  Bytes out = {BYTE(id), BYTE(id >> 8), BYTE(n), BYTE(n >> 8), BYTE(n >> 16), BYTE(n >> 24)};
  out.insert(out.end(), contents.begin(), contents.end());
  return out;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class TrihueChunksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tex = TrihueTexmap::New();
    ASSERT_NE(tex, nullptr);
    // The holder keeps the map for the length of the test; tex is only a plain pointer to it.
    holder.Reset(tex);
  }
  Bytes Saved(TrihueTexmap* t) {
    host::ChunkWriter w;
    EXPECT_EQ(t->Save(&w), kIOOk);
    EXPECT_FALSE(w.Failed()) << w.Error();
    // Depth zero shows that every chunk begun was also ended.
    EXPECT_EQ(w.Depth(), 0u);
    return w.Bytes();
  }
  // What the host's base part writes for a map of this name and G-buffer ID.
  static Bytes BasePart(const char* name, ULONG gbufID) {
    host::RefHolder h(TrihueTexmap::New());
    auto* t = static_cast<TrihueTexmap*>(h.Get());
    t->SetName(name);
    t->gbufID = gbufID;
    host::ChunkWriter w;
    // The qualified name calls the base class's Save directly, without the map's own override and
    // so without the chunks it puts around the base part.
    EXPECT_EQ(t->MtlBase::Save(&w), kIOOk);
    return w.Bytes();
  }

  TrihueTexmap* tex = nullptr;
  host::RefHolder holder;
};

TEST_F(TrihueChunksTest, SavesTheBasePartThenAnEmptyChunk) {
  tex->SetName("Brick");
  tex->gbufID = 7;
  EXPECT_EQ(Saved(tex), Concat({Chunk(0x5000, BasePart("Brick", 7)), Chunk(0x5001, {})}));
}

TEST_F(TrihueChunksTest, ColoursAreNotInItsChunks) {
  host::RefHolder other(TrihueTexmap::New());
  auto* recoloured = static_cast<TrihueTexmap*>(other.Get());
  // Every colour is changed and nothing else, so equal bytes mean that no colour reaches these
  // chunks.
  for (int i = 0; i < kNumColors; ++i) recoloured->SetColor(i, Color(0.5f, 0.25f, 0.125f), 0);
  EXPECT_EQ(Saved(recoloured), Saved(tex)) << "the colours travel in the parameter block";
}

TEST_F(TrihueChunksTest, LoadReadsTheBasePartAndPassesOverEverythingElse) {
  const Bytes base = BasePart("Loaded", 3);
  struct Case {
    const char* name;
    Bytes bytes;
    const char* expectedName;
    ULONG expectedGbuf;
  } cases[] = {
      {"no chunk at all", {}, "", 0},
      {"only 0x5001 and a foreign chunk", Concat({Chunk(0x5001, {}), Chunk(0x7123, {1, 2, 3})}), "", 0},
      {"0x5000 without 0x5001", Chunk(0x5000, base), "Loaded", 3},
      {"both, a foreign chunk between", Concat({Chunk(0x5001, {}), Chunk(0x6000, {9}), Chunk(0x5000, base)}),
       "Loaded", 3},
  };
  // A fresh map for each case, so a name or ID cannot carry over from the one before. Without
  // chunk 0x5000 both keep their initial values, and loading still succeeds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::RefHolder h(TrihueTexmap::New());
    auto* t = static_cast<TrihueTexmap*>(h.Get());
    host::ChunkReader r(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(t->Load(&r), kIOOk);
    EXPECT_FALSE(r.Failed());
    EXPECT_EQ(t->GetName(), c.expectedName);
    EXPECT_EQ(t->gbufID, c.expectedGbuf);
    EXPECT_TRUE(t->ivalid.IsEmpty()) << "loading leaves the cache to the first Update";
  }
}

TEST_F(TrihueChunksTest, FailingBaseLoadClosesItsChunkAndOpensNoOther) {
  // Strict, so that opening another chunk after the failure fails the test.
  StrictMock<MockILoad> in;
  {
    // Orders the expectations set within these braces; the calls themselves come after the block.
    InSequence order;
    EXPECT_CALL(in, OpenChunk()).WillOnce(Return(kIOOk));
    EXPECT_CALL(in, CurChunkID()).WillOnce(Return(USHORT(0x5000)));
    // The base part opens its name chunk and finds a name too long to take.
    EXPECT_CALL(in, OpenChunk()).WillOnce(Return(kIOOk));
    EXPECT_CALL(in, CurChunkID()).WillOnce(Return(USHORT(0x4000)));
    EXPECT_CALL(in, Read(_, 4, _)).WillOnce(Invoke([](void* buf, ULONG, ULONG* n) {
      // Read low byte first, this is a length of 65535.
      const unsigned char tooLong[4] = {0xFF, 0xFF, 0, 0};
      std::memcpy(buf, tooLong, 4);
      *n = 4;
      return kIOOk;
    }));
    EXPECT_CALL(in, CloseChunk()).WillOnce(Return(kIOOk));  // the base part's own chunk
    EXPECT_CALL(in, CloseChunk()).WillOnce(Return(kIOOk));  // chunk 0x5000
  }
  // Both closes succeed, yet the error found in between must be what Load returns.
  EXPECT_EQ(tex->Load(&in), kIOError);
}

TEST_F(TrihueChunksTest, FailingBaseSaveReturnsItsResultAndWritesNothingMore) {
  StrictMock<MockISave> out;
  {
    // Two chunks are begun but only the inner one is ended: after the failed write, no EndChunk
    // for 0x5000 is expected. Loading differs, as it closes both.
    InSequence order;
    EXPECT_CALL(out, BeginChunk(0x5000));
    EXPECT_CALL(out, BeginChunk(_));  // the base part's name chunk
    EXPECT_CALL(out, Write(_, _, _)).WillOnce(Return(kIOError));
    EXPECT_CALL(out, EndChunk());  // which the base part ends itself
  }
  EXPECT_EQ(tex->Save(&out), kIOError);
}

}  // namespace
