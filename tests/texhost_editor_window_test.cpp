// The material editor's window holds the panel as a person sees it, and the
// SVG snapshot draws the panel from those windows.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "material_editor/editor_view.h"
#include "material_editor/editor_window.h"
#include "material_editor/level_bar.h"
#include "material_editor/panel_controls.h"
#include "host/custom_edit_control.h"
#include "host/colorpicker.h"
#include "host/colorswatch_control.h"
#include "host/hold.h"
#include "host/paramblock.h"
#include "plugin_host/map_description.h"
#include "maps/solid_pattern_map.h"
#include "support/rect_printer.h"
#include "support/scene_fixture.h"
#include "support/window_queries.h"
#include "plugin_host/texture_setup.h"

namespace {

using testing::HasSubstr;

// The edges compare strictly, so rectangles that merely touch do not overlap: a title bar with
// bottom 20 above a page with top 20 fails 20 < 20 and gives false.
bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Gives the start of a rect element and stops after the fill's closing quote, so a match does not
// depend on what follows. A RECT of {10, 20, 110, 40} becomes x 10, y 20, width 100, height 20.
std::string SvgRect(const RECT& r, const char* fill) {
  return "<rect x=\"" + std::to_string(r.left) + "\" y=\"" + std::to_string(r.top) + "\" width=\"" +
         std::to_string(r.right - r.left) + "\" height=\"" + std::to_string(r.bottom - r.top) + "\" fill=\"" + fill +
         "\"";
}

// Opens the editor on a new Trihue before a test body runs; the maps are registered before that.
class MaterialEditorWindowTest : public PluginSuite {
 protected:
  void SetUp() override {
    PluginSuite::SetUp();
    texhost::RegisterStandardMaps();
    editor_.Open(texhost::CreateTrihue());
  }
  texhost::MaterialEditor editor_;
};

TEST_F(MaterialEditorWindowTest, TheClientAreaIsThePanelAndNoTwoOfItsWindowsOverlap) {
  const RECT panel = editor_.Panel().Bounds();
  RECT client{};
  GetClientRect(editor_.Window(), &client);
  // GetClientRect always puts left and top at 0, so this also requires the panel's bounds to start
  // at the origin.
  EXPECT_EQ(client, panel);

  std::vector<std::string> titles;
  std::vector<RECT> placed;
  for (const host::RollupPanel::Page& page : editor_.Panel().Pages()) {
    titles.push_back(TextOf(page.titleBar));
    // Title bar and page go in as a pair, so a traced index leads back to its page: index 3 is 3 /
    // 2 = 1, the second title, and being odd it is the page's window.
    placed.push_back(RectInParent(page.titleBar));
    placed.push_back(RectInParent(page.window));
  }
  EXPECT_THAT(titles, testing::ElementsAre("About", "Parameters", "Coordinates"));
  for (size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(placed[i].left, panel.left);
    EXPECT_GE(placed[i].top, panel.top);
    EXPECT_LE(placed[i].right, panel.right);
    EXPECT_LE(placed[i].bottom, panel.bottom);
    // Starting j below i compares each pair once and never a window with itself.
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(placed[i], placed[j])) << "with " << j;
  }
}

TEST_F(MaterialEditorWindowTest, TheSvgDrawsEachTitleBarAndPageWhereItsWindowIs) {
  const std::string svg = texhost::PanelSvg(editor_);
  const RECT panel = editor_.Panel().Bounds();
  // The text runs on to viewBox, which ties these numbers to the size of the whole drawing and not
  // to some rectangle inside it.
  EXPECT_THAT(svg, HasSubstr("width=\"" + std::to_string(panel.right - panel.left) + "\" height=\"" +
                             std::to_string(panel.bottom - panel.top) + "\" viewBox"));
  for (const host::RollupPanel::Page& page : editor_.Panel().Pages()) {
    SCOPED_TRACE(page.title);
    EXPECT_THAT(svg, HasSubstr(SvgRect(RectInParent(page.titleBar), "#c8c8c8")));
    EXPECT_THAT(svg, HasSubstr(SvgRect(RectInParent(page.window), "#f0f0f0")));
    EXPECT_THAT(svg, HasSubstr("font-weight=\"bold\">" + page.title + "</text>"));
  }
}

