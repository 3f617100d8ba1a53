// The material editor's sample slot against the renderer: each picture is the
// renderer's view of the texture as it was when the picture was asked for, at
// that time and on that object, over the checkerboard; the newest request's
// picture is the one that stays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

#include "text/errors.h"
#include "plugin_host/map_description.h"
#include "maps/solid_pattern_map.h"
#include "material_editor/sample_slot.h"
#include "support/mock_host.h"
#include "support/model_files.h"
#include "support/model_probe.h"
#include "support/render_gate.h"
#include "support/sample_reference.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"
#include "plugin_host/texture_setup.h"

namespace {

using texhost::SampleSlot;

class SampleSlotTest : public PluginSuite {
 protected:
  void SetUp() override {
    PluginSuite::SetUp();
    texhost::RegisterStandardMaps();
    texhost::SampleSlotOptions options;
    options.threads = 3;
    options.renderStarting = [this] { gate_.Pass(); };
    slot_ = std::make_unique<SampleSlot>([this] { Ready(); }, std::move(options));
  }
  void TearDown() override {
    gate_.Open();
    slot_.reset();
  }

  void Ready() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++ready_;
    readyChanged_.notify_all();
  }

  // Collects pictures until the one of `generation` is shown. The time limit
  // only turns a hang into a failure.
  bool WaitForShown(unsigned long generation) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
      const int seen = ready_;
      lock.unlock();
      slot_->Collect();
      if (slot_->ShownGeneration() >= generation) return true;
      lock.lock();
      if (!readyChanged_.wait_for(lock, std::chrono::seconds(60), [&] { return ready_ != seen; })) return false;
    }
  }

  RenderGate gate_;
  std::unique_ptr<SampleSlot> slot_;
  std::mutex mutex_;
  std::condition_variable readyChanged_;
  int ready_ = 0;
};

TEST_F(SampleSlotTest, TheCheckerboardShowsUntilTheFirstPicture) {
  const render::Rgba8Image& picture = slot_->Picture();
  ASSERT_EQ(picture.width, 256);
  ASSERT_EQ(picture.height, 256);
  EXPECT_TRUE(slot_->Settled());
  EXPECT_EQ(slot_->ObjectName(), "sphere");
  // Light squares 16 pixels wide from the top-left corner, dark between.
  EXPECT_THAT(std::vector<uint8_t>(picture.At(0, 0), picture.At(0, 0) + 4), testing::ElementsAre(204, 204, 204, 255));
  EXPECT_THAT(std::vector<uint8_t>(picture.At(16, 0), picture.At(16, 0) + 4), testing::ElementsAre(140, 140, 140, 255));
  EXPECT_THAT(std::vector<uint8_t>(picture.At(31, 16), picture.At(31, 16) + 4), testing::ElementsAre(204, 204, 204, 255));
}

struct SlotCase {
  const char* name;
  const char* object;
  TimeValue time;
  std::vector<std::string> maps;
  bool animated;
};

// Each case's texture is made twice: one for the slot, which is changed the
// moment its picture has been asked for, and a twin for the reference.
TEST_F(SampleSlotTest, APictureIsTheRenderersViewOfTheTextureAsItWasAskedFor) {
  const SlotCase cases[] = {
      {"the default texture on the sphere", "sphere", 0, {}, false},
      {"an animated colour on the box, between its keys", "box", 300, {}, true},
      {"sub-maps on the teapot", "teapot", 0, {"x=checker:size=0.5", "origin=noise:color2=0,0,1"}, false},
      {"the torus", "torus", 0, {"z=trihue:origin=1,1,0"}, false},
      {"the cylinder", "cylinder", 0, {}, false},
  };
  unsigned long generation = 0;
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto make = [&] {
      texhost::TextureOptions options;
      for (const std::string& map : c.maps) options.maps.push_back(texhost::ParseMapOption(map));
      if (c.animated) options.keys.push_back(texhost::ParseAnimateOption("x=600:0,0,1"));
      return texhost::BuildTexture(options);
    };
    host::RefHolder edited(make()), twin(make());
    Texmap& tex = *static_cast<Texmap*>(edited.Get());
    ASSERT_TRUE(slot_->SetObject(c.object));
    slot_->Render(tex, c.time);
    EXPECT_EQ(slot_->RequestedGeneration(), ++generation);
    texhost::SetTrihueColor(&tex, {1, Color(0, 0, 0)}, c.time);
    tex.SetSubTexmap(0, nullptr);
    ASSERT_TRUE(WaitForShown(generation));
    EXPECT_TRUE(slot_->Settled());
    EXPECT_EQ(DifferingBytes(slot_->Picture(), SampleReference(*static_cast<Texmap*>(twin.Get()), c.object, c.time)), 0u);
  }
}

// Red grows along +X, blue along +Z: the camera, in front (-Y) and turned
// towards +X, shows the +X side on the right and more of -X on the left.
TEST_F(SampleSlotTest, TheDefaultSphereIsRedderOnItsPlusXSideOverTheCheckerboard) {
  host::RefHolder tex(texhost::CreateTrihue());
  slot_->Render(*static_cast<Texmap*>(tex.Get()), 0);
  ASSERT_TRUE(WaitForShown(1));
  const render::Rgba8Image& picture = slot_->Picture();
  const uint8_t* right = picture.At(200, 128);
  const uint8_t* left = picture.At(48, 128);
  EXPECT_GT(right[0], right[2] + 20);
  EXPECT_GT(left[2], left[0] + 20);
  const uint8_t* corner = picture.At(0, 0);
  EXPECT_EQ(corner[0], 204) << "the object leaves the corners uncovered";
}

