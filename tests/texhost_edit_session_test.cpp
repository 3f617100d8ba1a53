// The editing session in process: each of a script's commands on the panel's
// spinners and choices is what a person's action on them is, and a command
// the panel cannot take changes nothing.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/hold.h"
#include "host/paramblock.h"
#include "host/printers.h"
#include "maps/solid_pattern_map.h"
#include "material_editor/edit_session.h"
#include "material_editor/editor_view.h"
#include "material_editor/editor_window.h"
#include "plugin_host/coords_description.h"
#include "plugin_host/texture_setup.h"
#include "scene/sample_cost.h"
#include "support/scene_fixture.h"
#include "text/errors.h"

namespace {

using testing::HasSubstr;

// Drives an EditSession line by line on an open editor that holds the default texture. Tests check
// results in three places that must agree: the parameter block, the panel's printed text and the
// labels on theHold's undo list.
class EditSessionTest : public PluginSuite {
 protected:
  void SetUp() override {
    PluginSuite::SetUp();
    // The kinds are registered before the editor opens and before a script line such as 'map x
    // checker' names one.
    texhost::RegisterStandardMaps();
    editor_.Open(texhost::BuildEditedTexture(texhost::TextureOptions{}));
  }
  // Animate mode is the host's and not the editor's, so a test that turns it on would pass it to
  // the next one.
  void TearDown() override { host::SetAnimateMode(false); }

  // The line number goes up before the command runs, so a refused line is counted too, and
  // numbering starts at 1.
  void Run(const std::string& line) { session_.Run(texhost::SplitWords(line), ++lines_); }
  // Runs a line that the session must refuse with an error that says `error`.
  void ExpectRefused(const std::string& line, const char* error) {
    // ADD_FAILURE does not throw, so a line that is taken is reported here and the test goes on to
    // its checks of the state.
    try {
      Run(line);
      ADD_FAILURE() << "taken";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), HasSubstr(error));
    }
  }
  // What `paint` then `show` prints.
  std::string Shown() {
    // Pending window work is finished first, so the text is of the panel after the last command.
    editor_.RunUntilIdle();
    std::ostringstream out;
    texhost::PrintPanel(out, editor_);
    return out.str();
  }
  // Reads the generator's own block and not the spinners, so a test can tell a changed value from
  // a changed display. The validity interval is required by GetValue and not used afterwards. Only
  // for parameters that hold a Point3.
  Point3 Generator(int param, TimeValue t = 0) {
    Point3 p;
    Interval valid = kForeverInterval;
    texhost::GeneratorBlockOf(editor_.Texture())->GetValue(param, t, p, valid);
    return p;
  }

  // The session refers to the editor, so the editor is declared first: it is built before the
  // session and destroyed after it.
  texhost::MaterialEditor editor_;
  texhost::EditSession session_{editor_};
  long lines_ = 0;
};

TEST_F(EditSessionTest, ASpinIsOneUndoStepAndACancelledOneNone) {
  // Three values are one drag: the generator ends at the last, -2, and a single label is left for
  // all of them.
  Run("spin offset.x 0.5 1.5 -2");
  EXPECT_EQ(Generator(kXYZGenOffset), Point3(-2, 0, 0));
  EXPECT_THAT(Shown(), HasSubstr("  spinner \"Offset X\" -2\n"));
  Run("spin OffsetY 4 cancel");  // names compare without case, blanks or dots
  EXPECT_EQ(Generator(kXYZGenOffset), Point3(-2, 0, 0));
  // Still the one label from the first spin; the cancelled one added none, so the undo below takes
  // back the -2.
  EXPECT_EQ(theHold.UndoLabels(), std::vector<std::string>{"Param Change"});
  Run("undo");
  EXPECT_EQ(Generator(kXYZGenOffset), Point3(0, 0, 0));
  EXPECT_THAT(Shown(), HasSubstr("  spinner \"Offset X\" 0\n"));
}