// What the editor tells its listener of, one edit at a time: each must be
// heard at least once; listening itself changes nothing.
TEST_F(MaterialEditorWindowTest, EveryChangeToWhatASampleShowsIsHeard) {
  int heard = 0;
  editor_.SetChangeListener([&] { ++heard; });
  Texmap* tex = editor_.Texture();
  // Zeroes the count before the edit, so that notices from an earlier step cannot make this one
  // pass.
  auto heardFrom = [&](const char* what, auto&& edit) {
    SCOPED_TRACE(what);
    heard = 0;
    edit();
    EXPECT_GT(heard, 0);
  };
  const texhost::SlotControls x = texhost::FindSlotControls(editor_, 1);
  heardFrom("a pick in a swatch", [&] { host::SwatchPerson::Pick(x.swatch, RGB(1, 2, 3)); });
  // The drag is left open on purpose: the next step needs it under way to cancel it.
  heardFrom("each step of a drag", [&] {
    host::SwatchPerson::Press(x.swatch);
    host::SwatchPerson::Drag(x.swatch, RGB(4, 5, 6));
  });
  heardFrom("a cancelled drag", [&] { host::SwatchPerson::Release(x.swatch, false); });
  // The drag before this was cancelled, so what is left to undo is the first pick in the swatch.
  heardFrom("undo", [&] { editor_.Undo(); });
  heardFrom("a change from outside the panel",
            [&] { texhost::SetTrihueColor(tex, texhost::ColorOption{2, Color(1, 1, 1)}, 0); });
  heardFrom("the time", [&] { editor_.SetTime(400); });
  // The holder keeps its own reference, because the chooser hands out the bare pointer and the
  // test goes on using the map after it is chosen.
  host::RefHolder checker(texhost::BuildMap(texhost::ParseMapOption("z=checker").map));
  editor_.SetSubMapChooser([&](Texmap*, int, const RECT&) { return std::optional<Texmap*>(static_cast<Texmap*>(checker.Get())); });
  heardFrom("a sub-map chosen", [&] {
    SendMessageA(texhost::FindSlotControls(editor_, 3).mapButton, WM_LBUTTONDOWN, 0, 0);
    SendMessageA(texhost::FindSlotControls(editor_, 3).mapButton, WM_LBUTTONUP, 0, 0);
    // The click's messages are sent and handled at once, but the choice of a map waits in a posted
    // message, which has to be dispatched before the slot is filled.
    editor_.DispatchPosted();
  });
  // The next step changes the checker itself, which can reach the editor only if the checker
  // really sits in the slot.
  ASSERT_EQ(tex->GetSubTexmap(3), checker.Get());
  heardFrom("a change in the sub-map's own parameters", [&] {
    auto* block = dynamic_cast<IParamBlock*>(checker.Get()->GetReference(1));
    ASSERT_NE(block, nullptr);
    block->SetValue(0, 0, Color(1, 0, 0));
  });
  // Replacing the texture comes last, since tex and the controls in x belong to the first one. The
  // listener was set once and must still hear after both replacements.
  heardFrom("another texture", [&] { editor_.Retarget(texhost::CreateTrihue()); });
  heardFrom("a new dialog", [&] { editor_.Open(texhost::CreateTrihue()); });
  heard = 0;
  std::ostringstream panel;
  texhost::PrintPanel(panel, editor_);
  EXPECT_EQ(heard, 0) << "reading the panel changes nothing";
}

