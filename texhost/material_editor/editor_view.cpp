/*
 * Renders the material editor's panel in two ways, as lines of text and as an SVG drawing. Both
 * walk the panel's pages and ask each child control what it is and what it shows, so the result is
 * the state at the moment of the call and nothing is kept between calls. The text form adds what
 * the controls do not carry, such as the undo histories and the colours in the texture's parameter
 * block. The drawing collects shapes in an SvgWriter in painting order, later ones covering
 * earlier ones, and wraps them in a document at the end.
 */
#include "material_editor/editor_view.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "text/errors.h"
#include "text/value_text.h"
#include "host/colorswatch_control.h"
#include "host/custom_edit_control.h"
#include "host/spinner_control.h"
#include "host/hold.h"
#include "host/paramblock.h"
#include "material_editor/level_bar.h"
#include "material_editor/panel_controls.h"
#include "material_editor/xml_text.h"

namespace texhost {
namespace {

std::string Hex(COLORREF c) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", unsigned(c));
  return text;
}

// A colour on the 0..1 scale as the swatches show it, each channel rounded to
// the nearest of 0..255.
COLORREF AsColorRef(const Color& c) {
  // Clamping comes before scaling, so a value outside 0..1 cannot spill into the neighbouring
  // channel. Red takes the lowest byte: (1, 0.5, 0) gives 255, 128 and 0, which Hex prints as
  // 0x000080FF.
  auto byte = [](float x) { return COLORREF(std::lround(std::clamp(double(x), 0.0, 1.0) * 255.0)); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16;
}

// The name that the block's owner gives parameter i, through the host's
// parameter-name query.
std::string ParamName(IParamBlock* block, int i) {
  // The query's address travels in the part ID, and a dependent that knows the parameter fills in
  // the name; if none does, the name stays null and the result is an empty string.
  ParamNameQuery query{TSTR(), i};
  block->NotifyDependents(kForeverInterval, reinterpret_cast<PartID>(&query), kRefMsgGetParamName, kNotifyAllClasses,
                          FALSE);
  return query.name.isNull() ? std::string() : std::string(query.name.data());
}

// The colours of the level shown.
void PrintTexture(std::ostream& out, MaterialEditor& editor) {
  Texmap* tex = editor.Current();
  // The cast gives null both for a missing reference and for one that is no parameter block; the
  // line is then just the word "texture".
  auto* block = tex ? dynamic_cast<IParamBlock*>(tex->GetReference(1)) : nullptr;
  out << "texture";
  if (block) {
    const char* separator = " ";
    for (int i = 0; i < block->NumParams(); ++i) {
      if (block->GetParameterType(i) != kParamColor) continue;
      Color c;
      // GetValue needs an interval to work on; the result is not used, since only the value at the
      // editor's time is printed.
      Interval valid = kForeverInterval;
      block->GetValue(i, editor.Time(), c, valid);
      out << separator << QuotedText(ParamName(block, i)) << " " << Hex(AsColorRef(c));
      separator = ", ";
    }
  }
  out << "\n";
}

void PrintLabels(std::ostream& out, const char* what, const std::vector<std::string>& labels) {
  out << what;
  for (const std::string& label : labels) out << " " << QuotedText(label);
  out << "\n";
}

// ---------------------------------------------------------------- SVG

// 8-point dialog text at 96 pixels an inch.
constexpr int kTextPixels = 11;

// A COLORREF keeps red in its lowest byte, while SVG writes red first, so the channels are taken
// out one by one: 0x000080FF becomes #ff8000.
std::string Fill(COLORREF c) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

class SvgWriter {
 public:
  void Rect(int x, int y, int w, int h, const std::string& fill, const std::string& stroke = "none") {
    body_ << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h << "\" fill=\"" << fill
          << "\" stroke=\"" << stroke << "\"/>\n";
  }
  void Triangle(int x0, int y0, int x1, int y1, int x2, int y2, const std::string& fill) {
    body_ << "<polygon points=\"" << x0 << "," << y0 << " " << x1 << "," << y1 << " " << x2 << "," << y2
          << "\" fill=\"" << fill << "\"/>\n";
  }
  void Text(int x, int y, const std::string& text, const char* anchor, bool bold = false, const char* fill = nullptr) {
    // An empty label adds no element. The text is passed through XmlText because labels may hold
    // characters that are markup in XML; the anchor and fill are written as they come, so callers
    // must pass plain attribute values.
    if (text.empty()) return;
    body_ << "<text x=\"" << x << "\" y=\"" << y << "\" text-anchor=\"" << anchor << "\""
          << (bold ? " font-weight=\"bold\"" : "") << (fill ? std::string(" fill=\"") + fill + "\"" : "") << ">"
          << XmlText(text) << "</text>\n";
  }
  // The picture's rows (top first) as runs of one colour each.
  void Bitmap(int x, int y, int width, int height, const std::vector<RGBQUAD>& pixels) {
    // Without crispEdges a viewer may smooth the edges of the one-pixel-high rectangles and leave
    // seams between them.
    body_ << "<g shape-rendering=\"crispEdges\">\n";
    for (int row = 0; row < height; ++row) {
      const RGBQUAD* line = pixels.data() + std::size_t(row) * std::size_t(width);
      // Each pass takes the longest run of equal pixels and jumps to its end: a row of three red
      // and two blue pixels gives two rectangles, 3 and 2 wide. The run starts with at least one
      // pixel, so the loop always advances.
      for (int col = 0; col < width;) {
        const RGBQUAD c = line[col];
        int end = col + 1;
        while (end < width && SameColor(line[end], c)) ++end;
        Rect(x + col, y + row, end - col, 1, Fill(RGB(c.rgbRed, c.rgbGreen, c.rgbBlue)));
        col = end;
      }
    }
    body_ << "</g>\n";
  }
  // The background is written ahead of the collected shapes so that it lies beneath them. One SVG
  // unit is one pixel of the panel.
  std::string Finish(int width, int height, const std::string& background) const {
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\" font-family=\"MS Sans Serif, Arial, sans-serif\" "
        << "font-size=\"" << kTextPixels << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"" << background << "\"/>\n"
        << body_.str() << "</svg>\n";
    return out.str();
  }

 private:
  // The fourth byte of a 32-bit pixel is no part of the colour, so it must not break a run.
  static bool SameColor(RGBQUAD a, RGBQUAD b) {
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
  }
  std::ostringstream body_;
};

// The static's type is a number in the low bits, not a set of flags, so it is masked and compared
// whole.
const char* AnchorOf(DWORD style) {
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: return "middle";
    case SS_RIGHT: return "end";
    default: return "start";
  }
}

// A bitmap static's picture as the platform gives its pixels: 32 bits each,
// top row first.
void DrawBitmap(SvgWriter& svg, int x, int y, HWND control) {
  const auto bitmap = reinterpret_cast<HBITMAP>(SendMessageA(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
  BITMAP size{};
  if (!bitmap || !GetObjectA(bitmap, sizeof size, &size) || size.bmWidth <= 0 || size.bmHeight <= 0) return;
  BITMAPINFO info{};
  // The negative height asks for the rows top first, the order that SvgWriter::Bitmap expects; a
  // positive one would turn the picture upside down.
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), size.bmWidth, -size.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<RGBQUAD> pixels(std::size_t(size.bmWidth) * std::size_t(size.bmHeight));
  HDC screen = GetDC(nullptr);
  const int lines = GetDIBits(screen, bitmap, 0, UINT(size.bmHeight), pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // A picture that was read only in part is left out.
  if (lines == size.bmHeight) svg.Bitmap(x, y, size.bmWidth, size.bmHeight, pixels);
}

bool IsCheckButton(const Control& c) {
  const DWORD type = c.style & BS_TYPEMASK;
  return IsClass(c, "BUTTON") && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                                  type == BS_AUTORADIOBUTTON);
}

// A box or a round mark before the label, filled when checked.
void DrawCheckButton(SvgWriter& svg, int x, int y, int h, const Control& c) {
  // The mark is at most 12 pixels and centred in the control's height: a height of 20 gives a mark
  // of 12 starting 4 pixels down, with a filled square of 6 inside it when checked.
  const int mark = std::min(h, kTextPixels + 1);
  const int top = y + (h - mark) / 2;
  const bool checked = SendMessageA(c.handle, BM_GETCHECK, 0, 0) == BST_CHECKED;
  svg.Rect(x, top, mark, mark, "#ffffff", "#404040");
  if (checked) svg.Rect(x + 3, top + 3, mark - 6, mark - 6, "#202020", "#202020");
  svg.Text(x + mark + 4, y + (h + kTextPixels) / 2 - 1, c.text, "start");
}

// The two arrows, darker while one is held.
void DrawSpinner(SvgWriter& svg, int x, int y, int w, int h, const host::SpinnerView& spinner) {
  // With an odd height the lower button takes the extra pixel: 21 splits into 10 and 11.
  const int half = h / 2;
  const char* face = spinner.pressed ? "#a0a0a0" : "#c0c0c0";
  const char* arrow = spinner.active ? "#000000" : "#808080";
  svg.Rect(x, y, w, half, face, "#404040");
  svg.Rect(x, y + half, w, h - half, face, "#404040");
  // The reach is both half the base and the height of an arrow, kept at 1 or more for tiny
  // spinners. For 10 by 20 it is min(3, 5) = 3, so the upper arrow runs from y + 7 to its tip at y
  // + 4 and the lower from y + 13 to y + 16.
  const int mid = x + w / 2, reach = std::max(1, std::min(w / 2 - 2, half / 2));
  svg.Triangle(mid - reach, y + half - 3, mid + reach, y + half - 3, mid, y + half - 3 - reach, arrow);
  svg.Triangle(mid - reach, y + half + 3, mid + reach, y + half + 3, mid, y + half + 3 + reach, arrow);
}

void DrawControl(SvgWriter& svg, int ox, int oy, const Control& c) {
  const int x = ox + c.rect.left, y = oy + c.rect.top;
  const int w = c.rect.right - c.rect.left, h = c.rect.bottom - c.rect.top;
  // SVG places text by its baseline, so this centres a line of text in the control: a height of 14
  // gives y + 11.
  const int baseline = y + (h + kTextPixels) / 2 - 1;
  // The order of the tests matters: check and radio buttons are of class BUTTON too, and bitmap
  // statics of class STATIC, so the narrower test has to come before the general one. A control
  // that matches none is drawn as an empty outline.
  if (auto swatch = host::DescribeSwatch(c.handle)) {
    svg.Rect(x, y, w, h, Fill(swatch->color), "#404040");
  } else if (auto spinner = host::DescribeSpinner(c.handle)) {
    DrawSpinner(svg, x, y, w, h, *spinner);
  } else if (auto field = host::DescribeCustomEdit(c.handle)) {
    svg.Rect(x, y, w, h, field->active ? "#ffffff" : "#f0f0f0", "#404040");
    svg.Text(x + 3, baseline, field->text, "start");
  } else if (IsCheckButton(c)) {
    DrawCheckButton(svg, x, y, h, c);
  } else if (IsClass(c, "BUTTON")) {
    svg.Rect(x, y, w, h, "#e0e0e0", "#404040");
    svg.Text(x + w / 2, baseline, c.text, "middle", false, (c.style & WS_DISABLED) ? "#a0a0a0" : nullptr);
  } else if (IsClass(c, "STATIC") && (c.style & SS_TYPEMASK) == SS_BITMAP) {
    DrawBitmap(svg, x, y, c.handle);
  } else if (IsClass(c, "STATIC")) {
    const char* anchor = AnchorOf(c.style);
    // The first letter tells the three anchors apart: "middle" is placed at the centre, "end" at
    // the right edge and "start" at the left.
    const int tx = anchor[0] == 'm' ? x + w / 2 : anchor[0] == 'e' ? x + w : x;
    svg.Text(tx, y + kTextPixels - 2, c.text, anchor);
  } else {
    svg.Rect(x, y, w, h, "none", "#404040");
  }
}

// Each swatch, spinner and choice in the page's order, a choice where its
// first option is.
void PrintPage(std::ostream& out, HWND page) {
  const std::vector<Choice> choices = ChoicesOf(page);
  for (const Control& control : ChildrenOf(page)) {
    if (const auto swatch = host::DescribeSwatch(control.handle)) {
      out << "  swatch " << QuotedText(swatch->title) << " " << Hex(swatch->color);
      // The map part is printed only for a swatch with a button beside it.
      if (HWND button = ButtonBeside(page, control.rect)) out << " map " << QuotedText(TextOf(button));
      out << "\n";
    } else if (const auto spinner = host::DescribeSpinner(control.handle)) {
      out << "  spinner " << QuotedText(control.text) << " " << ValueText(spinner->value) << "\n";
    }
    for (const Choice& choice : choices) {
      // The choices are compared with every child, and one is printed only at its first option, so
      // a group of several buttons gives a single line.
      if (choice.options.front().handle != control.handle) continue;
      std::string label = choice.label;
      // One colon at the end belongs to the dialog's layout, not to the name: "Type:" is printed
      // as "Type".
      if (!label.empty() && label.back() == ':') label.pop_back();
      out << "  choice " << QuotedText(label) << " " << QuotedText(CheckedOption(choice)) << "\n";
    }
  }
}

}  // namespace

void PrintPanel(std::ostream& out, MaterialEditor& editor) {
  out << "path " << QuotedText(editor.PathText()) << "\n";
  out << "name " << QuotedText(editor.Current() ? editor.Current()->GetName().data() : "") << "\n";
  int number = 1;
  for (const host::RollupPanel::Page& page : editor.Panel().Pages()) {
    out << "page " << number++ << " " << QuotedText(page.title) << "\n";
    PrintPage(out, page.window);
  }
  out << "time " << editor.Time() << "\n";
  PrintLabels(out, "undo", theHold.UndoLabels());
  PrintLabels(out, "redo", theHold.RedoLabels());
  out << "dialog " << (editor.Dialog() ? "open" : "closed") << "\n";
  PrintTexture(out, editor);
}

// Every window's place is read from the window, relative to the panel's
// top-left corner.
std::string PanelSvg(const MaterialEditor& editor) {
  SvgWriter svg;
  // The bar, the title bars and the pages are all measured in their parent, and taking the panel's
  // corner away moves them to the picture's origin.
  const RECT bounds = editor.Panel().Bounds();
  const RECT bar = RectInParent(editor.Bar().Window());
  for (const Control& child : ChildrenOf(editor.Bar().Window())) {
    DrawControl(svg, bar.left - bounds.left, bar.top - bounds.top, child);
  }
  for (const host::RollupPanel::Page& page : editor.Panel().Pages()) {
    // A page whose window no longer exists is skipped together with its title.
    if (!IsWindow(page.window)) continue;
    const Control title = Describe(page.titleBar);
    const RECT area = RectInParent(page.window);
    const int tx = title.rect.left - bounds.left, ty = title.rect.top - bounds.top;
    const int tw = title.rect.right - title.rect.left, th = title.rect.bottom - title.rect.top;
    svg.Rect(tx, ty, tw, th, "#c8c8c8", "#404040");
    svg.Text(tx + tw / 2, ty + th - 5, title.text, "middle", true);
    const int x = area.left - bounds.left, y = area.top - bounds.top;
    svg.Rect(x, y, area.right - area.left, area.bottom - area.top, "#f0f0f0", "#404040");
    // The children's places are relative to their page, so the page's own place is added; they
    // come after its background, which would otherwise cover them.
    for (const Control& child : ChildrenOf(page.window)) DrawControl(svg, x, y, child);
  }
  return svg.Finish(bounds.right - bounds.left, bounds.bottom - bounds.top, Fill(kEditorBackground));
}

}  // namespace texhost
