// An interrupt while a picture is rendered into its file: the file's
// temporary is there for the whole render, so the interrupt is held off,
// stops the render before its next row, and then ends the program as it
// would have, the temporary gone and the old file kept.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "host/reference.h"
#include "plugin_host/plugin_loader.h"
#include "plugin_host/texture_setup.h"
#include "render/analytic_objects.h"
#include "render/sheet_writer.h"
#include "support/temp_folder.h"

namespace {

// A sphere that sends the program `signal` at its first ray, and ends it
// with status 5 if the render goes on for two rows of 64 rays after it.
class InterruptingSphere : public render::SphereObject {
 public:
  explicit InterruptingSphere(int signal) : signal_(signal) {}
  void IntersectFour(const render::Ray4& rays, float tMin, float tMax, render::Hit4& hits) const override {
    if (calls_++ == 0) std::raise(signal_);
    if (calls_ > 2 * 64 / 4 + 1) std::exit(5);  // four rays a call
    SphereObject::IntersectFour(rays, tMin, tMax, hits);
  }

 private:
  int signal_;
  mutable int calls_ = 0;
};

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void RenderInterrupted(const std::string& path, int signal) {
  std::string error;
  auto lib = texhost::PluginLibrary::Open(std::string(TRIHUE_BIN_DIR) + "/TRIHUE.DLT", &error);
  if (!lib) std::exit(6);
  host::RefHolder holder(texhost::CreateTrihue());
  render::RenderSettings settings;
  settings.width = 64;
  settings.height = 400;
  render::WorkerPool pool(1);
  render::Renderer renderer(pool, settings);
  render::SheetWriter sheet(renderer, pool, settings.width, settings.height, false);
  const InterruptingSphere sphere(signal);
  const render::OrthographicCamera camera(2.5f, settings.width, settings.height, 2);
  sheet.Write(path, *static_cast<Texmap*>(holder.Get()), {render::SheetView{&sphere, &camera}}, 0);
  std::exit(0);
}

TEST(RenderInterruptDeathTest, AnInterruptStopsTheRenderAndLeavesTheOldFile) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child works in this test's folder
  const TempFolder folder;
  const std::string path = folder.File("picture.png");
  std::ofstream(path) << "old";
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(RenderInterrupted(path, signal), testing::KilledBySignal(signal), "");
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"picture.png"}) << "no temporary file is left behind";
  }
}

}  // namespace
