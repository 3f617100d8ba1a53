/*
 * Builds texture scenes in memory, passes them through the encoder and decoder, and compares what
 * comes back by description, by colour and by object identity. The refusal tests skip the
 * encoder's own checks: they fill SceneRecords by hand, turn them into bytes with EncodeRecords,
 * and match the text of the error that DecodeScene throws. Further tests hold depth, object count
 * and cost per sample to their limits at load, at save and when a sub-map is assigned. The last
 * ones damage valid bytes one place at a time, and make a save fail to see that the old file
 * stays. Tests that use the host's own maps register them first, since a load refuses a class that
 * no library offers.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "text/errors.h"
#include "host/chunks.h"
#include "host/class_directory.h"
#include "host/paramblock.h"
#include "maps/solid_pattern_map.h"
#include "plugin_host/point_shade_context.h"
#include "scene/file.h"
#include "scene/graph.h"
#include "scene/printer.h"
#include "scene/sample_cost.h"
#include "support/failing_file_system.h"
#include "support/run_process.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"
#include "plugin_host/map_description.h"
#include "plugin_host/texture_setup.h"

namespace {

using Bytes = std::vector<unsigned char>;
using texhost::Scene;

// With both lists empty the texture has the defaults of TextureOptions. The result is a bare
// pointer, which the callers put into a scene's slot or into another texture's sub-map slot.
Texmap* NewTrihue(std::vector<texhost::ColorOption> colors = {}, std::vector<texhost::AnimateOption> keys = {}) {
  texhost::TextureOptions options;
  options.colors = std::move(colors);
  options.keys = std::move(keys);
  return texhost::BuildTexture(options);
}

// Null when the reference is empty or holds something other than a parameter block, so callers
// check the result before use. The object itself must not be null, since it is dereferenced first.
IParamBlock* BlockOf(ReferenceTarget* object, int ref) { return dynamic_cast<IParamBlock*>(object->GetReference(ref)); }

// Two paths to one answer: the scene loaded back describes itself the same
// way and evaluates to the same colours, bit for bit, at every time.
void ExpectSameScene(const Scene& a, const Scene& b) {
  EXPECT_EQ(texhost::DescribeScene(a), texhost::DescribeScene(b));
  // Fatal, because the loop below indexes b with a's count. It returns from this function only, so
  // a caller's loop goes on to its next case.
  ASSERT_EQ(a.NumSlots(), b.NumSlots());
  for (size_t i = 0; i < a.NumSlots(); ++i) {
    auto* ta = dynamic_cast<Texmap*>(a.SlotObject(i));
    auto* tb = dynamic_cast<Texmap*>(b.SlotObject(i));
    // Either both slots hold a texture or neither does. A slot without one in both scenes has
    // nothing to evaluate and is left to the comparison of descriptions.
    ASSERT_EQ(ta == nullptr, tb == nullptr);
    if (!ta) continue;
    // A loaded scene has objects of its own; with one object in both scenes, the comparisons below
    // would hold whatever the file said.
    EXPECT_NE(ta, tb);
    // Chosen around the keys at -200, 400 and 1200 that SceneCases uses: -400 lies before the
    // first, 0 and 300 between two, 1200 on the last and 6000 after it.
    for (TimeValue t : {-400, 0, 300, 1200, 6000}) {
      // Update narrows the interval it is given, so both start from forever. Equal results then
      // mean that both textures claim to hold still for the same stretch of time.
      Interval va = kForeverInterval, vb = kForeverInterval;
      ta->Update(t, va);
      tb->Update(t, vb);
      EXPECT_EQ(va, vb) << "at " << t;
      texhost::PointShadeContext sc(Box3(Point3(-10, -10, -10), Point3(10, 10, 10)), t);
      // The first point is the middle of the box, the second lies on its faces, the third inside
      // it, and 30 on X is outside the box, which ends at 10.
      for (const Point3& p : {Point3(0, 0, 0), Point3(10, -10, 5), Point3(-3, 7, 9), Point3(30, 0, 0)}) {
        sc.SetPoint(p);
        const AColor ca = ta->EvalColor(sc), cb = tb->EvalColor(sc);
        // Compared with == and no tolerance: values are stored as they are, so even a difference
        // in the last bit means that something was lost on the way.
        EXPECT_TRUE(ca == cb) << "at " << t << ", point " << p.x << "," << p.y << "," << p.z;
      }
    }
  }
}

// Works in memory, with no file involved. Errors from either step pass through to the caller,
// which is why tests wrap the call in ASSERT_NO_THROW where a refusal is the likely failure.
std::unique_ptr<Scene> RoundTrip(const Scene& scene) {
  const Bytes bytes = texhost::EncodeScene(scene);
  return texhost::DecodeScene(bytes.data(), bytes.size());
}

// The builder receives an empty scene and fills it. Keeping a function and not a finished scene
// lets each case be built inside the test that runs it, under that test's trace.
struct SceneCase {
  std::string name;
  std::function<void(Scene&)> build;
};

std::vector<SceneCase> SceneCases() {
  std::vector<SceneCase> cases = {
      {"defaults", [](Scene& s) { s.Add("Map #1", NewTrihue()); }},
      {"colours, a name and a G-buffer ID",
       [](Scene& s) {
         Texmap* tex = NewTrihue({{0, Color(0.25f, 0.5f, 0.75f)}, {3, Color(1, 1, 0)}});
         tex->SetName("Bricks \"old\"");
         tex->gbufID = 12;
         s.Add("Bricks", tex);
       }},
      {"a moved, tiled and turned generator",
       [](Scene& s) {
         Texmap* tex = NewTrihue();
         IParamBlock* gen = BlockOf(tex->GetReference(0), 0);
         // A failure here returns from the lambda alone. It is recorded, the scene stays without a
         // slot, and the test carries on with an empty scene.
         ASSERT_NE(gen, nullptr);
         gen->SetValue(1, 0, Point3(1, 2, 3));
         gen->SetValue(2, 0, Point3(2, 0.5f, 1));
         gen->SetValue(3, 0, Point3(0, 0, 45));
         s.Add("Map #1", tex);
       }},
      {"a shared sub-map, also in a slot of its own",
       [](Scene& s) {
         Texmap* inner = NewTrihue({{1, Color(0, 1, 1)}});
         Texmap* outer = NewTrihue();
         // One object is reached by three paths: two sub-map slots of the outer texture and a slot
         // of the scene. The order of Add puts the outer one first, so the inner one is met as a
         // sub-map before its own slot is.
         outer->SetSubTexmap(1, inner);
         outer->SetSubTexmap(3, inner);
         s.Add("Outer", outer);
         s.Add("Inner", inner);
       }},
  };
  cases.push_back({"the host's checker and noise in two slots", [](Scene& s) {
                     texhost::RegisterStandardMaps();
                     texhost::TextureOptions options;
                     options.maps = {texhost::ParseMapOption("x=checker:color1=1,0,0:size=3"),
                                     texhost::ParseMapOption("z=noise:color2=0,1,0:size=2.5")};
                     s.Add("Map #1", texhost::BuildTexture(options));
                   }});
  // Both cases are made once for each of the four colours, so a mix-up between neighbouring slots
  // or parameters shows in one of them. The lambdas capture colour by value because they run after
  // the loop has ended.
  for (int colour = 0; colour < 4; ++colour) {
    cases.push_back({"colour " + std::to_string(colour) + " animated", [colour](Scene& s) {
                       s.Add("Map #1", NewTrihue({}, {{colour, -200, Color(1, 0.5f, 0)},
                                                      {colour, 400, Color(0, 0, 1)},
                                                      {colour, 1200, Color(0.5f, 0.5f, 0.5f)}}));
                     }});
    cases.push_back({"a Trihue inside a Trihue in slot " + std::to_string(colour), [colour](Scene& s) {
                       Texmap* outer = NewTrihue();
                       outer->SetSubTexmap(colour, NewTrihue({}, {{1, 600, Color(0, 1, 0)}}));
                       s.Add("Map #1", outer);
                     }});
  }
  return cases;
}

class SceneFileTest : public PluginSuite {};

TEST_F(SceneFileTest, SaveThenLoadGivesTheSameScene) {
  for (const SceneCase& c : SceneCases()) {
    SCOPED_TRACE(c.name);
    Scene scene;
    c.build(scene);
    // Declared before the assertion because ASSERT_NO_THROW runs its statement in a block of its
    // own, and a variable declared there would be gone by the next line.
    std::unique_ptr<Scene> loaded;
    ASSERT_NO_THROW(loaded = RoundTrip(scene));
    ExpectSameScene(scene, *loaded);
  }
}

TEST_F(SceneFileTest, ColoursComeBackThroughTheParameterBlock) {
  Scene scene;
  scene.Add("Map #1", NewTrihue({{2, Color(0.5f, 0, 1)}}, {{0, 400, Color(1, 1, 1)}}));
  const std::unique_ptr<Scene> loaded = RoundTrip(scene);
  IParamBlock* block = BlockOf(loaded->SlotObject(0), 1);
  ASSERT_NE(block, nullptr);
  // The same index in the original gives another block, so the values read below come from the
  // loaded copy.
  EXPECT_NE(block, BlockOf(scene.SlotObject(0), 1));
  Color c;
  Interval valid = kForeverInterval;
  block->GetValue(2, 0, c, valid);
  EXPECT_EQ(c, Color(0.5f, 0, 1));
  // One key was asked for, at time 400, and the block holds two: the one at 400 has index 1, so an
  // earlier key stands before it. Both must survive the trip.
  ASSERT_EQ(block->NumKeys(0), 2);
  EXPECT_EQ(block->GetKeyTime(0, 1), 400);
}

TEST_F(SceneFileTest, EachObjectIsWrittenOnce) {
  Scene scene;
  Texmap* inner = NewTrihue();
  Texmap* outer = NewTrihue();
  for (int slot = 0; slot < 4; ++slot) outer->SetSubTexmap(slot, inner);
  scene.Add("Outer", outer);
  scene.Add("Inner again", inner);
  // Two textures, each with a generator, its block and a colour block.
  EXPECT_EQ(texhost::NumberObjects(scene).objects.size(), 8u);
  const std::unique_ptr<Scene> loaded = RoundTrip(scene);
  auto* tex = dynamic_cast<Texmap*>(loaded->SlotObject(0));
  ASSERT_NE(tex, nullptr);
  // Compares pointers, not descriptions. Five equal copies would describe themselves alike, but a
  // later change to one of them would no longer reach the other places.
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(tex->GetSubTexmap(slot), loaded->SlotObject(1));
}

// ---------------------------------------------------------------- Refusals

ObjectRecord Trihue(std::vector<int32_t> refs = {}) { return ObjectRecord{kTexmapSuperClass, kTestTrihueID, "Trihue", {}, refs}; }

// Gives the text of the refusal, or a marker in brackets when the load succeeds, so that a test
// can compare either outcome as a string. Only CommandError is caught; another kind of exception
// leaves the function and fails the test.
std::string LoadError(const Bytes& bytes) {
  try {
    texhost::DecodeScene(bytes.data(), bytes.size());
  } catch (const texhost::CommandError& e) {
    return e.what();
  }
  return "(loaded)";
}

TEST_F(SceneFileTest, BrokenScenesAreRefusedWithTheirPlaceAndClass) {
  SceneRecords newer;
  newer.objects = {Trihue()};
  newer.major = 2;
  newer.minor = 3;
  SceneRecords unknown;
  unknown.objects = {Trihue(), ObjectRecord{kTexmapSuperClass, Class_ID(0x1234, 0x5678), "Marble", {}, {}}};
  unknown.slots = {{"a", 0}, {"b", 1}};
  SceneRecords dangling;
  // References are listed by slot: 0 is the generator, 1 the colour block, and 2 to 5 are sub-maps
  // 0 to 3. A -1 leaves the slot as the object made it. The 7 stands at reference 2 and points
  // past the only object, number 0.
  dangling.objects = {Trihue({-1, -1, 7})};
  SceneRecords cycle;
  // Each step goes through another slot: object 0 reaches 1 by reference 2, object 1 reaches 2 by
  // reference 3, and object 2 returns to 0 by reference 4. A search that follows only one slot
  // would miss the loop.
  cycle.objects = {Trihue({-1, -1, 1}), Trihue({-1, -1, -1, 2}), Trihue({-1, -1, -1, -1, 0})};
  SceneRecords wrongKind;  // a parameter block where a sub-map belongs
  wrongKind.objects = {Trihue({-1, -1, 1}),
                       ObjectRecord{kParamBlockSuperClass, Class_ID(0x5AD1F001, 0x0000B10C), "Parameter Block", {}, {}}};
  SceneRecords wrongLayout;  // an empty parameter block for the colours
  wrongLayout.objects = {Trihue({-1, 1}),
                         ObjectRecord{kParamBlockSuperClass, Class_ID(0x5AD1F001, 0x0000B10C), "Parameter Block", {}, {}}};
  SceneRecords tooManyRefs;
  // Seven entries for the six reference slots. All are -1, so the count alone is the reason for
  // the refusal.
  tooManyRefs.objects = {Trihue({-1, -1, -1, -1, -1, -1, -1})};
  SceneRecords badData;  // a name that claims more than its chunk holds
  badData.objects = {Trihue()};
  // The last four bytes are the length that the name claims. The expected message shows it: a read
  // of 255 bytes is asked for at the point where 0 remain in chunk 0x4000.
  badData.objects[0].data = {0x00, 0x50, 10, 0, 0, 0, 0x00, 0x40, 4, 0, 0, 0, 0xFF, 0, 0, 0};
  SceneRecords slot;
  slot.objects = {Trihue()};
  slot.slots = {{"lost", 3}};

  // The same records also carry a slot that names no object, yet the expected message is about
  // offset 0: the start of the file is judged before its contents.
  Bytes notScene = EncodeRecords(slot);
  notScene[0] = 'X';
  // Cut by 20 bytes in the last case, which is exactly what chunk 0x0020 claims to hold. Its
  // header survives at offset 74 with nothing after it, so the claim is what gets refused.
  const Bytes good = EncodeRecords(SceneRecords{{Trihue()}});

  struct Case {
    const char* name;
    Bytes bytes;
    const char* message;
  } cases[] = {
      {"not a scene file", notScene, "offset 0, outside every chunk: not a scene file"},
      {"a newer major version", EncodeRecords(newer),
       "offset 14, in chunk 0x0001: the scene has format version 2.3; this texhost reads format 1 (up to 1.0)"},
      {"an unknown class", EncodeRecords(unknown),
       "in chunk 0x0010/0x0011: object 1: class 0xC10 0x00001234,0x00005678 (\"Marble\") is offered by no loaded library"},
      {"a dangling index", EncodeRecords(dangling),
       "object 0 (Trihue, class 0xC10 0x43070A1B,0x75D45F3B): object 0 reference 2 names object 7, but the scene has 1 "
       "object(s)"},
      {"a cycle", EncodeRecords(cycle), "the references form a cycle: object 0 -> object 1 -> object 2 -> object 0"},
      {"a reference of the wrong kind", EncodeRecords(wrongKind),
       "object 0 (Trihue, class 0xC10 0x43070A1B,0x75D45F3B) reference 2: object 1 (Parameter Block, class 0x2011 "
       "0x5AD1F001,0x0000B10C) is not taken by the slot"},
      {"a block of another layout", EncodeRecords(wrongLayout),
       "reference 1: object 1 (Parameter Block, class 0x2011 0x5AD1F001,0x0000B10C) does not fit: it has 0 "
       "parameter(s), the slot takes 4"},
      {"more references than slots", EncodeRecords(tooManyRefs),
       "object 0 (Trihue, class 0xC10 0x43070A1B,0x75D45F3B) has 6 reference slot(s), the file gives 7"},
      {"damaged object data", EncodeRecords(badData),
       "offset 80, in chunk 0x0010/0x0011/0x0013/0x5000/0x4000: object 0 (Trihue, class 0xC10 0x43070A1B,0x75D45F3B): "
       "a read of 255 bytes runs past the end of the chunk (0 remain)"},
      {"a slot naming no object", EncodeRecords(slot),
       "in chunk 0x0020/0x0021: slot \"lost\" names object 3, but the scene has 1 object(s)"},
      {"cut short", Bytes(good.begin(), good.end() - 20), "offset 74, outside every chunk: chunk 0x0020 claims 20 bytes, 0 remain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = LoadError(c.bytes);
    // The expected text may stand anywhere in the error. Cases that leave out the offset therefore
    // keep passing when the layout ahead of the fault grows or shrinks.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// The host's own maps hold their parameter blocks to their layout as the
// Trihue does: a block of another layout is refused, and a reference the
// file leaves empty keeps the block the map was made with.
TEST_F(SceneFileTest, TheStandardMapsRefuseABlockOfAnotherLayout) {
  texhost::RegisterStandardMaps();
  const ObjectRecord emptyBlock{kParamBlockSuperClass, Class_ID(0x5AD1F001, 0x0000B10C), "Parameter Block", {}, {}};
  for (const auto& [name, id] : {std::pair{"Checker", texhost::kCheckerPattern.classId},
                                 std::pair{"Noise", texhost::kNoisePattern.classId}}) {
    SCOPED_TRACE(name);
    SceneRecords records;
    // Reference 0 is left empty and keeps what the map made, so the load gets as far as reference
    // 1, where a block with 0 parameters meets a slot that takes 3.
    records.objects = {ObjectRecord{kTexmapSuperClass, id, name, {}, {-1, 1}}, emptyBlock};
    const std::string error = LoadError(EncodeRecords(records));
    EXPECT_NE(error.find("reference 1: object 1 (Parameter Block, class 0x2011 0x5AD1F001,0x0000B10C) does not fit: "
                         "it has 0 parameter(s), the slot takes 3"),
              std::string::npos)
        << error;
  }
}

TEST_F(SceneFileTest, AStandardMapWithoutABlockInTheFileKeepsItsDefaults) {
  texhost::RegisterStandardMaps();
  SceneRecords records;
  // The record has an empty list of references, not a list of -1 entries. Both the generator and
  // the block that the map made for itself must still be there after the load.
  records.objects = {ObjectRecord{kTexmapSuperClass, texhost::kCheckerPattern.classId, "Checker", {}, {}}};
  const Bytes bytes = EncodeRecords(records);
  const std::unique_ptr<Scene> scene = texhost::DecodeScene(bytes.data(), bytes.size());
  auto* map = dynamic_cast<Texmap*>(scene->SlotObject(0));
  ASSERT_NE(map, nullptr);
  IParamBlock* block = BlockOf(map, 1);
  ASSERT_NE(block, nullptr);
  ASSERT_NE(map->GetReference(0), nullptr);
  Interval valid = kForeverInterval;
  map->Update(0, valid);
  // Black and white cubes 10 units wide, as a new Checker has them.
  texhost::PointShadeContext sc(Box3(Point3(-10, -10, -10), Point3(10, 10, 10)), 0);
  sc.SetPoint(Point3(5, 5, 5));
  EXPECT_TRUE(map->EvalColor(sc) == AColor(0, 0, 0, 1));
  // Ten units further along X is the next cube: 5 lies between 0 and 10, 15 between 10 and 20, so
  // the colour changes from black to white. The point is outside the context's box, which does not
  // limit the pattern.
  sc.SetPoint(Point3(15, 5, 5));
  EXPECT_TRUE(map->EvalColor(sc) == AColor(1, 1, 1, 1));
}

// A parameter block's data as the host writes it, for values the host would
// never write.
struct ParamRecord {
  ULONG type = kParamColor;
  std::array<float, 3> value{0, 0, 0};
  // Pairs of time and value in a plain vector, so that a test can write keys out of order or twice
  // at one time; a map sorted by time could hold neither.
  std::vector<std::pair<int32_t, std::array<float, 3>>> keys;
};

// Writes one 0x0110 chunk per parameter, with its type and number in 0x0111, its value in 0x0112
// and its keys in 0x0113. Each EndChunk closes the chunk opened last, so every BeginChunk needs
// its match in reverse order. Nothing is checked on the way: bad types, values and key times go
// out as given.
Bytes BlockData(const std::vector<ParamRecord>& params) {
  host::ChunkWriter w;
  w.BeginChunk(0x0100);
  host::WriteU32(&w, 0);
  w.EndChunk();
  // A value takes 16 bytes: three floats of 4 bytes and one integer. The same form serves the
  // parameter's own value and each key's value, so both must change together.
  auto writeValue = [&](const std::array<float, 3>& v) {
    for (float f : v) host::WriteF32(&w, f);
    host::WriteI32(&w, 0);
  };
  for (size_t i = 0; i < params.size(); ++i) {
    w.BeginChunk(0x0110);
    w.BeginChunk(0x0111);
    host::WriteU32(&w, params[i].type);
    host::WriteU32(&w, 1);  // animatable
    host::WriteU32(&w, ULONG(i));
    w.EndChunk();
    w.BeginChunk(0x0112);
    writeValue(params[i].value);
    w.EndChunk();
    // The key chunk is left out for a parameter without keys. With keys it starts with their
    // count, then gives 20 bytes for each, time and value: two keys make 4 + 40 = 44 bytes.
    if (!params[i].keys.empty()) {
      w.BeginChunk(0x0113);
      host::WriteU32(&w, ULONG(params[i].keys.size()));
      for (const auto& [time, value] : params[i].keys) {
        host::WriteI32(&w, time);
        writeValue(value);
      }
      w.EndChunk();
    }
    w.EndChunk();
  }
  // Not an ASSERT, because those return without a value and cannot be used in a function that
  // returns one. The writer's own error text goes into the report.
  EXPECT_FALSE(w.Failed()) << w.Error();
  return w.Bytes();
}

// A Trihue whose colour block (object 1) holds the given colours.
SceneRecords TrihueWithColours(const std::vector<ParamRecord>& colours) {
  // The colour block's reference names object 1, so the two records must stay in this order. The
  // generator's slot is left empty.
  SceneRecords records;
  records.objects = {Trihue({-1, 1}), ObjectRecord{kParamBlockSuperClass, Class_ID(0x5AD1F001, 0x0000B10C),
                                                   "Parameter Block", BlockData(colours), {}}};
  return records;
}

// Each value that a loader refuses is named with the reason, beside the
// place where it was read.
TEST_F(SceneFileTest, RefusedValuesAreNamedWithTheReason) {
  const float nan = std::nanf("");
  // Four parameters, as many as the colour slot takes. With another number the block would be
  // refused for its layout before a bad value could be the reason.
  const std::vector<ParamRecord> good(4);
  // Puts one bad parameter into a copy of the good list, so each refusal has a single cause and
  // the list stays unchanged for the check at the end.
  auto with = [&](int index, ParamRecord param) {
    std::vector<ParamRecord> colours = good;
    colours[size_t(index)] = param;
    return EncodeRecords(TrihueWithColours(colours));
  };
  SceneRecords longName{{Trihue()}};
  // One byte more than the 1,024 that the expected message gives as the limit.
  longName.objects[0].data = TrihueDataNamed(std::string(1025, 'n'));
  SceneRecords zeroInName{{Trihue()}};
  // The length is passed explicitly: built from the literal alone, the string would stop at the
  // zero byte and hold just the letter a.
  zeroInName.objects[0].data = TrihueDataNamed(std::string("a\0b", 3));
  const struct {
    const char* name;
    Bytes bytes;
    std::string message;
  } cases[] = {
      {"a NaN colour", with(2, ParamRecord{kParamColor, {0, nan, 0}, {}}),
       "in chunk 0x0010/0x0011/0x0013/0x0110/0x0112: object 1 (Parameter Block, class 0x2011 0x5AD1F001,0x0000B10C): "
       "parameter 2: its value holds NaN, not a finite number"},
      {"an infinite key", with(0, ParamRecord{kParamColor, {}, {{0, {1, 1, 1}}, {400, {0, -INFINITY, 0}}}}),
       "/0x0110/0x0113: object 1 (Parameter Block, class 0x2011 0x5AD1F001,0x0000B10C): parameter 0: key 1 holds "
       "an infinity, not a finite number"},
      {"two keys at one time", with(1, ParamRecord{kParamColor, {}, {{0, {}}, {400, {}}, {400, {}}}}),
       "parameter 1: keys 1 and 2 are both at time 400"},
      {"keys out of order", with(3, ParamRecord{kParamColor, {}, {{400, {}}, {-200, {}}}}),
       "parameter 3: key 1 at time -200 comes after key 0 at time 400; keys are in order of time"},
      {"a type that is none", with(3, ParamRecord{9, {}, {}}), "parameter 3: type 9 is not a parameter type"},
      {"a name over 1,024 bytes", EncodeRecords(longName),
       "in chunk 0x0010/0x0011/0x0013/0x5000/0x4000: object 0 (Trihue, class 0xC10 0x43070A1B,0x75D45F3B): the name "
       "is 1025 bytes long, longer than 1024"},
      {"a zero byte in a name", EncodeRecords(zeroInName), "the name holds a zero byte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = LoadError(c.bytes);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // The reason must not come wrapped in a general statement of failure, even when the expected
    // text is also present.
    EXPECT_EQ(error.find("Load failed"), std::string::npos) << error;
  }
  // The unchanged colours load, which shows that the refusals above come from the altered
  // parameter and not from the hand-written block around it.
  EXPECT_EQ(LoadError(EncodeRecords(TrihueWithColours(good))), "(loaded)");
}

// A chain of Trihues, each the X colour's sub-map of the one before.
SceneRecords TrihueChain(int length) {
  SceneRecords chain;
  // The link sits at reference 3, which is sub-map 1. A length of 3 gives the links 1, 2 and -1,
  // the last ending the chain. Each texture makes two levels of its own below it, so 998 links
  // reach 1,000 levels and 999 pass the limit.
  for (int i = 0; i < length; ++i) chain.objects.push_back(Trihue({-1, -1, -1, i + 1 < length ? i + 1 : -1}));
  return chain;
}

// A full tree of Trihues, four sub-maps under each, `levels` deep.
SceneRecords TrihueTree(int levels) {
  SceneRecords tree;
  int32_t count = 0;
  // Adds up the widths 1, 4, 16 and so on: 7 levels give 5,461 textures and 8 give 21,845.
  for (int level = 0, width = 1; level < levels; ++level, width *= 4) count += width;
  for (int32_t i = 0; i < count; ++i) {
    std::vector<int32_t> refs{-1, -1};
    // The tree is stored level by level, so the children of object i are 4i + 1 to 4i + 4: object
    // 0 has 1 to 4, object 1 has 5 to 8. Indices past the end become -1, which makes the last
    // level the leaves.
    for (int32_t c = 4 * i + 1; c <= 4 * i + 4; ++c) refs.push_back(c < count ? c : -1);
    tree.objects.push_back(Trihue(refs));
  }
  return tree;
}

// Trihues each with the next in all four slots: a sample of the first
// evaluates the last 4^(length - 1) times.
SceneRecords SharedInEverySlot(int length) {
  SceneRecords fan;
  // The file stays small while the cost grows fourfold with each level: a length of 3 is three
  // objects, but one sample evaluates 1 + 4 + 16 = 21 textures.
  for (int i = 0; i + 1 < length; ++i) fan.objects.push_back(Trihue({-1, -1, i + 1, i + 1, i + 1, i + 1}));
  fan.objects.push_back(Trihue());
  return fan;
}

// The limits count what a scene holds once loaded, the generator and the two
// parameter blocks that each Trihue makes for itself included, as a save
// writes them: so whatever loads saves, and loads again.
TEST_F(SceneFileTest, WhatLoadsSavesAndLoadsAgain) {
  // Each Trihue counts as four objects once loaded. The tree of 21,845 is below 65,536 in the file
  // and above it with 87,380 loaded, so the count must include what the objects make. That tree
  // would also cost too much per sample, but the count is what the expected message names.
  struct Case {
    const char* name;
    SceneRecords records;
    const char* refusal;  // null: it loads
  } cases[] = {
      {"a chain of 998 Trihues, 1,000 levels with the last one's parts", TrihueChain(998), nullptr},
      {"a chain of 999 Trihues", TrihueChain(999),
       "offset 70, in chunk 0x0010/0x0011/0x0014: object 0 (Trihue, class 0xC10 0x43070A1B,0x75D45F3B): its "
       "references nest deeper than 1000 levels, counting the objects that each one makes for itself"},
      {"a chain of 1,001 Trihues, too deep in the file itself", TrihueChain(1001),
       "object 0 (Trihue, class 0xC10 0x43070A1B,0x75D45F3B): its references nest deeper than 1000 levels"},
      {"a tree of 5,461 Trihues, 21,844 objects", TrihueTree(7), nullptr},
      {"a tree of 21,845 Trihues, 87,380 objects", TrihueTree(8),
       "offset 24, in chunk 0x0010: the scene holds 87380 objects, counting those that its objects make for "
       "themselves, more than 65536"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = EncodeRecords(c.records);
    if (c.refusal) {
      EXPECT_NE(LoadError(bytes).find(c.refusal), std::string::npos) << LoadError(bytes);
      continue;
    }
    std::unique_ptr<Scene> scene;
    ASSERT_NO_THROW(scene = texhost::DecodeScene(bytes.data(), bytes.size()));
    std::unique_ptr<Scene> again;
    // The first load is saved with the objects made along the way now written out. A limit that
    // counted only the file's own records could accept the first load and refuse this one.
    ASSERT_NO_THROW(again = RoundTrip(*scene));
    EXPECT_EQ(texhost::DescribeScene(*scene), texhost::DescribeScene(*again));
  }
}

TEST_F(SceneFileTest, ASampleOfEachTextureCostsAtMostTheBound) {
  SceneRecords second;  // the costly texture in the second slot
  second = SharedInEverySlot(8);
  second.objects.insert(second.objects.begin(), Trihue());
  for (ObjectRecord& o : second.objects) {
    // A texture was put in front, so real indices move up by one. The comparison adds 1 for an
    // index of 0 or more and 0 for -1, which must go on meaning an empty slot.
    for (int32_t& r : o.refs) r += r >= 0;
  }
  second.slots = {{"cheap", 0}, {"costly", 1}};
  struct Case {
    const char* name;
    SceneRecords records;
    const char* refusal;  // null: it loads
  } cases[] = {
      {"seven levels, 5,461 evaluations", SharedInEverySlot(7), nullptr},
      {"eight levels, 21,845 evaluations", SharedInEverySlot(8),
       "in chunk 0x0020/0x0021: slot \"Map #1\": object 0 (Trihue, class 0xC10 0x43070A1B,0x75D45F3B): one sample "
       "costs 21845 evaluations of textures, more than the bound of 16384"},
      {"thirty levels, 4^30 evaluations and more", SharedInEverySlot(30),
       "slot \"Map #1\": object 0 (Trihue, class 0xC10 0x43070A1B,0x75D45F3B): one sample costs 384307168202282325 "
       "evaluations of textures, more than the bound of 16384"},
      {"in the second slot", second,
       "slot \"costly\": object 1 (Trihue, class 0xC10 0x43070A1B,0x75D45F3B): one sample costs 21845 evaluations"},
  };
  // A fan of n levels costs (4^n - 1) / 3: 5,461 for 7 and 21,845 for 8, on either side of 16,384.
  // Thirty levels give a number that needs 64 bits, and visiting every use one by one would not
  // end in reasonable time, so the cost has to be worked out once per object.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = LoadError(EncodeRecords(c.records));
    if (c.refusal) {
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    } else {
      EXPECT_EQ(error, "(loaded)");
    }
  }
}

// Seven levels of Trihues, each with the next in all four slots: 5,461
// evaluations a sample.
Texmap* SharedFan() {
  Texmap* top = NewTrihue();
  Texmap* level = top;
  // Six rounds below the top texture make seven levels from seven objects. Each round hangs one
  // new texture into all four slots and then goes down to it.
  for (int i = 1; i < 7; ++i) {
    Texmap* next = NewTrihue();
    for (int slot = 0; slot < 4; ++slot) level->SetSubTexmap(slot, next);
    level = next;
  }
  return top;
}

TEST_F(SceneFileTest, ASampleCostsEachTextureOnceForEveryUse) {
  texhost::RegisterStandardMaps();
  Texmap* tree = NewTrihue();  // four levels under it, four in each
  std::vector<Texmap*> level{tree};
  for (int depth = 0; depth < 4; ++depth) {
    std::vector<Texmap*> next;
    for (Texmap* tex : level) {
      for (int slot = 0; slot < 4; ++slot) {
        // Three rounds add 4, 16 and 64 Trihues, and the last adds 256 checkers as leaves. With
        // the root that makes 1 + 4 + 16 + 64 + 256 = 341, each checker counting as one
        // evaluation.
        next.push_back(depth < 3 ? NewTrihue() : texhost::BuildMap(texhost::ParseMapOption("x=checker").map));
        tex->SetSubTexmap(slot, next.back());
      }
    }
    level = next;
  }
  Scene scene;
  scene.Add("tree", tree);
  scene.Add("fan", SharedFan());
  scene.Add("none", nullptr);
  // One counter answers for all three, so a result kept from one texture must not leak into the
  // total of the next.
  texhost::SampleCostCounter costs;
  EXPECT_EQ(costs.CostOf(tree), 341u);
  EXPECT_EQ(costs.CostOf(static_cast<Texmap*>(scene.SlotObject(1))), 5461u);
  EXPECT_EQ(costs.CostOf(nullptr), 0u);
  // Asks for the cost with sub-map 2 taken out. One branch holds 1 + 4 + 16 + 64 = 85, which
  // leaves 256.
  EXPECT_EQ(texhost::SampleCostWith(tree, 2, nullptr), 341u - 85u);
}

// A texture at the bound with its origin slot free: three slots with the same
// fan of 5,461, 16,384 a sample.
Texmap* TextureAtTheBound() {
  Texmap* top = NewTrihue();
  Texmap* fan = SharedFan();
  // Adds up to 1 + 3 * 5,461 = 16,384, exactly the bound, which is still allowed. Slot 0 stays
  // free, so that one more map of any cost goes over it.
  for (int slot = 1; slot < 4; ++slot) top->SetSubTexmap(slot, fan);
  return top;
}

TEST_F(SceneFileTest, ATextureOverTheBoundIsNotSaved) {
  Scene scene;
  Texmap* top = NewTrihue();
  // SetSubTexmap accepts the fan without counting, so a scene over the bound can exist in memory
  // and the save has to refuse it. The cost is 1 + 4 * 5,461 = 21,845.
  top->SetSubTexmap(0, SharedFan());
  top->SetSubTexmap(1, top->GetSubTexmap(0));
  top->SetSubTexmap(2, top->GetSubTexmap(0));
  top->SetSubTexmap(3, top->GetSubTexmap(0));
  scene.Add("Map #1", top);
  try {
    texhost::EncodeScene(scene);
    ADD_FAILURE() << "saved";
  } catch (const texhost::CommandError& e) {
    EXPECT_STREQ(e.what(), "cannot save the scene: slot \"Map #1\": object 0 (Trihue, class 0xC10 0x43070A1B,0x75D45F3B): "
                           "one sample costs 21845 evaluations of textures, more than the bound of 16384");
  }
}

TEST_F(SceneFileTest, SubMapsAreRefusedWhereTheyWouldPassTheBound) {
  texhost::RegisterStandardMaps();
  Scene scene;
  scene.Add("Map #1", TextureAtTheBound());
  auto* tex = static_cast<Texmap*>(scene.SlotObject(0));
  EXPECT_EQ(texhost::SampleCostCounter().CostOf(tex), texhost::kMaxSampleCost);
  try {
    texhost::AssignMap(tex, texhost::ParseMapOption("origin=checker"));
    ADD_FAILURE() << "the checker was taken";
  } catch (const texhost::CommandError& e) {
    EXPECT_STREQ(e.what(),
                 "that map in slot origin would make one sample of the texture cost 16385 evaluations, more than "
                 "the bound of 16384");
  }
  // The refusal comes before the slot is touched, so the texture is still the one that was at the
  // bound.
  EXPECT_EQ(tex->GetSubTexmap(0), nullptr);
  // What is replaced counts as gone: the fan of 5,461 gives way to a single texture, so the cost
  // falls to 16,384 - 5,461 + 1 = 10,924. That leaves room for the origin map, whose slot was
  // refused just before.
  EXPECT_NO_THROW(texhost::AssignMap(tex, texhost::ParseMapOption("x=trihue")));
  EXPECT_NO_THROW(texhost::AssignMap(tex, texhost::ParseMapOption("origin=noise")));

  // The command line's --map and the editor's map command.
  const TempFolder folder;
  const std::string path = folder.File("bound.txs");
  // A fresh scene, because the assignments above have already taken the first texture below the
  // bound.
  Scene atBound;
  atBound.Add("Map #1", TextureAtTheBound());
  texhost::SaveScene(atBound, path);
  const ProcessResult eval = RunTexhost({"eval", "--scene", path, "--map", "origin=trihue", "1,2,3"});
  EXPECT_EQ(eval.status, 1);
  EXPECT_EQ(eval.err, "texhost: error: that map in slot origin would make one sample of the texture cost 16385 "
                      "evaluations, more than the bound of 16384\n");
  // The options take effect in the order given: emptying x first frees 5,461 evaluations, and the
  // origin map then fits.
  EXPECT_EQ(RunTexhost({"eval", "--scene", path, "--map", "x=none", "--map", "origin=trihue", "1,2,3"}).status, 0);
  const ProcessResult edit = RunTexhost({"edit", "--scene", path}, "map origin checker\n");
  EXPECT_EQ(edit.status, 1);
  EXPECT_EQ(edit.err, "texhost: error: standard input line 1: that map in slot origin would make one sample of the "
                      "texture cost 16385 evaluations, more than the bound of 16384\n");
  const ProcessResult freed = RunTexhost({"edit", "--scene", path}, "map y none\nmap origin checker\nshow\n");
  EXPECT_EQ(freed.status, 0) << freed.err;
  EXPECT_NE(freed.out.find("swatch \"Origin Color\" 0x00000000 map \"Checker\""), std::string::npos) << freed.out;
}

// A map that counts its living instances, registered for these tests only.
int livingCounted = 0;
constexpr Class_ID kCountedID(0x7E570001, 1);

// The constructor and destructor keep livingCounted in step with the objects that exist, so a leak
// after a failed load shows as a number above 0. Everything else does the least that a Texmap
// must.
class CountedMap : public Texmap {
 public:
  CountedMap() { ++livingCounted; }
  ~CountedMap() override { --livingCounted; }
  Class_ID ClassID() override { return kCountedID; }
  int NumRefs() override { return 1; }
  ReferenceTarget* GetReference(int i) override { return i == 0 ? ref_ : nullptr; }
  void SetReference(int i, ReferenceTarget* t) override {
    // Only index 0 is stored, as a plain pointer; the class neither creates nor deletes what it
    // refers to. One reference is enough to link instances into a chain.
    if (i == 0) ref_ = t;
  }
  RefResult NotifyRefChanged(Interval, ReferenceTarget*, PartID&, RefMessage) override { return kRefSucceed; }
  void Update(TimeValue, Interval&) override {}
  void Reset() override {}
  Interval Validity(TimeValue) override { return kForeverInterval; }
  ParamDlg* CreateParamDlg(HWND, IMtlParams*) override { return nullptr; }
  AColor EvalColor(ShadeContext&) override { return AColor(1, 1, 1); }

 private:
  ReferenceTarget* ref_ = nullptr;
};

class CountedDesc : public ClassDesc {
 public:
  int IsPublic() override { return 0; }
  // The pointer becomes an Animatable before it turns into void*. A void* must be cast back to the
  // type it was made from, so the receiver has to treat it as an Animatable first.
  void* Create(BOOL) override { return static_cast<Animatable*>(new CountedMap); }
  const TCHAR* ClassName() override { return "Counted"; }
  SClass_ID SuperClassID() override { return kTexmapSuperClass; }
  Class_ID ClassID() override { return kCountedID; }
  const TCHAR* Category() override { return ""; }
} countedDesc;

TEST_F(SceneFileTest, NothingMadeSurvivesAFailedLoad) {
  ASSERT_TRUE(host::ClassDirectory::Instance().Register(&countedDesc, "test", nullptr));
  auto counted = [](std::vector<int32_t> refs) {
    return ObjectRecord{kTexmapSuperClass, kCountedID, "Counted", {}, std::move(refs)};
  };
  SceneRecords linked;  // a chain of four, then a Trihue that refuses a Counted as its colour block
  // The bad link is in the last object and the chain before it is sound, so the load fails with
  // Counted maps already made. They refer to one another, and object 4 was to refer to the first
  // of them.
  linked.objects = {counted({1}), counted({2}), counted({3}), counted({-1}), Trihue({-1, 0})};
  linked.slots = {{"chain", 0}, {"tex", 4}};
  SceneRecords unreachable;  // loads, but only the first is in a slot
  // Object 2 refers to object 0, but no slot leads to 1 or 2. Dropping 2 must not take 0 along,
  // since slot "one" still holds it.
  unreachable.objects = {counted({}), counted({}), counted({0})};
  unreachable.slots = {{"one", 0}};
  const std::string error = LoadError(EncodeRecords(linked));
  EXPECT_NE(error.find("does not fit"), std::string::npos) << error;
  // All four maps of the failed load are gone at this point. The next part relies on that, since
  // it counts from 0 again.
  EXPECT_EQ(livingCounted, 0);
  {
    const Bytes bytes = EncodeRecords(unreachable);
    const std::unique_ptr<Scene> scene = texhost::DecodeScene(bytes.data(), bytes.size());
    EXPECT_EQ(livingCounted, 1) << "objects that no slot reaches end with the load";
  }
  // The block above has ended and the scene with it, so the last map must be gone as well.
  // Unregistering follows only now, when no instance of the class is left.
  EXPECT_EQ(livingCounted, 0);
  host::ClassDirectory::Instance().UnregisterLibrary("test");
}

// ---------------------------------------------------------------- Damage

// A loaded scene must be one that saves and loads again to the same scene.
void ExpectErrorOrSoundScene(const Bytes& bytes) {
  std::unique_ptr<Scene> scene;
  try {
    scene = texhost::DecodeScene(bytes.data(), bytes.size());
  } catch (const texhost::CommandError& e) {
    // Searching backwards from position 0 can match only at the very start, so the message has to
    // begin with the offset. An exception of another type is not caught and fails the test.
    EXPECT_EQ(std::string(e.what()).rfind("offset ", 0), 0u) << e.what();
    return;
  }
  std::unique_ptr<Scene> again;
  ASSERT_NO_THROW(again = RoundTrip(*scene));
  EXPECT_EQ(texhost::DescribeScene(*scene), texhost::DescribeScene(*again));
}

// Small enough to be damaged at every byte, yet it holds a name, plain colours, keys before and
// after time 0 and a sub-map, so the damage reaches each of these.
Bytes RichScene() {
  Scene scene;
  Texmap* outer = NewTrihue({{0, Color(0.1f, 0.2f, 0.3f)}}, {{2, 400, Color(1, 1, 1)}});
  outer->SetName("Outer");
  outer->SetSubTexmap(1, NewTrihue({}, {{3, -200, Color(0, 1, 0)}}));
  scene.Add("Map #1", outer);
  return texhost::EncodeScene(scene);
}

TEST_F(SceneFileTest, EveryTruncationLoadsWithAnErrorOrASoundScene) {
  const Bytes full = RichScene();
  // Starts with no bytes at all and stops one short of the full length, so every input really is
  // cut.
  for (size_t length = 0; length < full.size(); ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    ExpectErrorOrSoundScene(Bytes(full.begin(), full.begin() + long(length)));
    // One bad length tends to bring others with it; stopping at the first keeps the report
    // readable.
    if (HasFailure()) break;
  }
}

TEST_F(SceneFileTest, SingleByteCorruptionsLoadWithAnErrorOrASoundScene) {
  const Bytes full = RichScene();
  for (size_t at = 0; at < full.size(); ++at) {
    // Flips the lowest bit, the highest bit or all eight: 0x10 becomes 0x11, 0x90 or 0xEF. Since
    // no mask is 0, the byte differs from the original each time.
    for (unsigned char change : {0x01, 0x80, 0xFF}) {
      Bytes damaged = full;
      damaged[at] ^= change;
      SCOPED_TRACE("byte " + std::to_string(at) + " ^ " + std::to_string(change));
      ExpectErrorOrSoundScene(damaged);
      if (HasFailure()) return;
    }
  }
}

// ---------------------------------------------------------------- Atomic saves

std::string Contents(const std::string& path) {
  // Opened as binary so that the bytes are compared as they are on the disk, with no translation
  // of line ends.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The writer's own tests make each step fail; here the last one fails, after
// the whole new scene is on the disk.
TEST_F(SceneFileTest, AFailedSaveLeavesTheOldFileAsItWas) {
  const TempFolder folder;
  const std::string path = folder.File("scene.txs");
  Scene old;
  old.Add("Old", NewTrihue());
  texhost::SaveScene(old, path);
  const std::string before = Contents(path);
  Scene replacement;
  replacement.Add("New", NewTrihue({{1, Color(0, 0, 0)}}));

  // Handed to a single save, so the loads and the second save below work on the ordinary file
  // system.
  FailingFileSystem fs(FailingFileSystem::Step::kReplace);
  EXPECT_THROW(texhost::SaveScene(replacement, path, fs), files::WriteError);
  EXPECT_EQ(Contents(path), before);
  EXPECT_EQ(texhost::LoadScene(path)->SlotName(0), "Old");
  // The full list of names is compared, so a leftover under whatever name would show.
  EXPECT_EQ(folder.Names(), std::set<std::string>{"scene.txs"}) << "no temporary file is left behind";

  // The same scene at the same path now succeeds: the failed attempt left neither the scene nor
  // the folder in a state that blocks another try.
  texhost::SaveScene(replacement, path);
  EXPECT_NE(Contents(path), before);
  EXPECT_EQ(folder.Names(), std::set<std::string>{"scene.txs"});
  EXPECT_EQ(texhost::LoadScene(path)->SlotName(0), "New");
}

}  // namespace