// A picker left open on the page would change a texture that the dialog no
// longer shows: it ends first, its drag cancelled while the page still hears.
TEST_F(MaterialEditorWindowTest, EndingOrRetargetingTheDialogEndsAnOpenPickerAndCancelsItsDrag) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"close", [&] { editor_.Close(); }},
      {"retarget", [&] { editor_.Retarget(texhost::CreateTrihue()); }},
      {"open", [&] { editor_.Open(texhost::CreateTrihue()); }},
  };
  for (const auto& [name, end] : ways) {
    SCOPED_TRACE(name);
    // Opening afresh gives each way its own texture and dialog, also after the row that closed the
    // editor.
    editor_.Open(texhost::CreateTrihue());
    // Held here because the editor lets go of this texture when the dialog ends, and its colour is
    // read after that.
    host::RefHolder edited(editor_.Texture());
    ASSERT_TRUE(host::SwatchPerson::Press(texhost::FindSlotControls(editor_, 1).swatch));
    ASSERT_NE(host::CurrentColorPicker(), nullptr);
    host::SwatchPerson::Drag(texhost::FindSlotControls(editor_, 1).swatch, RGB(1, 2, 3));
    // The test never releases the swatch, so the ending itself must close the picker, the drag and
    // its hold.
    end();
    EXPECT_EQ(host::CurrentColorPicker(), nullptr);
    EXPECT_EQ(theHold.Holding(), 0);
    EXPECT_TRUE(theHold.UndoLabels().empty());
    Color x;
    Interval valid = kForeverInterval;
    // Parameter 1 is the X colour, read at time 0. It starts as red; had the dragged RGB(1, 2, 3)
    // stayed, it would be nearly black.
    dynamic_cast<IParamBlock*>(edited.Get()->GetReference(1))->GetValue(1, 0, x, valid);
    EXPECT_EQ(x, Color(1, 0, 0)) << "the drag's colour is taken back";
  }
}

// What a person does with the mouse on the map buttons and the level bar,
// message by message, as the window's own handling takes it.
class MaterialEditorLevelsTest : public MaterialEditorWindowTest {
 protected:
  void SetUp() override {
    MaterialEditorWindowTest::SetUp();
    // The ask is recorded before the answer is looked at, so a request that gets no map still
    // counts. An empty answer_ returns nullopt; otherwise each ask builds a new map from the text.
    editor_.SetSubMapChooser([this](Texmap*, int slot, const RECT& anchor) -> std::optional<Texmap*> {
      asks_.push_back({slot, anchor});
      if (answer_.empty()) return std::nullopt;
      return texhost::BuildMap(texhost::ReadMapDescription(answer_, answer_));
    });
    editor_.SetFailureListener([this](const std::string& why) { failures_.push_back(why); });
  }
  static void Click(HWND button) {
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  }
  // Dispatches after the click, since a map button's action is posted. A click on an empty slot
  // asks for a map, and on a full one goes into that map.
  void ClickMapButton(int slot) {
    Click(texhost::FindSlotControls(editor_, slot).mapButton);
    editor_.DispatchPosted();
  }
  static RECT ScreenRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
  }

  // One request to the chooser; the anchor is in screen coordinates, which is why tests compare it
  // with ScreenRect.
  struct Ask {
    int slot;
    RECT anchor;
  };
  std::vector<Ask> asks_;
  // Read at the moment of the ask, so a test sets it before the click.
  std::string answer_;
  std::vector<std::string> failures_;
};

TEST_F(MaterialEditorLevelsTest, AMapButtonAsksForAnEmptySlotAndOpensTheLevelOfAFullOne) {
  const RECT button = ScreenRect(texhost::FindSlotControls(editor_, 1).mapButton);
  answer_ = "checker";
  ClickMapButton(1);
  ASSERT_EQ(asks_.size(), 1u);
  EXPECT_EQ(asks_[0].slot, 1);
  EXPECT_EQ(asks_[0].anchor, button) << "the menu opens at the button";
  Texmap* checker = editor_.Texture()->GetSubTexmap(1);
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(theHold.UndoLabels(), std::vector<std::string>{"Map Change"});

  ClickMapButton(1);
  EXPECT_EQ(asks_.size(), 1u) << "a full slot's button asks nothing";
  // Current is the map whose level is shown, while Texture stays the top of the tree.
  EXPECT_EQ(editor_.Current(), checker);
  EXPECT_EQ(editor_.PathText(), "Trihue > X Color: Checker");
  EXPECT_EQ(TextOf(editor_.Bar().Control(texhost::LevelBar::kPathId)), "Trihue > X Color: Checker");
  EXPECT_TRUE(failures_.empty());
}