TEST_F(EditSessionTest, ASpinnerDragInStepsIsOpenFromItsPressToItsRelease) {
  Run("press offset.y");
  Run("move offset.y 1");
  Run("move offset.y 3");
  EXPECT_EQ(Generator(kXYZGenOffset), Point3(0, 3, 0)) << "the generator follows each step";
  // The value has already changed, but the step joins the undo list only at the release.
  EXPECT_TRUE(theHold.UndoLabels().empty());
  Run("release offset.y");
  EXPECT_EQ(theHold.UndoLabels(), std::vector<std::string>{"Param Change"});
  EXPECT_THROW(Run("move offset.y 4"), texhost::CommandError) << "no press";
  // A script that ends with the arrow held has the drag cancelled.
  Run("press tiling.x");
  Run("move tiling.x 5");
  // The end of the script reports the arrow still held and also puts tiling back to 1,1,1, closing
  // the hold so that later steps are not swallowed by it.
  EXPECT_THROW(session_.EndScript("script"), texhost::CommandError);
  EXPECT_EQ(Generator(kXYZGenTiling), Point3(1, 1, 1));
  EXPECT_FALSE(theHold.Holding());
}

TEST_F(EditSessionTest, ANumberTypedAndAChoiceClickedAreAStepEach) {
  Run("type tiling.z 0.25");
  Run("choose source world");
  EXPECT_EQ(Generator(kXYZGenTiling), Point3(1, 1, 0.25f));
  const std::string shown = Shown();
  EXPECT_THAT(shown, HasSubstr("  spinner \"Tiling Z\" 0.25\n"));
  EXPECT_THAT(shown, HasSubstr("  choice \"Source\" \"World XYZ\"\n"));
  // Two different controls leave the same label. The one undo below takes back only the choice,
  // the later of the two.
  EXPECT_EQ(theHold.UndoLabels(), (std::vector<std::string>{"Param Change", "Param Change"}));
  Run("undo");
  EXPECT_THAT(Shown(), HasSubstr("  choice \"Source\" \"Object XYZ\"\n"));
}

TEST_F(EditSessionTest, InAnimateModeASpinKeysTheGeneratorAtTheEditorsTime) {
  Run("time 600");
  Run("animate on");
  Run("spin angle.y 45");
  EXPECT_EQ(Generator(kXYZGenAngle, 600), Point3(0, 45, 0));
  // The change at 600 makes a key there and leaves the value at time 0 as it was, so the panel
  // shows 0 again once the time goes back.
  EXPECT_EQ(Generator(kXYZGenAngle, 0), Point3(0, 0, 0));
  Run("time 0");
  EXPECT_THAT(Shown(), HasSubstr("  spinner \"Angle Y\" 0\n"));
}

// A script line and a part of the message it must be refused with.
struct BadCommand {
  const char* line;
  const char* error;
};

TEST_F(EditSessionTest, ACommandThePanelCannotTakeIsAnErrorAndChangesNothing) {
  Run("spin offset.z 3");  // a step to keep
  // In 'spin angle.x 10 -40000' the first value is within the limits, yet nothing of it may stay.
  // Typed numbers may have an exponent, so -2e5 is read as -200000 and fails on the limits, while
  // 0x10 is no number at all.
  const BadCommand cases[] = {
      {"spin nope 1", "spin: 'nope' is not one of offset.x, offset.y, offset.z, tiling.x"},
      {"spin offset.x 100001", "spin offset.x: 100001 is outside the spinner's limits -100000..100000"},
      {"spin angle.x 10 -40000", "spin angle.x: -40000 is outside the spinner's limits -36000..36000"},
      {"spin offset.x ten", "spin offset.x: 'ten' is not a finite number"},
      {"spin offset.x cancel", "expected 'spin SPINNER VALUE [VALUE ...] [cancel]'"},
      {"type tiling.x abc", "type tiling.x abc: 'abc' is not a number; the field shows 1 again"},
      {"type tiling.x 0x10", "type tiling.x 0x10: '0x10' is not a number; the field shows 1 again"},
      {"type tiling.x -2e5", "type tiling.x -2e5: -200000 is outside the spinner's limits -100000..100000"},
      {"type offset.x", "expected 'type SPINNER VALUE'"},
      {"choose source screen", "choose source: 'screen' is not one of object, world"},
      {"choose colour red", "choose: 'colour' is not one of source"},
      {"pick color1 1,2,3", "pick: 'color1' is not one of origin, x, y, z"},
  };
  // Taken once, ahead of the loop, so a trace left by one case also fails the cases after it.
  const std::string before = Shown();
  for (const BadCommand& c : cases) {
    SCOPED_TRACE(c.line);
    ExpectRefused(c.line, c.error);
    // A refused command must not leave a hold open, or the next step would fall into it.
    EXPECT_FALSE(theHold.Holding());
    EXPECT_EQ(Shown(), before);
  }
  EXPECT_EQ(Generator(kXYZGenOffset), Point3(0, 0, 3));
}

