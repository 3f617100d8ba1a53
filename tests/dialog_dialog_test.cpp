// TrihueDlg: construction and the link with the texture, time, re-targeting,
// activation and the end of the dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/diagnostics.h"
#include "support/dialog_fixture.h"
#include "support/mock_host.h"
#include "trihue_plugin.h"

namespace {

using testing::_;
using testing::InSequence;
using testing::Return;
using testing::StrEq;

class DialogTest : public EditorTest {
 protected:
  // Puts a mock in place of the generator's dialog, so that its calls can be pinned.
  void MockGeneratorDialog() {
    // The real dialog is ended first, because overwriting the pointer would leave nobody to delete
    // it.
    dlg->xyzGenDlg->DeleteThis();
    dlg->xyzGenDlg = &xyzDlg;
  }
  void TearDown() override {
    // Tests that leave the mock in place get one more requirement: ending the dialog must end the
    // generator's dialog exactly once. It is set before the base teardown, and skipped when the
    // test has already ended the dialog itself.
    if (dlg && dlg->xyzGenDlg == &xyzDlg) EXPECT_CALL(xyzDlg, DeleteThis());
    EditorTest::TearDown();
  }

  testing::NiceMock<MockParamDlg> xyzDlg;
};

TEST_F(DialogTest, CreationAddsTheThreePagesInOrderAndLinksBothWays) {
  const auto& pages = ip->panel.Pages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].title, "About");
  EXPECT_EQ(pages[1].title, "Parameters");
  EXPECT_EQ(pages[2].title, "Coordinates");
  EXPECT_EQ(dlg->hAbout, pages[0].window);
  EXPECT_EQ(dlg->hPanel, pages[1].window);
  EXPECT_EQ(dlg->hwmedit, editor);
  EXPECT_EQ(dlg->theTex, tex);
  EXPECT_EQ(tex->paramDlg, dlg);
  // No paint has run yet, so the pages still count as out of date; the first paint sets this to 1.
  EXPECT_EQ(dlg->valid, 0);
  EXPECT_EQ(dlg->isActive, 0);
  // The whole pointer is in each page's user data.
  EXPECT_EQ(GetWindowLongPtrA(dlg->hAbout, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(dlg));
  EXPECT_EQ(GetWindowLongPtrA(dlg->hPanel, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(dlg));
  // A COLORREF holds blue, green, red from the high byte down, so 0x000000FF is red and 0x00FF0000
  // is blue.
  const COLORREF defaults[] = {0x00000000, 0x000000FF, 0x0000FF00, 0x00FF0000};
  const char* const titles[] = {"Origin Color", "X Color", "Y Color", "Z Color"};
  for (int i = 0; i < kNumColors; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(dlg->cs[i], nullptr);
    EXPECT_EQ(Shown(i), defaults[i]);
    EXPECT_EQ(host::DescribeSwatch(Swatch(i))->title, titles[i]);
    EXPECT_EQ(Label(i), "None");
  }
  EXPECT_EQ(dlg->ClassID(), kTrihueClassID);
  EXPECT_EQ(dlg->GetThing(), tex);
}

TEST_F(DialogTest, TheCreatorsTimeAndTemplatesArePassedToTheEditor) {
  dlg->DeleteThis();
  dlg = nullptr;
  ip->panel.Clear();
  // The time has to be set before the dialog is made, since the dialog is expected to start at the
  // editor's time.
  ip->panel.SetTime(1200);
  {
    InSequence order;
    EXPECT_CALL(*ip, AddRollupPage(hInstance, MAKEINTRESOURCEA(IDD_TRIHUE_ABOUT), AboutPageProc, StrEq("About"), _, 0));
    EXPECT_CALL(*ip, AddRollupPage(hInstance, MAKEINTRESOURCEA(IDD_TRIHUE_PARAMS), ParamsPageProc,
                                   StrEq("Parameters"), _, 0));
    // The third page is added by the generator's own dialog from the host's module, so only its
    // title is pinned here.
    EXPECT_CALL(*ip, AddRollupPage(_, _, _, StrEq("Coordinates"), _, _));
  }
  dlg = static_cast<TrihueDlg*>(tex->CreateParamDlg(editor, ip.get()));
  EXPECT_EQ(dlg->curTime, 1200);
}

TEST_F(DialogTest, ANewDialogReloadsAtItsFirstPaintOnly) {
  // Colours only the swatch, not the texture. The odd colour is a marker: if it disappears, a
  // reload has happened.
  dlg->cs[1]->SetColor(RGB(1, 2, 3), 0);
  RunUntilIdle();
  EXPECT_EQ(dlg->valid, 1);
  EXPECT_EQ(Shown(1), 0x000000FFu);  // reloaded from the texture

  dlg->cs[1]->SetColor(RGB(1, 2, 3), 0);
  InvalidateRect(dlg->hPanel, nullptr, FALSE);
  RunUntilIdle();
  EXPECT_EQ(Shown(1), RGB(1, 2, 3));  // valid: the paint reloads nothing
}

TEST_F(DialogTest, SetTimeToTheSameTimeDoesNothing) {
  MockGeneratorDialog();
  // Lets the first paint do its reload now; otherwise it would be pending and the check for a
  // needed paint below would fail.
  RunUntilIdle();
  dlg->cs[0]->SetColor(RGB(1, 2, 3), 0);
  EXPECT_CALL(xyzDlg, SetTime(_)).Times(0);
  dlg->SetTime(dlg->curTime);
  EXPECT_EQ(Shown(0), RGB(1, 2, 3));
  EXPECT_FALSE(PanelNeedsPaint());
}

TEST_F(DialogTest, SetTimeTellsTheGeneratorsDialogThenReloadsAtTheNewTimeThenInvalidates) {
  MockGeneratorDialog();
  // In animate mode each SetValue leaves a key at its time, here blue at 0 and yellow at 6000,
  // which makes the colour at 3000 differ from both.
  host::SetAnimateMode(true);
  tex->pblock->SetValue(3, 0, Color(0, 0, 1));
  tex->pblock->SetValue(3, 6000, Color(1, 1, 0));
  host::SetAnimateMode(false);
  RunUntilIdle();
  const int validBefore = dlg->valid;
  // The action runs in the middle of SetTime, which is how the order is seen: the dialog still has
  // time 0 and shows blue when the generator's dialog is told.
  EXPECT_CALL(xyzDlg, SetTime(3000)).WillOnce([&] {
    EXPECT_EQ(dlg->curTime, 0);  // told first
    EXPECT_EQ(Shown(3), 0x00FF0000u);
  });
  dlg->SetTime(3000);
  EXPECT_EQ(dlg->curTime, 3000);
  EXPECT_EQ(Shown(3), RGB(128, 128, 128));  // halfway from blue to yellow, 0.5 rounds up
  EXPECT_TRUE(PanelNeedsPaint());
  // SetTime reloads the swatches directly and leaves the flag as it was.
  EXPECT_EQ(dlg->valid, validBefore);
}

TEST_F(DialogTest, SetThingWithTheSameTextureKeepsTheLinkAndReloads) {
  // Marks the swatch with a colour the texture does not hold, so that the return of green proves a
  // reload.
  dlg->cs[2]->SetColor(RGB(9, 9, 9), 0);
  dlg->SetThing(tex);
  EXPECT_EQ(tex->paramDlg, dlg);
  EXPECT_EQ(Shown(2), 0x0000FF00u);
}

TEST_F(DialogTest, SetThingMovesTheLinkAndShowsTheOtherTextureAtTheDialogsTime) {
  TrihueTexmap* other = TrihueTexmap::New();
  host::RefHolder otherHolder(other);
  // The channels are chosen to exercise rounding: 0.5 gives 127.5 and shows as 128, 0.25 gives
  // 63.75 and shows as 64.
  other->SetColor(0, Color(0.5f, 0.25f, 1), 0);
  TrihueTexmap* sub = TrihueTexmap::New();
  other->SetSubTexmap(2, sub);
  ReferenceTarget* oldGenerator = dlg->xyzGenDlg->GetThing();

  dlg->SetThing(other);
  EXPECT_EQ(tex->paramDlg, nullptr);
  EXPECT_EQ(other->paramDlg, dlg);
  EXPECT_EQ(dlg->GetThing(), other);
  EXPECT_EQ(dlg->xyzGenDlg->GetThing(), other->xyzGen);
  // Without this the check above would prove little: the two textures must own different
  // generators for the move to be visible.
  EXPECT_NE(oldGenerator, other->xyzGen);
  EXPECT_EQ(Shown(0), RGB(128, 64, 255));
  EXPECT_EQ(Label(2), "Trihue");
  EXPECT_EQ(Label(0), "None");

  dlg->SetThing(tex);  // back, before the other texture ends
  EXPECT_EQ(other->paramDlg, nullptr);
}

TEST_F(DialogTest, SetThingWithAForeignThingReportsAndChangesNothing) {
  SolidTexmap* solid = new SolidTexmap(AColor(1, 1, 1));  // a texture map of another class
  host::RefHolder solidHolder(solid);
  struct Case {
    const char* name;
    ReferenceTarget* thing;
    size_t reports;  // one for each failed test of class and superclass
  };
  // The solid map is a texture map, so it fails the class test alone and reports once. The block
  // and null fail both the class and the superclass test and report twice.
  const Case cases[] = {
      {"another texture-map class", solid, 1},
      {"the parameter block", tex->pblock, 2},
      {"nothing", nullptr, 2},
  };
  MockGeneratorDialog();
  EXPECT_CALL(xyzDlg, SetThing(_)).Times(0);
  // A marker again: had any refused thing caused a reload, red would be back in the swatch.
  dlg->cs[1]->SetColor(RGB(7, 7, 7), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::DiagnosticsCapture capture;
    dlg->SetThing(c.thing);
    EXPECT_EQ(capture.Count(host::DiagnosticKind::kAssertion), c.reports);
    EXPECT_EQ(dlg->theTex, tex);
    EXPECT_EQ(tex->paramDlg, dlg);
    EXPECT_EQ(Shown(1), RGB(7, 7, 7));  // not reloaded
  }
}

TEST_F(DialogTest, ActivateReachesTheFourSwatchesOnly) {
  MockGeneratorDialog();
  // Activation is not passed on to the generator's dialog, in either direction.
  EXPECT_CALL(xyzDlg, ActivateDlg(_)).Times(0);
  dlg->ActivateDlg(FALSE);
  for (int i = 0; i < kNumColors; ++i) EXPECT_FALSE(host::DescribeSwatch(Swatch(i))->active);
  dlg->ActivateDlg(TRUE);
  for (int i = 0; i < kNumColors; ++i) EXPECT_TRUE(host::DescribeSwatch(Swatch(i))->active);
}

TEST_F(DialogTest, NoWindowBelongsToASubMapOrSubMaterial) {
  // Even the dialog's own pages and swatches, and a null handle, must give -1 and not the index of
  // a slot.
  for (HWND window : {dlg->hAbout, dlg->hPanel, Swatch(0), editor, HWND(nullptr)}) {
    EXPECT_EQ(dlg->FindSubTexFromHWND(window), -1);
    EXPECT_EQ(dlg->FindSubMtlFromHWND(window), -1);
  }
}

TEST_F(DialogTest, DeleteThisUnlinksEverythingAndLeavesThePagesInert) {
  MockGeneratorDialog();
  EXPECT_CALL(xyzDlg, DeleteThis()).Times(1);
  // The handles are copied out now because the dialog cannot be read after DeleteThis, while its
  // windows live on in the panel.
  const HWND about = dlg->hAbout, panel = dlg->hPanel, swatch = Swatch(1);
  dlg->DeleteThis();
  dlg = nullptr;
  EXPECT_EQ(tex->paramDlg, nullptr);
  // With the user data cleared, a page procedure that still receives messages finds no dialog to
  // call through a dead pointer.
  EXPECT_EQ(GetWindowLongPtrA(about, GWLP_USERDATA), 0);
  EXPECT_EQ(GetWindowLongPtrA(panel, GWLP_USERDATA), 0);

  // From here on the editor must hear nothing, neither mouse messages from the pages nor a changed
  // material.
  EXPECT_CALL(*ip, RollupMouseMessage).Times(0);
  EXPECT_CALL(*ip, MtlChanged).Times(0);
  for (HWND page : {about, panel}) SendMessageA(page, WM_LBUTTONDOWN, 0, 0);
  // The swatches stay inactive: a pick or a press is refused and shows nothing.
  EXPECT_FALSE(host::SwatchPerson::Pick(swatch, RGB(1, 1, 1)));
  EXPECT_FALSE(host::SwatchPerson::Press(swatch));
  EXPECT_EQ(host::DescribeSwatch(swatch)->color, RGB(255, 0, 0));
  EXPECT_FALSE(host::DescribeSwatch(swatch)->active);
  EXPECT_EQ(tex->col[1], Color(1, 0, 0));
  SendMessageA(panel, WM_COMMAND, IDC_MAP_BUTTON_1, 0);
  InvalidateRect(panel, nullptr, FALSE);
  EXPECT_GE(RunUntilIdle(), 1);  // the paint, and no map-button message
  EXPECT_TRUE(theHold.UndoLabels().empty());
}

// Whoever ends the dialog with a drag under way: the drag is cancelled while
// the page still hears of it, so that no hold is left open.
TEST_F(DialogTest, DeleteThisDuringADragCancelsIt) {
  const HWND swatch = Swatch(1);
  ASSERT_TRUE(host::SwatchPerson::Press(swatch));
  // The drag has to change the colour first, or the checks for red below would pass without
  // anything being taken back.
  ASSERT_TRUE(host::SwatchPerson::Drag(swatch, RGB(10, 20, 30)));
  dlg->DeleteThis();
  dlg = nullptr;
  // The press opened a hold; cancelling must close it and leave no undo step, with both the block
  // and the swatch back at red.
  EXPECT_EQ(theHold.Holding(), 0);
  EXPECT_TRUE(theHold.UndoLabels().empty());
  EXPECT_EQ(BlockColor(1, 0), Color(1, 0, 0));
  EXPECT_EQ(host::DescribeSwatch(swatch)->color, RGB(255, 0, 0));
  EXPECT_FALSE(host::DescribeSwatch(swatch)->pressed);
}

TEST_F(DialogTest, ADialogLeavingATextureClearsItsLinkWhateverItDesignates) {
  // The second dialog takes over the texture's link. Ending the first one still sets that link to
  // null, although it points to the second by then.
  TrihueDlg* second = static_cast<TrihueDlg*>(tex->CreateParamDlg(editor, ip.get()));
  EXPECT_EQ(tex->paramDlg, second);
  dlg->DeleteThis();
  // Hands the remaining dialog to the fixture, so that teardown ends it.
  dlg = second;
  EXPECT_EQ(tex->paramDlg, nullptr);
}

TEST_F(DialogTest, PagesDestroyedBeforeTheDialogLeaveItsEndSafe) {
  // The page windows go first, so the dialog ends while holding handles to windows that no longer
  // exist.
  ip->panel.Clear();
  EXPECT_FALSE(IsWindow(dlg->hPanel));
  dlg->DeleteThis();
  dlg = nullptr;
  EXPECT_EQ(tex->paramDlg, nullptr);
}

// The editor could not make the Parameters page: the swatches stay empty and
// every operation that uses them skips them.
TEST_F(DialogTest, WithoutTheParametersPageTheSwatchesAreSkipped) {
  dlg->DeleteThis();
  dlg = nullptr;
  // Only the Parameters page is refused; the other pages are still made, so the dialog itself
  // exists with a null panel.
  ON_CALL(*ip, AddRollupPage(_, MAKEINTRESOURCEA(IDD_TRIHUE_PARAMS), _, _, _, _)).WillByDefault(Return(nullptr));
  dlg = static_cast<TrihueDlg*>(tex->CreateParamDlg(editor, ip.get()));
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->hPanel, nullptr);
  for (IColorSwatch* swatch : dlg->cs) EXPECT_EQ(swatch, nullptr);
  dlg->ActivateDlg(FALSE);
  dlg->ReloadDialog();
  dlg->SetTime(600);
  // The handler is called directly because there is no page window to send a message to. It must
  // neither change the colour nor leave a hold open.
  dlg->ParamsPageHandler(nullptr, 1627, MAKEWPARAM(IDC_COLOR_SWATCH_0, 1), 0);
  EXPECT_EQ(tex->col[0], Color(0, 0, 0));
  EXPECT_FALSE(theHold.Holding());
}

}  // namespace
