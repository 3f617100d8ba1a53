// The material editor's window holds the panel as a person sees it, and the
// SVG snapshot draws the panel from those windows.
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_view.h"
#include "editor_window.h"
#include "support/rect_printer.h"
#include "support/scene_fixture.h"
#include "support/window_queries.h"
#include "texture_setup.h"

namespace {

using testing::HasSubstr;

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one with
// bottom 20 and one with top 20 pass as neighbours.
bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Builds the exact text the drawing must contain, so the order of attributes and the spacing
// count. A RECT of left 10, top 20, right 110, bottom 45 becomes x 10, y 20, width 100, height 25.
std::string SvgRect(const RECT& r, const char* fill) {
  return "<rect x=\"" + std::to_string(r.left) + "\" y=\"" + std::to_string(r.top) + "\" width=\"" +
         std::to_string(r.right - r.left) + "\" height=\"" + std::to_string(r.bottom - r.top) + "\" fill=\"" + fill +
         "\"";
}

class MaterialEditorWindowTest : public PluginSuite {
 protected:
  void SetUp() override {
    PluginSuite::SetUp();
    editor_.Open(texhost::CreateTrihue());
  }
  texhost::MaterialEditor editor_;
};

TEST_F(MaterialEditorWindowTest, TheClientAreaIsThePanelAndNoTwoOfItsWindowsOverlap) {
  const RECT panel = editor_.Panel().Bounds();
  RECT client{};
  GetClientRect(editor_.Window(), &client);
  // A client rectangle starts at 0,0, so this also requires the panel's bounds to start there.
  EXPECT_EQ(client, panel);

  std::vector<std::string> titles;
  std::vector<RECT> placed;
  for (const host::RollupPanel::Page& page : editor_.Panel().Pages()) {
    titles.push_back(TextOf(page.titleBar));
    // Two rectangles go in for each page, title bar first: a traced index of 4 is the third page's
    // title bar and 5 its window.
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
    // Looking only at earlier rectangles tests each pair once and never a rectangle against
    // itself.
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(placed[i], placed[j])) << "with " << j;
  }
}

TEST_F(MaterialEditorWindowTest, TheSvgDrawsEachTitleBarAndPageWhereItsWindowIs) {
  const std::string svg = texhost::PanelSvg(editor_);
  const RECT panel = editor_.Panel().Bounds();
  // The match runs on to viewBox so that it can only be met by the picture's own size, not by a
  // rectangle of the same size inside it.
  EXPECT_THAT(svg, HasSubstr("width=\"" + std::to_string(panel.right - panel.left) + "\" height=\"" +
                             std::to_string(panel.bottom - panel.top) + "\" viewBox"));
  for (const host::RollupPanel::Page& page : editor_.Panel().Pages()) {
    SCOPED_TRACE(page.title);
    // The two fills differ, so a title bar drawn in the place of a page would not satisfy the
    // check.
    EXPECT_THAT(svg, HasSubstr(SvgRect(RectInParent(page.titleBar), "#c8c8c8")));
    EXPECT_THAT(svg, HasSubstr(SvgRect(RectInParent(page.window), "#f0f0f0")));
    EXPECT_THAT(svg, HasSubstr("font-weight=\"bold\">" + page.title + "</text>"));
  }
}

}  // namespace
