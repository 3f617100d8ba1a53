// The two page procedures and the Parameters page's handler: binding, paint,
// map buttons, mouse messages and the notification table with its undo holds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "support/dialog_fixture.h"
#include "support/mock_host.h"
#include "support/ref_nodes.h"

namespace {

using testing::_;
using testing::InSequence;
using testing::Matcher;
using testing::NiceMock;

// Message a map button posts to the editor window, with the button's index in wParam and the
// texture in lParam.
constexpr UINT kMapButtonMessage = 0x4402;

// A record that notes whether its change was taken back.
class NoteRecord : public UndoRecord {
 public:
  // The counter is borrowed and must outlive the record; Undo writes through the pointer.
  explicit NoteRecord(int* undone) : undone_(undone) {}
  void Undo() override { ++*undone_; }
  void Redo() override {}
  ReferenceTarget* Target() override { return nullptr; }

 private:
  int* undone_;
};

// How many holds are open: closes them all to count them.
int CloseOpenHolds() {
  int open = 0;
  // Cancel takes back the records of each hold it closes, so counting raises `undone`. A test that
  // checks `undone` must read it before calling this.
  while (theHold.Holding()) {
    theHold.Cancel();
    ++open;
  }
  return open;
}

// Adds a mock dependent of the texture to the editor fixture and, on request, swaps the real
// parameter block for a mock. Tests that skip UseMockBlock run against the real block and read its
// colours back.
class PagesTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Lets the first paint finish, so each test starts with a valid page and no paint pending;
    // checks of `valid` and PanelNeedsPaint rely on that.
    RunUntilIdle();
    dependent.ReplaceReference(0, tex);
  }
  void TearDown() override {
    // The mock lets go of the texture before the base fixture takes its objects down.
    dependent.DeleteAllRefsFromMe();
    EditorTest::TearDown();
  }
  // A block whose writes a test observes; each write made under a hold records
  // what undo needs, as the host's blocks do.
  void UseMockBlock() {
    block = new NiceMock<MockParamBlock>;
    // The matcher picks the colour overload of SetValue. The record matters because a hold
    // accepted with nothing in it leaves no undo step, and the tests that look for "Param Change"
    // would find no label.
    ON_CALL(*block, SetValue(_, _, Matcher<const Color&>(_))).WillByDefault([this](int, TimeValue, const Color&) {
      theHold.Record(std::make_unique<NoteRecord>(&undone));
      return TRUE;
    });
    tex->ReplaceReference(kRefParamBlock, block);
  }
  // The messages that reach the texture's dependents from the texture.
  void CountTextureChanges() {
    // Counts just the change messages whose target is the texture itself. Being ON_CALL and not
    // EXPECT_CALL, it sets no limit on calls and outlasts VerifyAndClearExpectations, so it serves
    // every row of the table.
    ON_CALL(dependent, NotifyRefChanged(_, tex, _, kRefMsgChange)).WillByDefault([this](auto...) {
      ++textureChanges;
      return kRefSucceed;
    });
  }

  NiceMock<MockDependent> dependent;
  NiceMock<MockParamBlock>* block = nullptr;
  int undone = 0;
  int textureChanges = 0;
};

// The order is the point: the hold opens, the colour is written at curTime,
// the hold is accepted as "Param Change", then the texture tells its dependents;
// the editor hears nothing.
TEST_F(PagesTest, AFinalSwatchChangeIsOneUndoStepThenANotification) {
  UseMockBlock();
  // A time other than 0 proves that the write uses the page's curTime.
  dlg->curTime = 400;
  const Color picked(COLORREF(RGB(255, 128, 0)));
  {
    InSequence order;
    EXPECT_CALL(*block, SetValue(2, 400, Matcher<const Color&>(picked))).WillOnce([this](int, TimeValue, const Color&) {
      EXPECT_TRUE(theHold.Holding());
      // WillOnce replaces the default action from UseMockBlock, so the record has to be made here
      // again; without it the accepted hold would be empty.
      theHold.Record(std::make_unique<NoteRecord>(&undone));
      return TRUE;
    });
    EXPECT_CALL(dependent, NotifyRefChanged(_, tex, _, kRefMsgChange)).WillOnce([](auto...) {
      // A closed hold and a label already in the history prove that Accept came before the
      // notification.
      EXPECT_FALSE(theHold.Holding());
      EXPECT_THAT(theHold.UndoLabels(), testing::ElementsAre("Param Change"));
      return kRefSucceed;
    });
  }
  EXPECT_CALL(*ip, MtlChanged()).Times(0);
  ASSERT_TRUE(host::SwatchPerson::Pick(Swatch(2), RGB(255, 128, 0)));
  EXPECT_EQ(CloseOpenHolds(), 0);
  EXPECT_EQ(tex->col[2], picked);
}

