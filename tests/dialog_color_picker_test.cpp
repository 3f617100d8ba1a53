// The host's colour picker on a real Trihue Parameters page, as a person uses
// it: the texture follows each move of a slider and tells its dependents, the
// whole drag is one undo step, and a cancel leaves the swatch, the texture and
// the history as they were.
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "host/colorpicker.h"
#include "support/dialog_fixture.h"
#include "support/picker_person.h"
#include "support/ref_nodes.h"
#include "support/window_queries.h"

namespace {

using testing::_;
using testing::NiceMock;
using picker_person::Click;
using picker_person::DragSlider;

constexpr int kX = 1;  // the X colour's slot, red by default
constexpr COLORREF kRed = RGB(255, 0, 0);

class EditorPickerTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RunUntilIdle();
    dependent.ReplaceReference(0, tex);
    ON_CALL(dependent, NotifyRefChanged(_, tex, _, kRefMsgChange)).WillByDefault([this](auto...) {
      ++textureChanges;
      return kRefSucceed;
    });
  }
  void TearDown() override {
    dependent.DeleteAllRefsFromMe();
    EditorTest::TearDown();
  }

  // A person's press on the swatch of slot i.
  HWND OpenPicker(int i) {
    SendMessageA(Swatch(i), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    return host::ColorPickerOf(Swatch(i));
  }
  // The texture holds what the swatch shows, and has told its dependents.
  void ExpectTextureFollows(int i) {
    EXPECT_EQ(tex->col[i], Color(Shown(i)));
    EXPECT_EQ(BlockColor(i, 0), Color(Shown(i)));
    EXPECT_GT(textureChanges, changesSeen);
    changesSeen = textureChanges;
  }

  NiceMock<MockDependent> dependent;
  int textureChanges = 0;
  int changesSeen = 0;
};

TEST_F(EditorPickerTest, ThePickerOpensTitledWithTheSlotAtTheTexturesColour) {
  const HWND picker = OpenPicker(kX);
  ASSERT_TRUE(picker);
  EXPECT_EQ(TextOf(picker), "X Color");
  EXPECT_EQ(ClassNameOf(picker), "#32770");
  EXPECT_EQ(SendMessageA(GetDlgItem(picker, IDC_COLOR_PICKER_RED), TBM_GETPOS, 0, 0), 255);
  EXPECT_EQ(SendMessageA(GetDlgItem(picker, IDC_COLOR_PICKER_GREEN), TBM_GETPOS, 0, 0), 0);
  EXPECT_EQ(TextOf(GetDlgItem(picker, IDC_COLOR_PICKER_RED_VALUE)), "255");
  EXPECT_EQ(host::DescribeSwatch(GetDlgItem(picker, IDC_COLOR_PICKER_SAMPLE))->color, kRed);
  EXPECT_TRUE(theHold.Holding()) << "the press opened the drag's hold";
}

TEST_F(EditorPickerTest, TheTextureFollowsTheSlidersAndTheWholeDragIsOneUndoStep) {
  const HWND picker = OpenPicker(kX);
  ASSERT_TRUE(picker);
  DragSlider(picker, IDC_COLOR_PICKER_GREEN, {0.25, 0.5, 1.2}, [&] { ExpectTextureFollows(kX); });
  DragSlider(picker, IDC_COLOR_PICKER_RED, {0.5, -0.2}, [&] { ExpectTextureFollows(kX); });
  EXPECT_EQ(Shown(kX), RGB(0, 255, 0));
  EXPECT_TRUE(theHold.UndoLabels().empty()) << "nothing is a step before the drag ends";
  Click(GetDlgItem(picker, IDOK));
  EXPECT_FALSE(IsWindow(picker));
  EXPECT_FALSE(theHold.Holding());
  EXPECT_THAT(theHold.UndoLabels(), testing::ElementsAre("Param Change"));
  EXPECT_EQ(BlockColor(kX, 0), Color(0, 1, 0));
  ASSERT_TRUE(theHold.Undo());
  EXPECT_EQ(BlockColor(kX, 0), Color(1, 0, 0));
  RunUntilIdle();
  EXPECT_EQ(Shown(kX), kRed);
}

TEST_F(EditorPickerTest, CancelClosingEscapeAndThePickersEndLeaveSwatchTextureAndHistoryAsTheyWere) {
  std::vector<picker_person::Cancel> ways = picker_person::Cancels();
  ways.push_back({"the picker's end", [](HWND) { DestroyWindow(host::CurrentColorPicker()); }});
  for (const picker_person::Cancel& way : ways) {
    SCOPED_TRACE(way.name);
    const HWND picker = OpenPicker(kX);
    ASSERT_TRUE(picker);
    DragSlider(picker, IDC_COLOR_PICKER_BLUE, {0.5, 1.2}, [&] { ExpectTextureFollows(kX); });
    EXPECT_EQ(tex->col[kX], Color(1, 0, 1));
    way.by(picker);
    EXPECT_FALSE(IsWindow(picker));
    EXPECT_EQ(Shown(kX), kRed);
    EXPECT_EQ(BlockColor(kX, 0), Color(1, 0, 0));
    EXPECT_GT(textureChanges, changesSeen) << "the dependents hear of the colour taken back";
    changesSeen = textureChanges;
    Interval valid = kForeverInterval;
    tex->Update(0, valid);
    EXPECT_EQ(tex->col[kX], Color(1, 0, 0)) << "as the next render sees it";
    EXPECT_FALSE(theHold.Holding());
    EXPECT_TRUE(theHold.UndoLabels().empty());
  }
}

}  // namespace