// The texture outlives its dialog, so the block can still be read after the close to show that the
// refused lines did not reach it.
TEST_F(EditSessionTest, AClosedDialogsControlsRefuseTheScript) {
  Run("close");
  for (const char* line : {"spin offset.x 1", "type offset.x 1", "choose source world"}) {
    SCOPED_TRACE(line);
    EXPECT_THROW(Run(line), texhost::CommandError);
  }
  EXPECT_EQ(Generator(kXYZGenOffset), Point3(0, 0, 0));
  EXPECT_TRUE(theHold.UndoLabels().empty());
}

}  // namespace

namespace {

// Adds what tests of sub-maps need: the path of the level shown, the map in a slot and the pages'
// titles. Slots count as origin 0, x 1, y 2, z 3.
class EditLevelsTest : public EditSessionTest {
 protected:
  std::string Path() { return editor_.PathText(); }
  Texmap* SlotMap(Texmap* tex, int slot) { return tex->GetSubTexmap(slot); }
  static float SizeOf(Texmap* map) {
    float size = 0;
    Interval valid = kForeverInterval;
    // The map's own parameters are at reference 1, apart from its coordinates. The map must be one
    // whose block there has kSize.
    dynamic_cast<IParamBlock*>(map->GetReference(1))->GetValue(texhost::SolidPatternMap::kSize, 0, size, valid);
    return size;
  }
  static std::vector<std::string> PageTitles(const texhost::MaterialEditor& editor) {
    std::vector<std::string> titles;
    for (const auto& page : editor.Panel().Pages()) titles.push_back(page.title);
    return titles;
  }
};

// Slot x goes from empty to checker, noise and empty again. Comparing pointers shows that undo and
// redo put back the same objects and not equal copies, which is why the checker still has size 3.
TEST_F(EditLevelsTest, ChoosingReplacingAndEmptyingAMapAreStepsThatPutBackTheSameObject) {
  Texmap* top = editor_.Texture();
  Run("map x checker:size=3");
  Texmap* checker = SlotMap(top, 1);
  ASSERT_NE(checker, nullptr);
  Run("map x noise");
  Texmap* noise = SlotMap(top, 1);
  Run("map x none");
  EXPECT_EQ(SlotMap(top, 1), nullptr);
  EXPECT_EQ(theHold.UndoLabels(), (std::vector<std::string>{"Map Change", "Map Change", "Map Change"}));
  Run("undo");
  EXPECT_EQ(SlotMap(top, 1), noise);
  Run("undo");
  EXPECT_EQ(SlotMap(top, 1), checker) << "the very map, with its own settings";
  EXPECT_EQ(SizeOf(checker), 3);
  Run("undo");
  EXPECT_EQ(SlotMap(top, 1), nullptr);
  Run("redo");
  Run("redo");
  EXPECT_EQ(SlotMap(top, 1), noise);
  // The slot's colour stays beside the map. Colours print as 0x00BBGGRR, so 0x000000FF is red.
  EXPECT_THAT(Shown(), HasSubstr("  swatch \"X Color\" 0x000000FF map \"Noise\"\n"));
}

TEST_F(EditLevelsTest, ASubMapHasALevelOfItsOwnWithItsOwnPagesAndUndoWorksWhereverThePanelStands) {
  Texmap* top = editor_.Texture();
  Run("map x checker");
  Run("open x");
  Texmap* checker = SlotMap(top, 1);
  EXPECT_EQ(editor_.Current(), checker);
  EXPECT_EQ(Path(), "Map #1 > X Color: Checker");
  EXPECT_THAT(PageTitles(editor_), testing::ElementsAre("Parameters", "Coordinates"));
  Run("pick color2 255,0,0");
  Run("spin size 2.5");
  // The same spinner name reaches another generator here, because names are looked up on the pages
  // of the level shown.
  Run("spin offset.z 1");  // the checker's own generator
  const std::string shown = Shown();
  EXPECT_EQ(shown.substr(0, shown.find("page 2")),
            "path \"Map #1 > X Color: Checker\"\n"
            "name \"\"\n"
            "page 1 \"Parameters\"\n"
            "  swatch \"Color 1\" 0x00000000\n"
            "  swatch \"Color 2\" 0x000000FF\n"
            "  spinner \"Size\" 2.5\n");
  EXPECT_THAT(shown, HasSubstr("  spinner \"Offset Z\" 1\n"));
  EXPECT_THAT(shown, HasSubstr("texture \"Color 1\" 0x00000000, \"Color 2\" 0x000000FF\n"));
  Run("parent");
  EXPECT_EQ(editor_.Current(), top);
  EXPECT_EQ(Path(), "Map #1");
  // Undone in order from the top level, each where it was made.
  Run("undo");
  Run("undo");
  EXPECT_EQ(SizeOf(checker), 10);
  Run("undo");
  EXPECT_EQ(SlotMap(top, 1), checker) << "the colour came back first, the map is still there";
  Run("undo");
  EXPECT_EQ(SlotMap(top, 1), nullptr);
  EXPECT_TRUE(theHold.UndoLabels().empty());
}

TEST_F(EditLevelsTest, AnUndoThatTakesTheLevelShownAwayShowsTheLevelAboveAndRedoKeepsItThere) {
  Run("map z trihue");
  Run("open z");
  Run("map y checker");
  Run("open y");
  EXPECT_EQ(Path(), "Map #1 > Z Color: Trihue > Y Color: Checker");
  // Opening a level is no undo step, so this takes back 'map y checker' and not 'open y'. The
  // level shown has then lost its slot, and the panel falls back to the Trihue that held it.
  Run("undo");  // the checker leaves its slot
  EXPECT_EQ(Path(), "Map #1 > Z Color: Trihue");
  // Redo puts the checker back into slot y, but the panel stays where it is and does not go down
  // again.
  Run("redo");
  EXPECT_EQ(Path(), "Map #1 > Z Color: Trihue");
  Run("undo");
  Run("undo");  // the nested Trihue leaves the top's slot
  EXPECT_EQ(Path(), "Map #1");
  EXPECT_EQ(editor_.Current(), editor_.Texture());
}

TEST_F(EditLevelsTest, KindReplacesOrEmptiesTheMapAtItsOwnLevel) {
  Texmap* top = editor_.Texture();
  Run("map x checker");
  Texmap* checker = SlotMap(top, 1);
  Run("open x");
  // Replaces the map in the slot it hangs from, so the panel now stands on a new object at the
  // same place in the path.
  Run("kind noise:size=2");
  EXPECT_EQ(Path(), "Map #1 > X Color: Noise");
  EXPECT_EQ(editor_.Current(), SlotMap(top, 1));
  Run("undo");
  EXPECT_EQ(Path(), "Map #1 > X Color: Checker") << "the level follows its slot";
  EXPECT_EQ(editor_.Current(), checker);
  // With the slot empty there is no level left to show, so the panel goes up to the top.
  Run("kind none");
  EXPECT_EQ(Path(), "Map #1");
  EXPECT_EQ(SlotMap(top, 1), nullptr);
  Run("undo");
  EXPECT_EQ(SlotMap(top, 1), checker);
  // Both 'kind' steps are undone; the label left is that of 'map x checker'.
  EXPECT_EQ(theHold.UndoLabels(), (std::vector<std::string>{"Map Change"}));
}

TEST_F(EditLevelsTest, NameRenamesTheLevelShownAsAStepAndTheButtonAboveShowsIt) {
  Run("map x checker");
  Run("open x");
  // The name is the rest of the line, blanks included. Below the top the path adds the kind in
  // brackets after a name, and shows the kind alone for a map without one.
  Run("name Rough floor");
  EXPECT_EQ(Path(), "Map #1 > X Color: Rough floor (Checker)");
  Run("parent");
  EXPECT_THAT(Shown(), HasSubstr("  swatch \"X Color\" 0x000000FF map \"Rough floor (Checker)\"\n"));
  Run("name Marble");
  EXPECT_EQ(Path(), "Marble");
  EXPECT_EQ(theHold.UndoLabels(), (std::vector<std::string>{"Map Change", "Rename", "Rename"}));
  // The two renames were made at different levels, and both are undone from the top.
  Run("undo");
  Run("undo");
  EXPECT_EQ(Path(), "Map #1");
  EXPECT_THAT(Shown(), HasSubstr("  swatch \"X Color\" 0x000000FF map \"Checker\"\n"));
}

TEST_F(EditLevelsTest, ARetargetBelowTheTopShowsTheNewTextureAtTheTop) {
  Run("map x checker");
  Run("open x");
  Run("retarget");
  // The level that was open belongs to the old texture, so the panel must leave it and show the
  // new one from its top, with the dialog following.
  EXPECT_EQ(editor_.Current(), editor_.Texture());
  EXPECT_EQ(editor_.PathText(), "Trihue");
  EXPECT_THAT(PageTitles(editor_), testing::ElementsAre("About", "Parameters", "Coordinates"));
  EXPECT_EQ(editor_.Dialog()->GetThing(), editor_.Texture());
}

TEST_F(EditLevelsTest, ACommandAtTheWrongLevelIsAnErrorAndChangesNothing) {
  Run("map y checker");
  // Slot y is filled and x is not, so 'open x' here fails for the empty slot and not for an
  // unknown name.
  const BadCommand atTop[] = {
      {"parent", "parent: the panel shows the top level"},
      {"open x", "open x: the slot holds no map (map x KIND puts one there)"},
      {"open w", "open: 'w' is not one of origin, x, y, z"},
      {"kind noise", "kind: the top level is no map of a slot"},
      {"spin size 3", "spin: 'size' is not one of offset.x"},
  };
  // The checker has swatches and no slots, so words that work at the top fail here. The last line
  // names a good kind with a bad colour and must not replace the map.
  const BadCommand atChecker[] = {
      {"open x", "open: the Checker at the level shown has no slots for maps ('parent' goes up)"},
      {"map x noise", "map: the Checker at the level shown has no slots for maps"},
      {"set x 1,2,3", "set: the Checker at the level shown has no slots for maps"},
      {"pick x 1,2,3", "pick: 'x' is not one of color1, color2"},
      {"kind bogus", "kind bogus: 'bogus' is not one of none, checker, noise, trihue"},
      {"kind checker:color1=300,0,0", "300 is outside 0..1"},
  };
  // The lists differ in length, so both are copied into vectors to give the two pairs one type.
  // The top comes first because the second pass opens y and stays there.
  for (const auto& [level, cases] : {std::pair{"top", std::vector<BadCommand>(std::begin(atTop), std::end(atTop))},
                                     std::pair{"checker", std::vector<BadCommand>(std::begin(atChecker), std::end(atChecker))}}) {
    SCOPED_TRACE(level);
    if (std::string(level) == "checker") Run("open y");
    const std::string before = Shown();
    const std::string path = Path();
    for (const BadCommand& c : cases) {
      SCOPED_TRACE(c.line);
      ExpectRefused(c.line, c.error);
      EXPECT_EQ(Shown(), before);
      EXPECT_EQ(Path(), path);
    }
  }
  // Only the map put in at the start is on the list: opening y and the refused lines added
  // nothing.
  EXPECT_EQ(theHold.UndoLabels(), (std::vector<std::string>{"Map Change"}));
}

// A sub-map's level is held to the bound of what a sample of the top texture
// costs, however many times the top uses it: a Trihue in all four slots of
// the top multiplies what goes into it by four.
TEST_F(EditLevelsTest, AChoiceAtALevelIsHeldToTheBoundOfTheTopTexturesCost) {
  Texmap* top = editor_.Texture();
  Texmap* shared = texhost::CreateTrihue();
  for (int slot = 0; slot < 4; ++slot) top->SetSubTexmap(slot, shared);
  Texmap* deep = texhost::CreateTrihue();  // 1 + 4 + 16 + ... + 4^6 = 5461 evaluations
  // Each round wraps the map so far in a Trihue that uses it four times, so the cost goes 1, 5,
  // 21, 85, 341, 1365, 5461. One object in four slots counts four times.
  for (int level = 0; level < 6; ++level) {
    Texmap* below = texhost::CreateTrihue();
    for (int slot = 0; slot < 4; ++slot) below->SetSubTexmap(slot, deep);
    deep = below;
  }
  ASSERT_EQ(texhost::SampleCostCounter().CostOf(deep), 5461u);
  Run("open x");
  // Alone, the shared Trihue would cost 1 + 5461 = 5462, which is taken. The top uses it in four
  // slots, so the whole would be 1 + 4 * 5462 = 21849, which is refused.
  EXPECT_NO_THROW(texhost::CheckSubMapChoice(shared, 0, deep, "origin")) << "on its own the level could take it";
  try {
    editor_.ChangeSubMap(0, deep);
    ADD_FAILURE() << "taken";
  } catch (const texhost::CommandError& e) {
    EXPECT_THAT(e.what(), HasSubstr("that map in slot origin would make one sample of the texture cost 21849 evaluations"));
  }
  // The refusal comes before the change, so the slot is still empty.
  EXPECT_EQ(shared->GetSubTexmap(0), nullptr);
}

}  // namespace
