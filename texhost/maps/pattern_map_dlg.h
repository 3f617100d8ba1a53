// The parameter dialog of the host's standard 3D maps (Checker, Noise): a
// "Parameters" page from libhost's resources with the two colours as swatches
// (which open the colour picker) and the pattern's size as a spinner, then the
// map's own coordinate generator's "Coordinates" page.
//
// As the texture's own pages do, a drag of a swatch or of the spinner is one
// undo step "Param Change" from its press to its release (none when
// cancelled), and a colour picked or a number entered is one of its own; the
// page reloads when the time changes, and at its next paint when the map
// changes from elsewhere.
#ifndef TRIHUE_TEXHOST_MAPS_PATTERN_MAP_DLG_H
#define TRIHUE_TEXHOST_MAPS_PATTERN_MAP_DLG_H

#include "host/colorswatch.h"
#include "host/host_page.h"
#include "host/mtledit.h"
#include "host/spinner.h"
#include "maps/solid_pattern_map.h"

namespace texhost {

class PatternMapDlg final : public ParamDlg, private host::HostPage {
 public:
  PatternMapDlg(SolidPatternMap* map, HWND hwMtlEdit, IMtlParams* ip);

  Class_ID ClassID() override { return map_->ClassID(); }
  // Takes another map of the same kind; anything else is reported and ignored.
  void SetThing(ReferenceTarget* m) override;
  ReferenceTarget* GetThing() override { return map_; }
  void SetTime(TimeValue t) override;
  void ReloadDialog() override { Load(); }
  void DeleteThis() override;
  void ActivateDlg(BOOL onOff) override;

  // The map's block changed: unless the page made the change itself, it
  // reloads at its next paint.
  void MapChanged() { ChangedElsewhere(); }

 private:
  ~PatternMapDlg();
  void Initialise(HWND page) override;
  void Load() override;
  void Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ColorChanged(WPARAM wParam);
  void SizeChanged();

  SolidPatternMap* map_;
  TimeValue curTime_;
  ParamDlg* xyzGenDlg_ = nullptr;
  IColorSwatch* swatches_[2] = {};
  ISpinner* size_ = nullptr;
};

}  // namespace texhost

#endif
