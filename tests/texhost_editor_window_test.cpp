// The material editor's window holds the panel as a person sees it, and the
// SVG snapshot draws the panel from those windows.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "material_editor/editor_view.h"
#include "material_editor/editor_window.h"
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

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string SvgRect(const RECT& r, const char* fill) {
  return "<rect x=\"" + std::to_string(r.left) + "\" y=\"" + std::to_string(r.top) + "\" width=\"" +
         std::to_string(r.right - r.left) + "\" height=\"" + std::to_string(r.bottom - r.top) + "\" fill=\"" + fill +
         "\"";
}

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
  EXPECT_EQ(client, panel);

  std::vector<std::string> titles;
  std::vector<RECT> placed;
  for (const host::RollupPanel::Page& page : editor_.Panel().Pages()) {
    titles.push_back(TextOf(page.titleBar));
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
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(placed[i], placed[j])) << "with " << j;
  }
}

TEST_F(MaterialEditorWindowTest, TheSvgDrawsEachTitleBarAndPageWhereItsWindowIs) {
  const std::string svg = texhost::PanelSvg(editor_);
  const RECT panel = editor_.Panel().Bounds();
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
  auto heardFrom = [&](const char* what, auto&& edit) {
    SCOPED_TRACE(what);
    heard = 0;
    edit();
    EXPECT_GT(heard, 0);
  };
  const texhost::SlotControls x = texhost::FindSlotControls(editor_, 1);
  heardFrom("a pick in a swatch", [&] { host::SwatchPerson::Pick(x.swatch, RGB(1, 2, 3)); });
  heardFrom("each step of a drag", [&] {
    host::SwatchPerson::Press(x.swatch);
    host::SwatchPerson::Drag(x.swatch, RGB(4, 5, 6));
  });
  heardFrom("a cancelled drag", [&] { host::SwatchPerson::Release(x.swatch, false); });
  heardFrom("undo", [&] { editor_.Undo(); });
  heardFrom("a change from outside the panel",
            [&] { texhost::SetTrihueColor(tex, texhost::ColorOption{2, Color(1, 1, 1)}, 0); });
  heardFrom("the time", [&] { editor_.SetTime(400); });
  host::RefHolder checker(texhost::BuildMap(texhost::ParseMapOption("z=checker").map));
  editor_.SetSubMapChooser([&](Texmap*, int, const RECT&) { return std::optional<Texmap*>(static_cast<Texmap*>(checker.Get())); });
  heardFrom("a sub-map chosen", [&] {
    SendMessageA(texhost::FindSlotControls(editor_, 3).mapButton, WM_LBUTTONDOWN, 0, 0);
    SendMessageA(texhost::FindSlotControls(editor_, 3).mapButton, WM_LBUTTONUP, 0, 0);
    editor_.DispatchPosted();
  });
  ASSERT_EQ(tex->GetSubTexmap(3), checker.Get());
  heardFrom("a change in the sub-map's own parameters", [&] {
    auto* block = dynamic_cast<IParamBlock*>(checker.Get()->GetReference(1));
    ASSERT_NE(block, nullptr);
    block->SetValue(0, 0, Color(1, 0, 0));
  });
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
    editor_.Open(texhost::CreateTrihue());
    host::RefHolder edited(editor_.Texture());
    ASSERT_TRUE(host::SwatchPerson::Press(texhost::FindSlotControls(editor_, 1).swatch));
    ASSERT_NE(host::CurrentColorPicker(), nullptr);
    host::SwatchPerson::Drag(texhost::FindSlotControls(editor_, 1).swatch, RGB(1, 2, 3));
    end();
    EXPECT_EQ(host::CurrentColorPicker(), nullptr);
    EXPECT_EQ(theHold.Holding(), 0);
    EXPECT_TRUE(theHold.UndoLabels().empty());
    Color x;
    Interval valid = kForeverInterval;
    dynamic_cast<IParamBlock*>(edited.Get()->GetReference(1))->GetValue(1, 0, x, valid);
    EXPECT_EQ(x, Color(1, 0, 0)) << "the drag's colour is taken back";
  }
}

}  // namespace
