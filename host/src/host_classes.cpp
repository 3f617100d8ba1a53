// Class descriptors of the host's own classes, registered in the class
// directory when libhost loads, so that scene files can name them like any
// plug-in class.
#include <new>

#include "host/class_directory.h"
#include "host/diagnostics.h"
#include "param_block.h"
#include "std_xyzgen.h"

namespace host {
namespace {

// An empty block: Load gives it its parameters.
class ParamBlockClassDesc : public ClassDesc {
 public:
  int IsPublic() override { return 0; }
  void* Create(BOOL) override {
    return static_cast<Animatable*>(new (std::nothrow) ParamBlock({}, 0));
  }
  const TCHAR* ClassName() override { return "Parameter Block"; }
  SClass_ID SuperClassID() override { return kParamBlockSuperClass; }
  Class_ID ClassID() override { return kParamBlockClassID; }
  const TCHAR* Category() override { return ""; }
};

// A generator with its default block whatever the loading flag says: a
// loaded block replaces it, and one of another layout can be refused.
class StdXYZGenClassDesc : public ClassDesc {
 public:
  int IsPublic() override { return 0; }
  void* Create(BOOL) override { return static_cast<Animatable*>(GetNewDefaultXYZGen()); }
  const TCHAR* ClassName() override { return "XYZ Coordinates"; }
  SClass_ID SuperClassID() override { return kXYZGenSuperClass; }
  Class_ID ClassID() override { return kStdXYZGenClassID; }
  const TCHAR* Category() override { return ""; }
};

ParamBlockClassDesc paramBlockDesc;
StdXYZGenClassDesc stdXYZGenDesc;

struct HostClassRegistration {
  HostClassRegistration() {
    for (ClassDesc* desc : {static_cast<ClassDesc*>(&paramBlockDesc), static_cast<ClassDesc*>(&stdXYZGenDesc)}) {
      std::string error;
      if (!ClassDirectory::Instance().Register(desc, "host", &error)) {
        Diagnostics::Report(DiagnosticKind::kMisuse, error);
      }
    }
  }
} registration;

}  // namespace
}  // namespace host
