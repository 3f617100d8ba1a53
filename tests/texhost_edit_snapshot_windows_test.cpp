// texhost edit's PNG snapshot on Windows: the panel captured from its windows
// shows what the SVG of the same moment draws, in the same places: the
// swatches in their colours after a person's edits, the logo's pixels, the
// editor's background around the pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/png_reader.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

struct Rgb {
  int r, g, b;
};

struct SvgBox {
  int x, y, width, height;
  Rgb fill;
};

Rgb ParseHex(const std::string& hex) {
  const unsigned long v = std::stoul(hex, nullptr, 16);
  return Rgb{int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)};
}

// Every rectangle of the SVG filled with a colour and outlined as `stroke`
// ("none" for the bitmaps' runs of pixels).
std::vector<SvgBox> BoxesOf(const std::string& svg, const std::string& stroke) {
  const std::regex box("<rect x=\"(\\d+)\" y=\"(\\d+)\" width=\"(\\d+)\" height=\"(\\d+)\" fill=\"#([0-9a-f]{6})\" stroke=\"" +
                       stroke + "\"/>");
  std::vector<SvgBox> boxes;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), box); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    boxes.push_back(SvgBox{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), ParseHex(m[5])});
  }
  return boxes;
}

int SvgSize(const std::string& svg, const char* attribute) {
  std::smatch m;
  if (!std::regex_search(svg, m, std::regex(std::string("<svg [^>]*") + attribute + "=\"(\\d+)\""))) return -1;
  return std::stoi(m[1]);
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How many pixels of the box (less `inset` at each side) are not `color`.
int PixelsOtherThan(const PngPixels& png, const SvgBox& box, int inset, Rgb color) {
  int wrong = 0;
  for (int y = box.y + inset; y < box.y + box.height - inset; ++y) {
    for (int x = box.x + inset; x < box.x + box.width - inset; ++x) {
      const uint8_t* p = png.At(x, y);
      wrong += p[0] != color.r || p[1] != color.g || p[2] != color.b || p[3] != 255;
    }
  }
  return wrong;
}

struct Pictures {
  PngPixels png;
  std::string svg;
};

// Runs the edits, then takes the PNG and, of the panel as painted for it, the SVG.
Pictures Snapshots(const TempFolder& folder, const std::string& edits) {
  const std::string script = folder.File("script.txt");
  std::ofstream(script) << edits << "snapshot " << folder.File("panel.png") << "\nsnapshot " << folder.File("panel.svg")
                        << "\n";
  const ProcessResult r = RunTexhost({"edit", "--script", script});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  return Pictures{ReadPng(folder.File("panel.png")), ReadText(folder.File("panel.svg"))};
}

struct EditCase {
  const char* name;
  const char* edits;
  Rgb swatches[4];  // origin, x, y, z
};

const EditCase kEditCases[] = {
    {"the default texture", "", {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}}},
    {"a pick and a drag",
     "pick origin 255,128,0\ndrag y 10,20,30 40,50,60\n",
     {{255, 128, 0}, {255, 0, 0}, {40, 50, 60}, {0, 0, 255}}},
    {"a cancelled drag", "drag x 1,2,3 4,5,6 cancel\n", {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}}},
    {"a change from elsewhere, shown once the page is painted",
     "set z 0,0,128\n",
     {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 128}}},
    {"an undone pick", "pick x 1,2,3\nundo\n", {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}}},
    {"a sub-map beside a colour", "map x checker\npick x 9,8,7\n", {{0, 0, 0}, {9, 8, 7}, {0, 255, 0}, {0, 0, 255}}},
};

TEST(TexhostEditSnapshotWindows, TheSwatchesShowTheirColoursWhereTheSvgDrawsThem) {
  for (const EditCase& c : kEditCases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const Pictures pictures = Snapshots(folder, c.edits);
    ASSERT_TRUE(pictures.png.ok) << pictures.png.error;
    EXPECT_EQ(pictures.png.width, SvgSize(pictures.svg, "width"));
    EXPECT_EQ(pictures.png.height, SvgSize(pictures.svg, "height"));
    const std::vector<SvgBox> outlined = BoxesOf(pictures.svg, "#404040");
    for (const Rgb& color : c.swatches) {
      SCOPED_TRACE(testing::Message() << "swatch " << color.r << "," << color.g << "," << color.b);
      const auto swatch = std::find_if(outlined.begin(), outlined.end(), [&](const SvgBox& b) {
        return b.fill.r == color.r && b.fill.g == color.g && b.fill.b == color.b;
      });
      ASSERT_NE(swatch, outlined.end()) << "the SVG draws no swatch of this colour";
      EXPECT_EQ(PixelsOtherThan(pictures.png, *swatch, 1, color), 0) << "inside the swatch's frame";
    }
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"panel.png", "panel.svg", "script.txt"}));
  }
}

TEST(TexhostEditSnapshotWindows, TheLogoAndTheBackgroundAreWhereTheSvgDrawsThem) {
  TempFolder folder;
  const Pictures pictures = Snapshots(folder, "");
  ASSERT_TRUE(pictures.png.ok) << pictures.png.error;
  const std::vector<SvgBox> runs = BoxesOf(pictures.svg, "none");
  ASSERT_GT(runs.size(), 100u) << "the SVG draws the logo pixel by pixel";
  int wrong = 0;
  for (const SvgBox& run : runs) wrong += PixelsOtherThan(pictures.png, run, 0, run.fill);
  EXPECT_EQ(wrong, 0) << "of the logo's pixels";

  // The margin all round: the editor's own background.
  const Rgb background{160, 160, 160};
  const int w = pictures.png.width, h = pictures.png.height;
  for (const SvgBox& margin : {SvgBox{0, 0, w, 4, {}}, SvgBox{0, h - 4, w, 4, {}}, SvgBox{0, 0, 4, h, {}},
                               SvgBox{w - 4, 0, 4, h, {}}}) {
    EXPECT_EQ(PixelsOtherThan(pictures.png, margin, 0, background), 0)
        << "margin at " << margin.x << "," << margin.y << " " << margin.width << "x" << margin.height;
  }
}

}  // namespace