// One message sent to the panel and the state expected after it. Each row starts from an empty
// history, with either no hold or one hold that contains a single NoteRecord.
struct NotificationCase {
  const char* name;
  bool holdOpen;  // a hold with one recorded change is open before the message
  UINT message;
  WPARAM wParam;
  int holdsAfter;
  size_t undoSteps;  // "Param Change" steps recorded
  int undone;        // changes taken back by a cancel
  int textureChanges;
  int mtlChanged;
  int writes;  // colours written into the block
};

TEST_F(PagesTest, NotificationTable) {
  // Just the high word differs: for 1626 and 1631, 1 accepts the hold and 0 cancels it. The 1627
  // rows carry a control id in the low word instead.
  const WPARAM up = MAKEWPARAM(0, 1), down = MAKEWPARAM(0, 0);
  // To read a row, take "1626 cancels": the open hold is closed (0 holds) without a step (0), its
  // record is undone (1), and the texture's dependents and the editor each hear once (1, 1). "1625
  // opens one in any case" ends with 2 holds, the one opened beforehand and its own.
  const NotificationCase cases[] = {
      {"1624 opens a hold", false, 1624, down, 1, 0, 0, 0, 0, 0},
      {"1624 opens no second hold", true, 1624, down, 1, 0, 0, 0, 0, 0},
      {"1625 opens one in any case", true, 1625, down, 2, 0, 0, 0, 0, 0},
      {"1630 opens one in any case", true, 1630, down, 2, 0, 0, 0, 0, 0},
      {"1630 without a hold", false, 1630, down, 1, 0, 0, 0, 0, 0},
      {"1626 cancels, then notifies both", true, 1626, down, 0, 0, 1, 1, 1, 0},
      {"1626 keeps, then notifies both", true, 1626, up, 0, 1, 0, 1, 1, 0},
      {"1631 keeps and notifies nobody", true, 1631, up, 0, 1, 0, 0, 0, 0},
      {"1631 cancels and notifies nobody", true, 1631, down, 0, 0, 1, 0, 0, 0},
      {"1709 accepts whatever HIWORD holds", true, 1709, down, 0, 1, 0, 1, 1, 0},
      {"1627 while dragging only writes", false, 1627, MAKEWPARAM(IDC_COLOR_SWATCH_1, 0), 0, 0, 0, 0, 0, 1},
      {"1627 from no swatch does nothing", false, 1627, MAKEWPARAM(IDC_MAP_BUTTON_0, 1), 0, 0, 0, 0, 0, 0},
      {"1628 does nothing", true, 1628, up, 1, 0, 0, 0, 0, 0},
      {"1629 does nothing", true, 1629, up, 1, 0, 0, 0, 0, 0},
      {"1632 does nothing", true, 1632, up, 1, 0, 0, 0, 0, 0},
      {"1708 does nothing", true, 1708, up, 1, 0, 0, 0, 0, 0},
  };
  UseMockBlock();
  CountTextureChanges();
  for (const NotificationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the labels of earlier rows would add up: the row where 1626 keeps leaves one
    // step, and the next row would then find two.
    theHold.Clear();
    undone = textureChanges = 0;
    if (c.holdOpen) {
      theHold.Begin();
      theHold.Record(std::make_unique<NoteRecord>(&undone));
    }
    // Limits the count only; the action still comes from the ON_CALL in UseMockBlock.
    EXPECT_CALL(*block, SetValue(_, _, Matcher<const Color&>(_))).Times(c.writes);
    EXPECT_CALL(*ip, MtlChanged()).Times(c.mtlChanged);
    // SendMessage returns after the handler has run, so the checks below need no message loop.
    EXPECT_FALSE(SendMessageA(dlg->hPanel, c.message, c.wParam, reinterpret_cast<LPARAM>(Swatch(1))));
    // Checks the call counts of this row and removes them, so they can't apply to the next one;
    // the ON_CALL defaults stay.
    testing::Mock::VerifyAndClearExpectations(block);
    testing::Mock::VerifyAndClearExpectations(ip.get());
    EXPECT_EQ(undone, c.undone);
    EXPECT_EQ(textureChanges, c.textureChanges);
    EXPECT_EQ(theHold.UndoLabels(), std::vector<std::string>(c.undoSteps, "Param Change"));
    // Comes after the check of `undone`, since closing a hold left open undoes its record: for
    // 1624 with a hold open, `undone` would go from 0 to 1.
    EXPECT_EQ(CloseOpenHolds(), c.holdsAfter);
    EXPECT_EQ(dlg->isActive, 0);
  }
}

