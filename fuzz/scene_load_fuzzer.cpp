// Loads arbitrary bytes as a scene, with the real TRIHUE.DLT and the host's
// standard maps registered.
//
// Whatever the bytes, loading either fails with an error or yields a scene
// that can be described, evaluated (the loader bounds what a sample of each
// texture costs), saved and loaded again to the same description. Anything else (a crash, a leak, a sanitizer report, a scene
// that does not survive its own round trip) is a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "text/errors.h"
#include "host/diagnostics.h"
#include "maps/solid_pattern_map.h"
#include "plugin_host/plugin_loader.h"
#include "plugin_host/point_shade_context.h"
#include "scene/file.h"
#include "scene/printer.h"

namespace {

void OpenPluginOnce() {
  // Kept open for the life of the process, as a host keeps its plug-ins.
  static std::unique_ptr<texhost::PluginLibrary> lib = [] {
    std::string error;
    auto opened = texhost::PluginLibrary::Open(texhost::PluginLibrary::DefaultPath(), &error);
    if (!opened) {
      std::fprintf(stderr, "scene_load_fuzzer: %s\n", error.c_str());
      std::abort();
    }
    texhost::RegisterStandardMaps();
    return opened;
  }();
}

void Evaluate(Texmap* tex) {
  for (TimeValue t : {0, 400}) {
    Interval valid = kForeverInterval;
    tex->Update(t, valid);
    texhost::PointShadeContext sc(Box3(Point3(-10, -10, -10), Point3(10, 10, 10)), t);
    for (const Point3& p : {Point3(0, 0, 0), Point3(10, -10, 5)}) {
      sc.SetPoint(p);
      tex->EvalColor(sc);
      tex->EvalMono(sc);
      tex->EvalNormalPerturb(sc);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenPluginOnce();
  host::DiagnosticsCapture quiet;
  std::unique_ptr<texhost::Scene> scene;
  try {
    scene = texhost::DecodeScene(data, size);
  } catch (const texhost::CommandError&) {
    return 0;
  }
  const std::string description = texhost::DescribeScene(*scene);
  try {
    const std::vector<unsigned char> saved = texhost::EncodeScene(*scene);
    const std::string reloaded = texhost::DescribeScene(*texhost::DecodeScene(saved.data(), saved.size()));
    if (reloaded != description) {
      std::fprintf(stderr, "the scene changed in its round trip:\n%s\n---\n%s", description.c_str(), reloaded.c_str());
      std::abort();
    }
  } catch (const texhost::CommandError& e) {
    std::fprintf(stderr, "a loaded scene did not survive its round trip: %s\n", e.what());
    std::abort();
  }
  for (size_t i = 0; i < scene->NumSlots(); ++i) {
    if (auto* tex = dynamic_cast<Texmap*>(scene->SlotObject(i))) Evaluate(tex);
  }
  return 0;
}