TEST_F(SampleSlotTest, ABurstOfRequestsEndsWithTheNewestPictureAndRendersNoneTwice) {
  host::RefHolder edited(texhost::CreateTrihue()), twin(texhost::CreateTrihue());
  Texmap& tex = *static_cast<Texmap*>(edited.Get());
  constexpr int kRequests = 20;
  for (int i = 1; i <= kRequests; ++i) {
    texhost::SetTrihueColor(&tex, {1, Color(float(i) / kRequests, 0, 0.5f)}, 0);
    slot_->Render(tex, 0);
  }
  ASSERT_TRUE(WaitForShown(kRequests));
  texhost::SetTrihueColor(static_cast<Texmap*>(twin.Get()), {1, Color(1, 0, 0.5f)}, 0);
  EXPECT_EQ(DifferingBytes(slot_->Picture(), SampleReference(*static_cast<Texmap*>(twin.Get()), "sphere", 0)), 0u);
  EXPECT_FALSE(slot_->Collect()) << "nothing newer is to come";
  EXPECT_EQ(slot_->RenderCount() + slot_->DroppedCount(), kRequests);
  EXPECT_GE(slot_->RenderCount(), 1);
}

TEST_F(SampleSlotTest, AnUnknownObjectChangesNothing) {
  EXPECT_FALSE(slot_->SetObject("dodecahedron"));
  EXPECT_EQ(slot_->ObjectName(), "sphere");
  EXPECT_TRUE(slot_->SetObject("teapot"));
  EXPECT_EQ(slot_->ObjectName(), "teapot");
}

// A wedge away from the origin, in a file: its box, not the origin, is what the
// camera looks at and the texture sees.
std::unique_ptr<models::ModelMesh> Wedge(const TempFolder& folder, float length) {
  const std::string x = std::to_string(length);
  WriteBytes(folder.File("wedge.obj"), "v 3 0 0\nv " + x + " 0 0\nv 3 2 0\nv 3 0 1\nf 1 2 4\nf 1 3 2\nf 1 4 3\nf 2 3 4\n");
  std::string error;
  auto model = TryLoadModel(folder.File("wedge.obj"), error);
  EXPECT_TRUE(model) << error;
  return model;
}

TEST_F(SampleSlotTest, AModelIsShownWithItsOwnBoxAndCamera) {
  TempFolder folder;
  host::RefHolder tex(texhost::CreateTrihue());
  slot_->SetModel(Wedge(folder, 6), "wedge.obj");
  EXPECT_EQ(slot_->ObjectName(), "wedge.obj");
  slot_->Render(*static_cast<Texmap*>(tex.Get()), 0);
  ASSERT_TRUE(WaitForShown(1));
  EXPECT_EQ(DifferingBytes(slot_->Picture(), SampleReference(*static_cast<Texmap*>(tex.Get()), *Wedge(folder, 6), 0)), 0u);
  EXPECT_TRUE(slot_->SetObject("box"));
  EXPECT_TRUE(slot_->SetObject("wedge.obj")) << "the model stays to be chosen again";
  EXPECT_FALSE(slot_->SetObject("other.obj"));
  EXPECT_EQ(slot_->ObjectName(), "wedge.obj");
}

// The render of the first model waits at the gate while a second takes its
// place: the first stays until that render is done with it.
TEST_F(SampleSlotTest, AModelReplacedWhileARenderUsesItStaysUntilTheRenderEnds) {
  TempFolder folder;
  host::RefHolder tex(texhost::CreateTrihue());
  slot_->SetModel(Wedge(folder, 6), "first.obj");
  gate_.Close();
  slot_->Render(*static_cast<Texmap*>(tex.Get()), 0);
  ASSERT_TRUE(gate_.WaitForARender());
  slot_->SetModel(Wedge(folder, 4), "second.obj");
  gate_.Open();
  ASSERT_TRUE(WaitForShown(1));
  EXPECT_EQ(DifferingBytes(slot_->Picture(), SampleReference(*static_cast<Texmap*>(tex.Get()), *Wedge(folder, 6), 0)), 0u);
  slot_->Render(*static_cast<Texmap*>(tex.Get()), 0);
  ASSERT_TRUE(WaitForShown(2));
  EXPECT_EQ(DifferingBytes(slot_->Picture(), SampleReference(*static_cast<Texmap*>(tex.Get()), *Wedge(folder, 4), 0)), 0u);
}

// A sub-map of a class that cannot be copied.
class UncopyableMap : public SolidTexmap {
 public:
  UncopyableMap() : SolidTexmap(AColor(1, 1, 1)) {}
  void GetClassName(TSTR& s) override { s = "Uncopyable"; }
  ReferenceTarget* Clone(RemapDir&) override { return nullptr; }
};

TEST_F(SampleSlotTest, ATextureThatCannotBeCopiedIsAnErrorNamingTheClassAndAsksForNothing) {
  host::RefHolder tex(texhost::CreateTrihue());
  static_cast<Texmap*>(tex.Get())->SetSubTexmap(1, new UncopyableMap);
  try {
    slot_->Render(*static_cast<Texmap*>(tex.Get()), 0);
    ADD_FAILURE() << "no error";
  } catch (const texhost::CommandError& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("Uncopyable"));
  }
  EXPECT_EQ(slot_->RequestedGeneration(), 0u);
  EXPECT_TRUE(slot_->Settled());
}

}  // namespace