TEST_F(PagesTest, ADragIsOneUndoStepAndACancelledDragChangesNothing) {
  const Color before = BlockColor(1, 0);
  ASSERT_TRUE(host::SwatchPerson::Press(Swatch(1)));
  ASSERT_TRUE(host::SwatchPerson::Drag(Swatch(1), RGB(10, 20, 30)));
  ASSERT_TRUE(host::SwatchPerson::Drag(Swatch(1), RGB(40, 50, 60)));
  // `false` ends the drag as cancelled: both writes are taken back together, and no step is left.
  ASSERT_TRUE(host::SwatchPerson::Release(Swatch(1), false));
  EXPECT_EQ(BlockColor(1, 0), before);
  EXPECT_TRUE(theHold.UndoLabels().empty());

  ASSERT_TRUE(host::SwatchPerson::Press(Swatch(1)));
  ASSERT_TRUE(host::SwatchPerson::Drag(Swatch(1), RGB(10, 20, 30)));
  ASSERT_TRUE(host::SwatchPerson::Drag(Swatch(1), RGB(40, 50, 60)));
  ASSERT_TRUE(host::SwatchPerson::Release(Swatch(1), true));
  EXPECT_EQ(BlockColor(1, 0), Color(COLORREF(RGB(40, 50, 60))));
  // Two drags between one press and one release give a single label, because the hold stays open
  // from press to release.
  EXPECT_THAT(theHold.UndoLabels(), testing::ElementsAre("Param Change"));
}

TEST_F(PagesTest, OwnEditsDoNotReloadButChangesFromElsewhereDoAtTheNextPaint) {
  ASSERT_TRUE(host::SwatchPerson::Pick(Swatch(0), RGB(1, 2, 3)));
  EXPECT_EQ(dlg->valid, 1);
  EXPECT_FALSE(PanelNeedsPaint());

  // Written while the panel handles no message of its own, so the page takes it for a foreign
  // change, drops `valid` and asks for a paint. The swatch keeps the old colour until that paint.
  tex->pblock->SetValue(0, 0, Color(1, 1, 1));  // as another part of the host would
  EXPECT_EQ(dlg->valid, 0);
  EXPECT_TRUE(PanelNeedsPaint());
  EXPECT_EQ(Shown(0), RGB(1, 2, 3));
  RunUntilIdle();
  EXPECT_EQ(dlg->valid, 1);
  EXPECT_EQ(Shown(0), 0x00FFFFFFu);

  // The direct write above was made under no hold, so the only step is the pick. Undoing it brings
  // back the black from before the pick, not RGB(1, 2, 3).
  ASSERT_TRUE(theHold.Undo());  // undo, too, changes the block from outside the page
  RunUntilIdle();
  EXPECT_EQ(Shown(0), 0u);
  EXPECT_EQ(tex->col[0], Color(0, 0, 0));
}

TEST_F(PagesTest, AChangeOfTheGeneratorDoesNotReload) {
  // Reference 0 of the generator is its own parameter block, so this change starts below the
  // generator and not in the texture's block.
  dynamic_cast<IParamBlock*>(tex->xyzGen->GetReference(0))->SetValue(1, 0, Point3(1, 2, 3));
  EXPECT_EQ(dlg->valid, 1);
  EXPECT_FALSE(PanelNeedsPaint());
}

TEST_F(PagesTest, SetSubTexmapRelabelsTheButtonsAndASubMapsChangeReloads) {
  auto* sub = new SolidTexmap(AColor(1, 1, 1));
  tex->SetSubTexmap(2, sub);
  EXPECT_EQ(Label(2), "Solid");
  EXPECT_EQ(Label(1), "None");
  // The new map also made the page stale; painting now makes `valid` 1 again, so the drop to 0
  // below can come only from the sub-map's message.
  RunUntilIdle();
  ASSERT_EQ(dlg->valid, 1);

  sub->NotifyDependents(kForeverInterval, kPartAll, kRefMsgChange);  // the sub-map changed
  EXPECT_EQ(dlg->valid, 0);
  EXPECT_TRUE(PanelNeedsPaint());
  RunUntilIdle();

  // Set by hand to imitate a change that arrives in the middle of the panel's own message; the
  // page then treats it as its own edit and skips the reload.
  dlg->isActive = 1;  // the same message while the panel handles one of its own
  sub->NotifyDependents(kForeverInterval, kPartAll, kRefMsgChange);
  dlg->isActive = 0;
  EXPECT_EQ(dlg->valid, 1);
  EXPECT_FALSE(PanelNeedsPaint());
  // The texture's validity interval is emptied all the same: isActive holds back the page's
  // reload, not the texture's own invalidation.
  EXPECT_TRUE(tex->ivalid.IsEmpty());

  tex->SetSubTexmap(2, nullptr);
  EXPECT_EQ(Label(2), "None");
}

