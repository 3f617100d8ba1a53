/*
 * Checks that a parameter block saved to chunks loads back equal, that damaged bytes are refused
 * without changing the target, and that keys at the far ends of time still interpolate. A block
 * made from kDesc is edited, turned into bytes by Saved and read by LoadInto, in the round trip
 * into an empty block from the class descriptor. Equality is judged through the block's interface,
 * by values, validity intervals and key times, and not by comparing bytes. Whether an edit makes a
 * key depends on the host's animate mode, which the tests switch on around such edits and off
 * again afterwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/chunks.h"
#include "host/class_directory.h"
#include "host/paramblock.h"
#include "host/printers.h"

namespace {

// One parameter of each type that ExpectSameBlock compares. The int is the one that is not
// animatable, so both kinds are saved.
const ParamBlockDescID kDesc[] = {
    {kParamColor, nullptr, TRUE, 0},
    {kParamFloat, nullptr, TRUE, 11},
    {kParamInt, nullptr, FALSE, 22},
    {kParamPoint3, nullptr, TRUE, 33},
};

struct BlockCase {
  const char* name;
  std::function<void(IParamBlock*)> setUp;
};

// With animate mode on, SetValue makes a key at t instead of setting a constant. The mode outlasts
// the call, so it is switched off again for the edits that follow.
void Key(IParamBlock* b, int i, TimeValue t, const Color& c) {
  host::SetAnimateMode(true);
  b->SetValue(i, t, c);
  host::SetAnimateMode(false);
}

std::vector<unsigned char> Saved(IParamBlock* block) {
  host::ChunkWriter w;
  // Save writes into a chunk that the caller has opened, and LoadInto opens the same outer chunk
  // before it calls Load.
  w.BeginChunk(0x0013);
  EXPECT_EQ(block->Save(&w), kIOOk);
  w.EndChunk();
  EXPECT_FALSE(w.Failed()) << w.Error();
  return w.Bytes();
}

// A block made by its class descriptor, as the scene loader makes one.
IParamBlock* MadeByDescriptor() {
  const host::ClassEntry* entry =
      host::ClassDirectory::Instance().Find(kParamBlockSuperClass, Class_ID(0x5AD1F001, 0x0000B10C));
  EXPECT_NE(entry, nullptr) << "libhost registers its parameter block class";
  // The dynamic cast gives null if the class makes something other than a parameter block, and the
  // callers check for it.
  return entry ? dynamic_cast<IParamBlock*>(static_cast<Animatable*>(entry->desc->Create(TRUE))) : nullptr;
}

IOResult LoadInto(IParamBlock* block, const std::vector<unsigned char>& bytes) {
  host::ChunkReader r(bytes.data(), bytes.size());
  if (r.OpenChunk() != kIOOk) return kIOError;
  return block->Load(&r);
}

template <class T>
void ExpectSameValue(IParamBlock* a, IParamBlock* b, int i, TimeValue t) {
  T va{}, vb{};
  // GetValue narrows the interval it is given, so both start at forever. Comparing the results
  // also compares how long each value holds.
  Interval ia = kForeverInterval, ib = kForeverInterval;
  EXPECT_TRUE(a->GetValue(i, t, va, ia));
  EXPECT_TRUE(b->GetValue(i, t, vb, ib));
  EXPECT_EQ(va, vb);
  EXPECT_EQ(ia, ib);
}

void ExpectSameBlock(IParamBlock* a, IParamBlock* b) {
  // The counts and types are asserted, not just expected, because the calls after them use them to
  // index parameters and to choose the value type.
  ASSERT_EQ(a->NumParams(), b->NumParams());
  EXPECT_EQ(a->GetVersion(), b->GetVersion());
  for (int i = 0; i < a->NumParams(); ++i) {
    SCOPED_TRACE("parameter " + std::to_string(i));
    ASSERT_EQ(a->GetParameterType(i), b->GetParameterType(i));
    EXPECT_EQ(a->IsAnimatable(i), b->IsAnimatable(i));
    ASSERT_EQ(a->NumKeys(i), b->NumKeys(i));
    for (int k = 0; k < a->NumKeys(i); ++k) EXPECT_EQ(a->GetKeyTime(i, k), b->GetKeyTime(i, k));
    // For the keys case these times fall before the first colour key at -200, between keys, on the
    // key at 400 and after the last one.
    for (TimeValue t : {-1000, 0, 150, 400, 10000}) {
      SCOPED_TRACE("at " + std::to_string(t));
      switch (a->GetParameterType(i)) {
        case kParamColor: ExpectSameValue<Color>(a, b, i, t); break;
        case kParamFloat: ExpectSameValue<float>(a, b, i, t); break;
        case kParamInt: ExpectSameValue<int>(a, b, i, t); break;
        case kParamPoint3: ExpectSameValue<Point3>(a, b, i, t); break;
      }
    }
  }
}

TEST(ParamBlockChunks, SaveThenLoadGivesTheSameBlock) {
  const BlockCase cases[] = {
      {"defaults", [](IParamBlock*) {}},
      {"constants of each type",
       [](IParamBlock* b) {
         b->SetValue(0, 0, Color(0.25f, 0.5f, 1));
         b->SetValue(1, 0, -3.5f);
         b->SetValue(2, 0, 42);
         b->SetValue(3, 0, Point3(1, -2, 3));
       }},
      {"keys",
       [](IParamBlock* b) {
         // The later key is set first, so the block has to sort its keys before they are saved.
         Key(b, 0, 400, Color(1, 1, 1));
         Key(b, 0, -200, Color(0, 0.5f, 0));
         host::SetAnimateMode(true);
         b->SetValue(3, 1200, Point3(7, 8, 9));
         b->SetValue(1, kTimeNegInfinity + 1, 2.0f);
         b->SetValue(1, kTimePosInfinity, 4.0f);
         host::SetAnimateMode(false);
       }},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    host::RefHolder original(CreateParameterBlock(kDesc, 4, 9));
    auto* block = static_cast<IParamBlock*>(original.Get());
    c.setUp(block);
    // This block is made without kDesc, so its parameters, types and version 9 must all come from
    // the bytes.
    host::RefHolder loaded(MadeByDescriptor());
    auto* copy = static_cast<IParamBlock*>(loaded.Get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(LoadInto(copy, Saved(block)), kIOOk);
    ExpectSameBlock(block, copy);
  }
}

// Rewrites the first occurrence of `from` in the saved bytes.
std::vector<unsigned char> Patched(std::vector<unsigned char> bytes, std::vector<unsigned char> from,
                                   std::vector<unsigned char> to) {
  // The bytes of to are laid over the start of the match. It may be shorter than from, whose
  // remaining bytes then only help to find the place: the key count case matches eight bytes and
  // replaces four.
  auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  EXPECT_NE(it, bytes.end());
  if (it != bytes.end()) std::copy(to.begin(), to.end(), it);
  return bytes;
}

TEST(ParamBlockChunks, DamagedBlocksAreRefusedAndLeaveTheBlockAsItWas) {
  host::RefHolder original(CreateParameterBlock(kDesc, 4, 9));
  auto* block = static_cast<IParamBlock*>(original.Get());
  Key(block, 0, 400, Color(1, 1, 1));
  Key(block, 0, 800, Color(0, 1, 1));
  const std::vector<unsigned char> good = Saved(block);
  // The keys chunk of parameter 0: 0x0113, its length, the count 2, then the keys at 0, 400 and 800.
  const std::vector<unsigned char> keyAt400 = {0x90, 0x01, 0, 0};
  // Little-endian floats: this is 0x7FC00000, a quiet NaN, and the next is 0x3F800000, which is
  // 1.0f.
  const std::vector<unsigned char> nan = {0, 0, 0xC0, 0x7F};
  const std::vector<unsigned char> one = {0, 0, 0x80, 0x3F};
  // In the first case the time 400 (0x190) becomes 800 (0x320), giving keys at 0, 800 and 800, so
  // equal times count as out of order too. The cases that start with 0x11, 0x01 change the
  // descriptor chunk 0x0111: its length 12 covers type, animatable flag and id, four bytes each.
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  } cases[] = {
      {"keys out of order", Patched(good, keyAt400, {0x20, 0x03, 0, 0})},
      {"a value that is not a number", Patched(good, one, nan)},
      {"an unknown type", Patched(good, {0x11, 0x01, 0x0C, 0, 0, 0, 2}, {0x11, 0x01, 0x0C, 0, 0, 0, 9})},
      {"keys of a parameter that is not animatable", Patched(good, {0x11, 0x01, 0x0C, 0, 0, 0, 2, 0, 0, 0, 1},
                                                             {0x11, 0x01, 0x0C, 0, 0, 0, 2, 0, 0, 0, 0})},
      {"a key count larger than the keys", Patched(good, {0x03, 0, 0, 0, 0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"cut short", std::vector<unsigned char>(good.begin(), good.end() - 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Differs from the saved block in both count and version, 2 and 5 against 4 and 9, so a load
    // that changed the target before failing would show.
    host::RefHolder target(CreateParameterBlock(kDesc, 2, 5));
    auto* copy = static_cast<IParamBlock*>(target.Get());
    EXPECT_NE(LoadInto(copy, c.bytes), kIOOk);
    EXPECT_EQ(copy->NumParams(), 2);
    EXPECT_EQ(copy->GetVersion(), 5u);
  }
}

TEST(ParamBlockChunks, KeysAlmostTheWholeTimeRangeApartInterpolate) {
  // Written by hand: the host itself always keeps a key at 0 between them.
  host::ChunkWriter w;
  w.BeginChunk(0x0013);
  w.BeginChunk(0x0110);
  w.BeginChunk(0x0111);
  // The descriptor holds the type, then 1 for animatable, then the id.
  host::WriteU32(&w, ULONG(kParamFloat));
  host::WriteU32(&w, 1);
  host::WriteU32(&w, 0);
  w.EndChunk();
  w.BeginChunk(0x0113);
  host::WriteU32(&w, 2);
  for (const auto& [time, value] : {std::pair{kTimeNegInfinity + 1, -1.0f}, std::pair{kTimePosInfinity, 1.0f}}) {
    host::WriteI32(&w, time);
    // A key takes three floats whatever the parameter's type; a float parameter uses the first.
    for (float f : {value, 0.0f, 0.0f}) host::WriteF32(&w, f);
    host::WriteI32(&w, 0);
  }
  // Closes from the inside out: the keys, the parameter, then the block.
  w.EndChunk();
  w.EndChunk();
  w.EndChunk();
  host::RefHolder holder(MadeByDescriptor());
  auto* block = static_cast<IParamBlock*>(holder.Get());
  ASSERT_EQ(LoadInto(block, w.Bytes()), kIOOk);
  // Starts away from the expected 0, so the result has to come from the block.
  float v = 1;
  Interval valid = kForeverInterval;
  ASSERT_TRUE(block->GetValue(0, 0, v, valid));
  // Time 0 lies almost exactly midway, so -1 and 1 average to about 0. The keys are further apart
  // than a TimeValue can hold, so a difference taken in that type would overflow and spoil the
  // fraction.
  EXPECT_NEAR(v, 0.0f, 1e-6f);
  // Between two keys of different value the result holds for that one instant.
  EXPECT_EQ(valid, Interval(0, 0));
}

}  // namespace
