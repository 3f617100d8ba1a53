// TrihueDlg: the texture's parameter dialog, which the material editor drives.
// It adds the About and Parameters rollup pages, holds the four colour
// swatches of the Parameters page and the coordinate generator's own dialog,
// shows the colours and sub-map names at the editor's time and follows the
// editor's time changes and changes of the texture made elsewhere.
#ifndef TRIHUE_DIALOG_TRIHUE_DLG_H
#define TRIHUE_DIALOG_TRIHUE_DLG_H

#include "host/colorswatch.h"
#include "host/mtledit.h"
#include "texture/trihue.h"

// Dialog procedures of the two pages.
INT_PTR CALLBACK AboutPageProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ParamsPageProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

class TrihueDlg final : public ParamDlg {
 public:
  HWND hAbout;                    // the About page; null after destruction
  HWND hwmedit;                   // the material editor's window
  HWND hPanel;                    // the Parameters page; null after destruction
  ParamDlg* xyzGenDlg;            // the generator's dialog; owned
  IMtlParams* ip;                 // not owned
  TrihueTexmap* theTex;           // not owned; never null
  IColorSwatch* cs[kNumColors];   // swatches 1027..1030; null where the page could not make one
  TimeValue curTime;              // the time at which the dialog shows and edits the colours
  int isActive;                   // 1 while the Parameters page handles a message
  int valid;                      // 1 while the Parameters page shows the texture's current state

  TrihueDlg(HWND hwMtlEdit, IMtlParams* imp, TrihueTexmap* m);

  Class_ID ClassID() override;
  void SetThing(ReferenceTarget* m) override;
  ReferenceTarget* GetThing() override;
  void SetTime(TimeValue t) override;
  void ReloadDialog() override;
  void DeleteThis() override;
  void ActivateDlg(BOOL onOff) override;
  int FindSubTexFromHWND(HWND hwnd) override;
  int FindSubMtlFromHWND(HWND hwnd) override;

  // Brings the texture up to date at curTime, then shows its colours and sub-map names.
  void LoadDialog();
  // Labels the four map buttons with the names of the sub-maps, or "None".
  void UpdateSubTexNames();
  // Handles one message of the Parameters page.
  BOOL ParamsPageHandler(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  ~TrihueDlg();  // through DeleteThis only
  void UpdateTexture(TimeValue t);
  void ChangeColor(WPARAM wParam);
};

#endif
