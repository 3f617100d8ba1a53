// The standard coordinate generator's page: what it shows of the generator's
// block, and each of a person's edits on it as one undo step.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/custom_edit_control.h"
#include "host/diagnostics.h"
#include "host/hold.h"
#include "host/mtlbase.h"
#include "host/paramblock.h"
#include "host/printers.h"
#include "host/reference.h"
#include "host/rollup_panel.h"
#include "host/spinner_control.h"
#include "support/message_loop.h"
#include "support/window_queries.h"

namespace {

using host::SpinnerArrow;
using host::SpinnerPerson;

// Indices into the generator's parameter block. The source is an int, 0 for Object XYZ and 1 for
// World XYZ; the other three are Point3 values with one spinner per axis.
constexpr int kSource = 0, kOffset = 1, kTiling = 2, kAngle = 3;

// Runs a generator's page in a real rollup panel over a bare window. The second generator gives
// SetThing something to switch to.
class CoordinatesPageTest : public testing::Test {
 protected:
  void SetUp() override {
    editor_ = CreateWindowExA(0, "Static", "editor", WS_POPUP | WS_VISIBLE, 0, 0, 400, 600, nullptr, nullptr, nullptr,
                              nullptr);
    panel_ = std::make_unique<host::RollupPanel>(editor_);
    gen_ = GetNewDefaultXYZGen();
    other_ = GetNewDefaultXYZGen();
    // The holders' references keep the generators alive for the test; resetting a holder is how a
    // test ends its generator.
    holders_[0].Reset(gen_);
    holders_[1].Reset(other_);
    theHold.Clear();
  }
  void TearDown() override {
    // The dialog goes first, while its panel and page still exist. A test that deletes the dialog
    // itself must set dlg_ to null, or it would be deleted twice here.
    if (dlg_) dlg_->DeleteThis();
    // Animate mode is global, and a test that stops at a failed ASSERT may have left it on for the
    // next one.
    host::SetAnimateMode(false);
    theHold.Clear();
    // The panel was built on the editor window, so it goes before that window does.
    panel_.reset();
    DestroyWindow(editor_);
  }
  void Open() {
    dlg_ = gen_->CreateParamDlg(editor_, panel_.get());
    ASSERT_TRUE(dlg_);
    ASSERT_EQ(panel_->Pages().size(), 1u);
    page_ = panel_->Pages()[0].window;
  }
  static IParamBlock* BlockOf(XYZGen* gen) { return dynamic_cast<IParamBlock*>(gen->GetReference(0)); }
  static Point3 PointOf(XYZGen* gen, int param, TimeValue t = 0) {
    Point3 p;
    Interval valid = kForeverInterval;
    BlockOf(gen)->GetValue(param, t, p, valid);
    return p;
  }
  static int SourceOf(XYZGen* gen) {
    // Stays -1 if the block writes no value, which matches neither source.
    int source = -1;
    Interval valid = kForeverInterval;
    BlockOf(gen)->GetValue(kSource, 0, source, valid);
    return source;
  }
  // A control of the page by its text, as the views and scripts find it.
  HWND Control(const std::string& text) const {
    for (HWND child : ChildrenOf(page_)) {
      if (TextOf(child) == text) return child;
    }
    ADD_FAILURE() << "no control " << text;
    return nullptr;
  }
  float Shown(const std::string& spinner) const { return host::DescribeSpinner(Control(spinner))->value; }
  // Reads the text of the edit control tied to the spinner, which can be checked apart from the
  // spinner's numeric value.
  std::string FieldOf(const std::string& spinner) const {
    return host::DescribeCustomEdit(host::DescribeSpinner(Control(spinner))->edit)->text;
  }
  static bool Checked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  static void Click(HWND button) {
    // Press and release fall on the same point inside the button, which makes them a click.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  }

  HWND editor_ = nullptr;
  std::unique_ptr<host::RollupPanel> panel_;
  XYZGen* gen_ = nullptr;
  XYZGen* other_ = nullptr;
  host::RefHolder holders_[2];
  ParamDlg* dlg_ = nullptr;
  HWND page_ = nullptr;
};

TEST_F(CoordinatesPageTest, ShowsTheBlockAndFollowsTimeAndThing) {
  host::RollupPanel& panel = *panel_;
  BlockOf(gen_)->SetValue(kOffset, 0, Point3(0.5f, 0, -2));
  BlockOf(gen_)->SetValue(kSource, 0, 1);
  host::SetAnimateMode(true);
  // Written in animate mode at 6000, so the tiling becomes 3 there and stays 1 at time 0; the
  // SetTime check below needs the two to differ.
  BlockOf(gen_)->SetValue(kTiling, 6000, Point3(3, 3, 3));
  host::SetAnimateMode(false);

  dlg_ = gen_->CreateParamDlg(editor_, &panel);
  ASSERT_TRUE(dlg_);
  ASSERT_EQ(panel.Pages().size(), 1u);
  page_ = panel.Pages()[0].window;
  EXPECT_EQ(panel.Pages()[0].title, "Coordinates");
  EXPECT_EQ(dlg_->GetThing(), gen_);
  EXPECT_EQ(Shown("Offset X"), 0.5f);
  EXPECT_EQ(Shown("Offset Z"), -2);
  EXPECT_EQ(FieldOf("Offset X"), "0.5");
  EXPECT_EQ(Shown("Tiling Y"), 1);
  EXPECT_EQ(Shown("Angle Z"), 0);
  EXPECT_TRUE(Checked(Control("World XYZ")));
  EXPECT_FALSE(Checked(Control("Object XYZ")));

  dlg_->SetTime(6000);
  EXPECT_EQ(Shown("Tiling Y"), 3);
  dlg_->SetThing(other_);
  EXPECT_EQ(dlg_->GetThing(), other_);
  EXPECT_EQ(Shown("Offset X"), 0);
  // The time is still 6000, but the second generator has no keys, so its default of 1 shows.
  EXPECT_EQ(Shown("Tiling Y"), 1);
  EXPECT_TRUE(Checked(Control("Object XYZ")));
  {
    host::DiagnosticsCapture capture;
    // A parameter block is no generator: the call is reported as misuse once and the dialog keeps
    // the thing it had.
    dlg_->SetThing(BlockOf(gen_));
    EXPECT_EQ(capture.Count(host::DiagnosticKind::kMisuse), 1u);
    EXPECT_EQ(dlg_->GetThing(), other_);
  }
  EXPECT_NE(GetWindowLongPtrA(page_, GWLP_USERDATA), 0) << "the page acts for the dialog";
  dlg_->DeleteThis();
  // Keeps TearDown from deleting the dialog a second time.
  dlg_ = nullptr;
  EXPECT_EQ(GetWindowLongPtrA(page_, GWLP_USERDATA), 0);
  EXPECT_FALSE(host::DescribeSpinner(Control("Offset X"))->active) << "the page stays, inert";
  EXPECT_TRUE(GetWindowLongA(Control("World XYZ"), GWL_STYLE) & WS_DISABLED);
}

TEST_F(CoordinatesPageTest, ADragOfASpinnerIsOneUndoStepAndACancelledOneNone) {
  Open();
  HWND spinner = Control("Offset Y");
  ASSERT_TRUE(SpinnerPerson::Press(spinner, SpinnerArrow::kUp));
  SpinnerPerson::Drag(spinner, 1.5f);
  // Drag values are absolute: after 1.5 and 2.5 the offset is 2.5, not 4.
  SpinnerPerson::Drag(spinner, 2.5f);
  EXPECT_EQ(PointOf(gen_, kOffset), Point3(0, 2.5f, 0)) << "the block follows the drag";
  SpinnerPerson::Release(spinner, true);
  EXPECT_EQ(theHold.UndoLabels(), std::vector<std::string>{"Param Change"});
  EXPECT_EQ(panel_->MtlChangedCount(), 1);

  ASSERT_TRUE(SpinnerPerson::Press(spinner, SpinnerArrow::kDown));
  SpinnerPerson::Drag(spinner, -7);
  // `false` cancels: the block and the spinner return to 2.5, the value before the press, and the
  // history keeps its single step.
  SpinnerPerson::Release(spinner, false);
  EXPECT_EQ(PointOf(gen_, kOffset), Point3(0, 2.5f, 0));
  EXPECT_EQ(Shown("Offset Y"), 2.5f);
  EXPECT_EQ(theHold.UndoLabels().size(), 1u);

  ASSERT_TRUE(theHold.Undo());
  EXPECT_EQ(PointOf(gen_, kOffset), Point3(0, 0, 0));
  EXPECT_EQ(Shown("Offset Y"), 2.5f) << "reloaded at the next paint, not before";
  DispatchUntilIdle();
  EXPECT_EQ(Shown("Offset Y"), 0);
}

TEST_F(CoordinatesPageTest, ANumberEnteredIsOneStepAndTextThatIsNoNumberChangesNothing) {
  Open();
  HWND field = host::DescribeSpinner(Control("Tiling Z"))->edit;
  EXPECT_EQ(host::EditPerson::Enter(field, "4"), host::EntryResult::kEntered);
  // Only Z takes the 4; X and Y keep their default of 1, though the block stores all three as one
  // point.
  EXPECT_EQ(PointOf(gen_, kTiling), Point3(1, 1, 4));
  EXPECT_EQ(theHold.UndoLabels(), std::vector<std::string>{"Param Change"});
  EXPECT_EQ(host::EditPerson::Enter(field, "four"), host::EntryResult::kRefused);
  EXPECT_EQ(host::DescribeCustomEdit(field)->text, "4");
  EXPECT_EQ(PointOf(gen_, kTiling), Point3(1, 1, 4));
  EXPECT_EQ(theHold.UndoLabels().size(), 1u);
  // Refused text must not leave a hold open either, or later edits would be swallowed by it.
  EXPECT_FALSE(theHold.Holding());
}

TEST_F(CoordinatesPageTest, InAnimateModeASpinnerSetsAKeyAtTheEditorsTime) {
  // Set before the page opens, so the dialog has to take its starting time from the panel.
  panel_->SetTime(1200);
  Open();
  host::SetAnimateMode(true);
  // Thirty single steps of 1 from 0 reach 30, each with its own hold, hence the 30 labels below. A
  // drag would leave one.
  EXPECT_TRUE(SpinnerPerson::Step(Control("Angle X"), 30));
  ASSERT_EQ(BlockOf(gen_)->NumKeys(kAngle), 2) << "the first key away from 0 keeps the value there";
  // Key 0 is the one at time 0, so the edit's own key has index 1.
  EXPECT_EQ(BlockOf(gen_)->GetKeyTime(kAngle, 1), 1200);
  EXPECT_EQ(PointOf(gen_, kAngle, 1200), Point3(30, 0, 0));
  EXPECT_EQ(PointOf(gen_, kAngle, 0), Point3(0, 0, 0));
  EXPECT_EQ(theHold.UndoLabels().size(), 30u) << "each step of its own";
}

TEST_F(CoordinatesPageTest, AClickOnASourceIsOneStepThatTheBlockTakes) {
  Open();
  Click(Control("World XYZ"));
  EXPECT_EQ(SourceOf(gen_), 1);
  EXPECT_TRUE(Checked(Control("World XYZ")));
  EXPECT_FALSE(Checked(Control("Object XYZ")));
  EXPECT_EQ(theHold.UndoLabels(), std::vector<std::string>{"Param Change"});
  ASSERT_TRUE(theHold.Undo());
  EXPECT_EQ(SourceOf(gen_), 0);
  // Undo changes the block from outside the page, so the buttons follow at the next paint.
  DispatchUntilIdle();
  EXPECT_TRUE(Checked(Control("Object XYZ")));
}

TEST_F(CoordinatesPageTest, AChangeFromElsewhereReloadsAtTheNextPaintAndTheGeneratorsEndLeavesNothingToEdit) {
  Open();
  BlockOf(gen_)->SetValue(kOffset, 0, Point3(9, 8, 7));
  EXPECT_EQ(Shown("Offset X"), 0);
  DispatchUntilIdle();
  EXPECT_EQ(Shown("Offset X"), 9);
  // Drops the reference that kept the generator alive. The dialog outlives it and reports no
  // thing.
  holders_[0].Reset();
  EXPECT_EQ(dlg_->GetThing(), nullptr);
  // Has no value to check: reloading with no generator simply has to return. TearDown still
  // deletes the dialog afterwards.
  dlg_->ReloadDialog();
}

}  // namespace
