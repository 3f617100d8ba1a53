// GoogleMock stand-ins for the material editor's side of a parameter dialog.
#ifndef TRIHUE_TESTS_SUPPORT_MOCK_EDITOR_H
#define TRIHUE_TESTS_SUPPORT_MOCK_EDITOR_H

#include <gmock/gmock.h>

#include "host/mtledit.h"
#include "host/rollup_panel.h"

// IMtlParams whose pages are made by a real rollup panel, so that the pages are
// real dialogs, while every call can be observed.
class MockMtlParams : public IMtlParams {
 public:
  explicit MockMtlParams(HWND editorWindow) : panel(editorWindow) {
    ON_CALL(*this, GetTime()).WillByDefault([this] { return panel.GetTime(); });
    ON_CALL(*this, AddRollupPage)
        .WillByDefault([this](HINSTANCE module, LPCSTR dlgTemplate, DLGPROC proc, LPCSTR title, LPARAM param,
                              DWORD flags) { return panel.AddRollupPage(module, dlgTemplate, proc, title, param, flags); });
  }
  MOCK_METHOD(TimeValue, GetTime, (), (override));
  MOCK_METHOD(HWND, AddRollupPage, (HINSTANCE, LPCSTR, DLGPROC, LPCSTR, LPARAM, DWORD), (override));
  MOCK_METHOD(void, RollupMouseMessage, (HWND, UINT, WPARAM, LPARAM), (override));
  MOCK_METHOD(void, MtlChanged, (), (override));

  host::RollupPanel panel;
};

// A sub-dialog (the generator's) whose calls a test pins. The test owns it:
// DeleteThis only records the call.
class MockParamDlg : public ParamDlg {
 public:
  MOCK_METHOD(Class_ID, ClassID, (), (override));
  MOCK_METHOD(void, SetThing, (ReferenceTarget*), (override));
  MOCK_METHOD(ReferenceTarget*, GetThing, (), (override));
  MOCK_METHOD(void, SetTime, (TimeValue), (override));
  MOCK_METHOD(void, ReloadDialog, (), (override));
  MOCK_METHOD(void, DeleteThis, (), (override));
  MOCK_METHOD(void, ActivateDlg, (BOOL), (override));
};

#endif
