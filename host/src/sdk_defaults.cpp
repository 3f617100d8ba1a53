// The host's default behaviour of the SDK interfaces, and its shared data.
#include "host/classdesc.h"
#include "host/customcontrols.h"
#include "host/io.h"
#include "host/mtledit.h"
#include "host/paramblock.h"
#include "host/shadecontext.h"

#include "color_swatch.h"
#include "entry_states.h"

const TCHAR TEXMAP_CAT_3D[] = "3D Maps";

// Defaults for a class that overrides nothing: it may be created, has no parameters to edit and
// offers no extra interfaces, so the count of 0 agrees with the null from GetExtraInterface.
int ClassDesc::BeginCreate(HostInterface*) { return 0; }
int ClassDesc::EndCreate(HostInterface*) { return 0; }
BOOL ClassDesc::OkToCreate(HostInterface*) { return TRUE; }
BOOL ClassDesc::HasClassParams() { return FALSE; }
void ClassDesc::EditClassParams(HWND) {}
void ClassDesc::ResetClassParams(BOOL) {}
int ClassDesc::NumExtraInterfaces() { return 0; }
void* ClassDesc::GetExtraInterface(int) { return nullptr; }
DWORD ClassDesc::ClassFlags() { return 0; }

// An index can be 0, so -1 is the answer for a window that matches nothing.
int ParamDlg::FindSubTexFromHWND(HWND) { return -1; }
int ParamDlg::FindSubMtlFromHWND(HWND) { return -1; }

ShadeContext::~ShadeContext() = default;
ISave::~ISave() = default;
ILoad::~ILoad() = default;

namespace {

// Stored components of 0 to 1 are shown as 0 to 255: 0.5 converts to 127.5 and back to 0.5.
// Nothing is rounded or clamped, so 2.0 shows as 510.
class Color255Dimension : public ParamDimension {
 public:
  const char* DimensionName() override { return "Color 0-255"; }
  float Convert(float value) override { return value * 255.0f; }
  float UnConvert(float value) override { return value / 255.0f; }
};

class IdentityDimension : public ParamDimension {
 public:
  const char* DimensionName() override { return ""; }
  float Convert(float value) override { return value; }
  float UnConvert(float value) override { return value; }
};

Color255Dimension color255Dimension;
IdentityDimension identityDimension;

int customControlsInitCount = 0;
HINSTANCE customControlsModule = nullptr;

}  // namespace

ParamDimension::~ParamDimension() = default;
// Both pointers refer to objects with static storage, so their users share them and must not
// delete them.
ParamDimension* stdColor255Dim = &color255Dimension;
ParamDimension* defaultDim = &identityDimension;

// Each call registers the classes again, but only the last module is kept; the count is of calls,
// not of distinct modules.
void InitCustomControls(HINSTANCE module) {
  host::RegisterCustomControlClasses();
  ++customControlsInitCount;
  customControlsModule = module;
}

namespace host {
void RegisterCustomControlClasses() {
  RegisterColorSwatchClass();
  RegisterSpinnerClass();
  RegisterCustomEditClass();
}

int CustomControlsInitCount() { return customControlsInitCount; }
HINSTANCE CustomControlsLastModule() { return customControlsModule; }
}  // namespace host
