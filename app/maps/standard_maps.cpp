// The class descriptors of the host's standard maps.
#include <cstdio>
#include <string>

#include "host/class_directory.h"
#include "maps/solid_pattern_map.h"

namespace texhost {
namespace {

// Describes one map class to the host's class directory; being a template, it takes the class and
// its ID from Map. RegisterStandardMaps hands over the address of one instance per map.
template <class Map>
class StandardMapClassDesc : public ClassDesc {
 public:
  explicit StandardMapClassDesc(const char* name) : name_(name) {}
  int IsPublic() override { return 1; }
  void* Create(BOOL loading) override {
    // The pointer leaves as void*, so it is made an Animatable* first, and a caller has to cast it
    // back to just that type. A failed allocation gives null.
    return static_cast<Animatable*>(new (std::nothrow) Map(!loading));
  }
  const TCHAR* ClassName() override { return name_; }
  SClass_ID SuperClassID() override { return kTexmapSuperClass; }
  Class_ID ClassID() override { return Map::kClassID; }
  const TCHAR* Category() override { return TEXMAP_CAT_3D; }

 private:
  const char* name_;
};

StandardMapClassDesc<CheckerMap> checkerDesc("Checker");
StandardMapClassDesc<NoiseMap> noiseDesc("Noise");

}  // namespace

void RegisterStandardMaps() {
  // A function-local static is initialised once, even when several threads call; a descriptor that
  // is refused is reported and not tried again.
  static const bool registered = [] {
    for (ClassDesc* desc : {static_cast<ClassDesc*>(&checkerDesc), static_cast<ClassDesc*>(&noiseDesc)}) {
      std::string error;
      if (!host::ClassDirectory::Instance().Register(desc, "host", &error)) {
        std::fprintf(stderr, "texhost: warning: %s\n", error.c_str());
      }
    }
    return true;
  }();
  (void)registered;
}

}  // namespace texhost
