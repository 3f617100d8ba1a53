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
#include "support/scene_fixture.h"
#include "text/errors.h"

namespace {

using testing::HasSubstr;

class EditSessionTest : public PluginSuite {
 protected:
  void SetUp() override {
    PluginSuite::SetUp();
    texhost::RegisterStandardMaps();
    editor_.Open(texhost::CreateTrihue());
  }
  void TearDown() override { host::SetAnimateMode(false); }

  void Run(const std::string& line) { session_.Run(texhost::SplitWords(line)); }
  // What `paint` then `show` prints.
  std::string Shown() {
    editor_.RunUntilIdle();
    std::ostringstream out;
    texhost::PrintPanel(out, editor_);
    return out.str();
  }
  Point3 Generator(int param, TimeValue t = 0) {
    Point3 p;
    Interval valid = kForeverInterval;
    texhost::GeneratorBlockOf(editor_.Texture())->GetValue(param, t, p, valid);
    return p;
  }

  texhost::MaterialEditor editor_;
  texhost::EditSession session_{editor_};
};

TEST_F(EditSessionTest, ASpinIsOneUndoStepAndACancelledOneNone) {
  Run("spin offset.x 0.5 1.5 -2");
  EXPECT_EQ(Generator(kXYZGenOffset), Point3(-2, 0, 0));
  EXPECT_THAT(Shown(), HasSubstr("  spinner \"Offset X\" -2\n"));
  Run("spin OffsetY 4 cancel");  // names compare without case, blanks or dots
  EXPECT_EQ(Generator(kXYZGenOffset), Point3(-2, 0, 0));
  EXPECT_EQ(theHold.UndoLabels(), std::vector<std::string>{"Param Change"});
  Run("undo");
  EXPECT_EQ(Generator(kXYZGenOffset), Point3(0, 0, 0));
  EXPECT_THAT(Shown(), HasSubstr("  spinner \"Offset X\" 0\n"));
}

TEST_F(EditSessionTest, ANumberTypedAndAChoiceClickedAreAStepEach) {
  Run("type tiling.z 0.25");
  Run("choose source world");
  EXPECT_EQ(Generator(kXYZGenTiling), Point3(1, 1, 0.25f));
  const std::string shown = Shown();
  EXPECT_THAT(shown, HasSubstr("  spinner \"Tiling Z\" 0.25\n"));
  EXPECT_THAT(shown, HasSubstr("  choice \"Source\" \"World XYZ\"\n"));
  EXPECT_EQ(theHold.UndoLabels(), (std::vector<std::string>{"Param Change", "Param Change"}));
  Run("undo");
  EXPECT_THAT(Shown(), HasSubstr("  choice \"Source\" \"Object XYZ\"\n"));
}

TEST_F(EditSessionTest, InAnimateModeASpinKeysTheGeneratorAtTheEditorsTime) {
  Run("time 600");
  Run("animate on");
  Run("spin angle.y 45");
  EXPECT_EQ(Generator(kXYZGenAngle, 600), Point3(0, 45, 0));
  EXPECT_EQ(Generator(kXYZGenAngle, 0), Point3(0, 0, 0));
  Run("time 0");
  EXPECT_THAT(Shown(), HasSubstr("  spinner \"Angle Y\" 0\n"));
}

struct BadCommand {
  const char* line;
  const char* error;
};

TEST_F(EditSessionTest, ACommandThePanelCannotTakeIsAnErrorAndChangesNothing) {
  Run("spin offset.z 3");  // a step to keep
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
  const std::string before = Shown();
  for (const BadCommand& c : cases) {
    SCOPED_TRACE(c.line);
    try {
      Run(c.line);
      ADD_FAILURE() << "taken";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error));
    }
    EXPECT_FALSE(theHold.Holding());
    EXPECT_EQ(Shown(), before);
  }
  EXPECT_EQ(Generator(kXYZGenOffset), Point3(0, 0, 3));
}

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
