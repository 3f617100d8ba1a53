// The class descriptors of the host's standard maps.
#include <cstdio>
#include <new>
#include <string>

#include "host/class_directory.h"
#include "maps/solid_pattern_map.h"

namespace texhost {
namespace {

class StandardMapClassDesc : public ClassDesc {
 public:
  // Stores just the reference and reads the pattern on later calls, so it does not matter which
  // file's globals are initialised first.
  explicit StandardMapClassDesc(const SolidPattern& pattern) : pattern_(pattern) {}
  int IsPublic() override { return 1; }
  // Converted to Animatable* before it becomes void*, as a void* may only be cast back to the type
  // it came from. Null when the allocation fails.
  void* Create(BOOL) override { return static_cast<Animatable*>(new (std::nothrow) SolidPatternMap(pattern_)); }
  const TCHAR* ClassName() override { return pattern_.className; }
  SClass_ID SuperClassID() override { return kTexmapSuperClass; }
  Class_ID ClassID() override { return pattern_.classId; }
  const TCHAR* Category() override { return TEXMAP_CAT_3D; }

 private:
  const SolidPattern& pattern_;
};

StandardMapClassDesc checkerDesc(kCheckerPattern);
StandardMapClassDesc noiseDesc(kNoisePattern);

}  // namespace

void RegisterStandardMaps() {
  static const bool registered = [] {
    for (ClassDesc* desc : {static_cast<ClassDesc*>(&checkerDesc), static_cast<ClassDesc*>(&noiseDesc)}) {
      std::string error;
      // A refused registration is a warning and the loop goes on to the next map; it is not tried
      // again.
      if (!host::ClassDirectory::Instance().Register(desc, "host", &error)) {
        std::fprintf(stderr, "texhost: warning: %s\n", error.c_str());
        std::fflush(stderr);
      }
    }
    return true;
  }();
  (void)registered;
}

}  // namespace texhost
