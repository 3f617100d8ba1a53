// The material editor's interfaces that a map's parameter dialog uses.
#ifndef TRIHUE_HOST_MTLEDIT_H
#define TRIHUE_HOST_MTLEDIT_H

#include "host/types.h"

class ReferenceTarget;

// A map's parameter dialog, as the material editor drives it.
class HOST_API ParamDlg {
 public:
  virtual Class_ID ClassID() = 0;
  virtual void SetThing(ReferenceTarget* m) = 0;
  virtual ReferenceTarget* GetThing() = 0;
  virtual void SetTime(TimeValue t) = 0;
  virtual void ReloadDialog() = 0;
  virtual void DeleteThis() = 0;
  virtual void ActivateDlg(BOOL onOff) = 0;
  virtual int FindSubTexFromHWND(HWND hwnd);
  virtual int FindSubMtlFromHWND(HWND hwnd);

 protected:
  // Dialogs end through DeleteThis only.
  ~ParamDlg() = default;
};

// What the material editor offers a parameter dialog.
class HOST_API IMtlParams {
 public:
  virtual TimeValue GetTime() = 0;
  // Creates a rollup page from the module's dialog template with the given
  // procedure, title and parameter (the page's WM_INITDIALOG lParam), adds it
  // to the panel after the pages already there and returns its window.
  virtual HWND AddRollupPage(HINSTANCE module, LPCSTR dlgTemplate, DLGPROC dlgProc, LPCSTR title,
                             LPARAM param = 0, DWORD flags = 0) = 0;
  // Lets the rollup panel react to the mouse over a page.
  virtual void RollupMouseMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // Tells the editor that the edited material changed.
  virtual void MtlChanged() = 0;

 protected:
  ~IMtlParams() = default;
};

#endif