TEST_F(PagesTest, MapButtonsPostTheirIndexAndTheTextureWhateverTheCode) {
  // BN_CLICKED and an arbitrary other code give the same post, so the high word of wParam plays no
  // part.
  for (WORD code : {WORD(BN_CLICKED), WORD(5)}) {
    SendMessageA(dlg->hPanel, WM_COMMAND, MAKEWPARAM(IDC_MAP_BUTTON_2, code), 0);
    MSG msg;
    ASSERT_TRUE(TakePostedToEditor(msg));
    EXPECT_EQ(msg.message, kMapButtonMessage);
    EXPECT_EQ(msg.wParam, 2u);
    EXPECT_EQ(msg.lParam, reinterpret_cast<LPARAM>(tex));
  }
  // The ids just below and just above the four map buttons, and a swatch's id, test both ends of
  // the accepted range.
  for (int id : {IDC_MAP_BUTTON_0 - 1, IDC_MAP_BUTTON_3 + 1, IDC_COLOR_SWATCH_0}) {
    SendMessageA(dlg->hPanel, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
  MSG msg;
  EXPECT_FALSE(TakePostedToEditor(msg));

  // A click of the button itself goes the same way.
  HWND button = GetDlgItem(dlg->hPanel, IDC_MAP_BUTTON_3);
  SendMessageA(button, WM_LBUTTONDOWN, 0, 0);
  SendMessageA(button, WM_LBUTTONUP, 0, 0);
  // The filter takes this one message only, so anything else the click posted to the editor
  // doesn't matter.
  ASSERT_TRUE(PeekMessageA(&msg, editor, kMapButtonMessage, kMapButtonMessage, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(PagesTest, LeftMouseMessagesOfBothPagesReachTheRollupUnchanged) {
  for (HWND page : {dlg->hAbout, dlg->hPanel}) {
    for (UINT message : {UINT(WM_MOUSEMOVE), UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONUP)}) {
      EXPECT_CALL(*ip, RollupMouseMessage(page, message, 7, MAKELONG(3, 4)));
      EXPECT_FALSE(SendMessageA(page, message, 7, MAKELONG(3, 4)));
    }
    // gMock tries the newest expectation first, so this one covers the three above and any
    // forwarding of the right button fails.
    EXPECT_CALL(*ip, RollupMouseMessage).Times(0);
    SendMessageA(page, WM_RBUTTONDOWN, 7, MAKELONG(3, 4));
    testing::Mock::VerifyAndClearExpectations(ip.get());
  }
}

TEST_F(PagesTest, PagesWithoutADialogIgnoreEverything) {
  HWND unbound = CreateWindowExA(0, "Static", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  EXPECT_CALL(*ip, RollupMouseMessage).Times(0);
  // With a dialog bound, 1630 would open a hold and WM_COMMAND with this id would post to the
  // editor; the checks after the loop look for just those traces.
  for (UINT message : {UINT(WM_SETFONT), UINT(WM_PAINT), UINT(WM_LBUTTONDOWN), UINT(WM_COMMAND), 1630u}) {
    EXPECT_FALSE(AboutPageProc(unbound, message, MAKEWPARAM(IDC_MAP_BUTTON_0, 0), 0));
    EXPECT_FALSE(ParamsPageProc(unbound, message, MAKEWPARAM(IDC_MAP_BUTTON_0, 0), 0));
  }
  EXPECT_FALSE(ParamsPageProc(unbound, WM_INITDIALOG, 0, 0));  // no dialog given: nothing bound
  EXPECT_FALSE(theHold.Holding());
  MSG msg;
  EXPECT_FALSE(TakePostedToEditor(msg));
  DestroyWindow(unbound);
}

TEST_F(PagesTest, IsActiveEndsAtZeroWhateverItHeldBefore) {
  dlg->isActive = 1;
  // A message the page has no use for still passes through the procedure, which leaves the flag at
  // 0 and doesn't restore the 1 it found. Code that sets isActive can't count on it surviving a
  // message to the panel.
  SendMessageA(dlg->hPanel, WM_USER + 1, 0, 0);
  EXPECT_EQ(dlg->isActive, 0);
}

}  // namespace
