// TrihueClassDesc: the descriptor of the Trihue texture class.
#include "host/plugin.h"
#include "resource.h"
#include "texture/trihue.h"
#include "trihue_plugin.h"

namespace {

// Tells the host what the texture class is and makes its instances: GetTrihueDesc hands out one
// static descriptor without state of its own, whose Create goes through TrihueTexmap::New.
class TrihueClassDesc : public ClassDesc {
 public:
  int IsPublic() override { return 1; }
  // The cast fixes which base's address the void pointer carries, so a caller must convert it back
  // to Animatable; a null from New stays null.
  void* Create(BOOL) override { return static_cast<Animatable*>(TrihueTexmap::New()); }
  int BeginCreate(HostInterface*) override { return 0; }
  int EndCreate(HostInterface*) override { return 0; }
  const TCHAR* ClassName() override { return GetString(IDS_TRIHUE_CLASS_NAME); }
  SClass_ID SuperClassID() override { return kTexmapSuperClass; }
  Class_ID ClassID() override { return kTrihueClassID; }
  const TCHAR* Category() override { return TEXMAP_CAT_3D; }
  BOOL OkToCreate(HostInterface*) override { return 1; }
  BOOL HasClassParams() override { return 0; }
  void EditClassParams(HWND) override {}
  void ResetClassParams(BOOL) override {}
};

TrihueClassDesc trihueDesc;

}  // namespace

ClassDesc* GetTrihueDesc() { return &trihueDesc; }