TEST_F(MaterialEditorLevelsTest, TheBarsUpKindAndNameActOnTheLevelShown) {
  const texhost::LevelBar& bar = editor_.Bar();
  EXPECT_TRUE(GetWindowLongA(bar.Control(texhost::LevelBar::kUpId), GWL_STYLE) & WS_DISABLED) << "at the top";
  answer_ = "checker";
  // The first click puts the checker in the slot and the second opens its level.
  ClickMapButton(3);
  ClickMapButton(3);
  ASSERT_EQ(editor_.PathText(), "Trihue > Z Color: Checker");
  EXPECT_FALSE(GetWindowLongA(bar.Control(texhost::LevelBar::kKindId), GWL_STYLE) & WS_DISABLED);

  answer_ = "noise";
  Click(bar.Control(texhost::LevelBar::kKindId));
  ASSERT_EQ(asks_.size(), 2u);
  // The slot asked for is the one in the parent that holds the shown map, so the new kind replaces
  // the checker there and its level is shown straight away.
  EXPECT_EQ(asks_[1].slot, 3);
  EXPECT_EQ(asks_[1].anchor, ScreenRect(bar.Control(texhost::LevelBar::kKindId)));
  EXPECT_EQ(editor_.PathText(), "Trihue > Z Color: Noise");

  EXPECT_EQ(host::EditPerson::Enter(bar.Control(texhost::LevelBar::kNameId), "Clouds"), host::EntryResult::kEntered);
  EXPECT_EQ(editor_.PathText(), "Trihue > Z Color: Clouds (Noise)");
  Click(bar.Control(texhost::LevelBar::kUpId));
  EXPECT_EQ(editor_.Current(), editor_.Texture());
  EXPECT_EQ(TextOf(texhost::FindSlotControls(editor_, 3).mapButton), "Clouds (Noise)");
  // The checker, the noise that replaced it and the new name make three entries; moving between
  // levels adds none.
  EXPECT_EQ(theHold.UndoLabels(), (std::vector<std::string>{"Map Change", "Map Change", "Rename"}));
  EXPECT_TRUE(failures_.empty());
}

TEST_F(MaterialEditorLevelsTest, NoMenuOpensWhileADragIsUnderWay) {
  answer_ = "checker";
  ClickMapButton(0);
  ClickMapButton(0);
  Texmap* checker = editor_.Current();
  // The press is not released yet, so the click on the kind button below falls in the middle of
  // the drag.
  host::SwatchPerson::Press(texhost::FindSwatch(editor_, "color1", "press"));
  answer_ = "noise";
  Click(editor_.Bar().Control(texhost::LevelBar::kKindId));
  // The one ask is from filling slot 0. The kind button asks within the click itself, as the test
  // above relies on, so nothing is still waiting to be dispatched here.
  EXPECT_EQ(asks_.size(), 1u);
  host::SwatchPerson::Release(texhost::FindSwatch(editor_, "color1", "release"), true);
  EXPECT_EQ(editor_.Current(), checker);
  EXPECT_EQ(editor_.Texture()->GetSubTexmap(0), checker);
}

// The top uses one Trihue in three slots: what goes into that Trihue costs
// three times over.
TEST_F(MaterialEditorLevelsTest, AChoiceThatTheBoundRefusesIsReportedAndChangesNothing) {
  Texmap* shared = texhost::CreateTrihue();
  // Set directly and not through the editor, so no undo entry is made and the empty undo list at
  // the end can be checked.
  for (int slot = 0; slot < 3; ++slot) editor_.Texture()->SetSubTexmap(slot, shared);
  Texmap* deep = texhost::CreateTrihue();  // 5461 evaluations a sample
  // A level costs itself plus four times the one below: 1, 5, 21, 85, 341, 1365, 5461.
  for (int level = 0; level < 6; ++level) {
    Texmap* below = texhost::CreateTrihue();
    for (int slot = 0; slot < 4; ++slot) below->SetSubTexmap(slot, deep);
    deep = below;
  }
  host::RefHolder deepHeld(deep);
  // Slot 0 is already full, so this opens the shared map's level, and the next click is on that
  // map's own slot 3.
  ClickMapButton(0);
  ASSERT_EQ(editor_.Current(), shared);
  editor_.SetSubMapChooser([&](Texmap*, int, const RECT&) { return std::optional<Texmap*>(deep); });
  ClickMapButton(3);
  ASSERT_EQ(failures_.size(), 1u);
  // With the deep map the shared one costs 1 + 5461 = 5462, and the top uses it three times: 1 + 3
  // * 5462 = 16387.
  EXPECT_THAT(failures_[0], HasSubstr("that map in slot z would make one sample of the texture cost 16387 evaluations"));
  EXPECT_EQ(shared->GetSubTexmap(3), nullptr);
  EXPECT_TRUE(theHold.UndoLabels().empty());
}

}  // namespace
