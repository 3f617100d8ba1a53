// A Trihue texture open in a parameter dialog on a real rollup panel, for the
// editor's white-box tests.
#ifndef TRIHUE_TESTS_SUPPORT_DIALOG_FIXTURE_H
#define TRIHUE_TESTS_SUPPORT_DIALOG_FIXTURE_H

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/message_loop.h"

#include <memory>
#include <string>

#include "dialog/trihue_dlg.h"
#include "host/colorswatch_control.h"
#include "host/hold.h"
#include "host/paramblock.h"
#include "host/reference.h"
#include "resource.h"
#include "support/mock_editor.h"
#include "support/plugin_environment.h"

class EditorTest : public testing::Test {
 protected:
  void SetUp() override {
    // Large enough to hold every page, so that nothing of them is clipped away.
    editor = CreateWindowExA(0, "Static", "material editor", WS_POPUP | WS_VISIBLE, 0, 0, 400, 600, nullptr, nullptr,
                             nullptr, nullptr);
    ip = std::make_unique<testing::NiceMock<MockMtlParams>>(editor);
    tex = TrihueTexmap::New();
    ASSERT_NE(tex, nullptr);
    holder.Reset(tex);
    dlg = static_cast<TrihueDlg*>(tex->CreateParamDlg(editor, ip.get()));
    ASSERT_NE(dlg, nullptr);
  }
  void TearDown() override {
    if (dlg) dlg->DeleteThis();
    holder.Reset();
    ip.reset();
    DestroyWindow(editor);
    RunUntilIdle();
    theHold.Clear();
    host::SetAnimateMode(false);
  }

  // The message loop until nothing is left to do; the number of messages handled.
  static int RunUntilIdle() { return DispatchUntilIdle(); }
  HWND Swatch(int i) const { return GetDlgItem(dlg->hPanel, IDC_COLOR_SWATCH_0 + i); }
  COLORREF Shown(int i) const { return host::DescribeSwatch(Swatch(i))->color; }
  std::string Label(int i) const {
    char text[128];
    GetDlgItemTextA(dlg->hPanel, IDC_MAP_BUTTON_0 + i, text, sizeof text);
    return text;
  }
  // The next message posted to the editor or to a window in it: what the
  // code posts, without the paints the system may ask of those windows.
  bool TakePostedToEditor(MSG& msg) const { return PeekMessageA(&msg, editor, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE); }
  bool PanelNeedsPaint() const { return GetUpdateRect(dlg->hPanel, nullptr, FALSE) != FALSE; }
  Color BlockColor(int i, TimeValue t) const {
    Color c;
    Interval valid = kForeverInterval;
    tex->pblock->GetValue(i, t, c, valid);
    return c;
  }

  HWND editor = nullptr;
  std::unique_ptr<testing::NiceMock<MockMtlParams>> ip;
  TrihueTexmap* tex = nullptr;
  host::RefHolder holder;
  TrihueDlg* dlg = nullptr;
};

#endif
