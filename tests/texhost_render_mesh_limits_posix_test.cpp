// A mesh too large for the memory left to the process (ulimit -v here) is
// refused before its tree is built, with a clear error.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "render/mesh_objects.h"

namespace {

unsigned long long AddressSpaceInUse() {
  unsigned long long pages = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm) {
    if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * (unsigned long long)sysconf(_SC_PAGESIZE);
}

// Builds a mesh of 639,384 triangles of some area, its tree needing about 41 MB, with
// 20 MB of address space beyond what the process uses once the model is
// made; exits with status 3 after printing the mesh's error.
void BuildUnderLimit() {
  render::TeapotMesh model = render::TessellateTeapot(100);
  rlimit limit{};
  limit.rlim_cur = AddressSpaceInUse() + (20u << 20);
  limit.rlim_max = RLIM_INFINITY;
  setrlimit(RLIMIT_AS, &limit);
  try {
    render::TriangleMesh mesh(std::move(model.vertices), std::move(model.triangles));
  } catch (const render::MeshError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    std::exit(3);
  }
  std::exit(0);
}

TEST(MeshTreeUnderLimits, AMeshBeyondTheMemoryLeftIsRefused) {
  EXPECT_EXIT(BuildUnderLimit(), testing::ExitedWithCode(3),
              "^cannot render 639384 triangles: their tree needs about 41 MB of memory, and there are only 2[01] MB "
              "for it\n$");
}

}  // namespace
