// Dialog templates: the plug-in's two rollup pages from each compiler's
// output, the extended layout, and the names of predefined class atoms.
#include <windows.h>
#include <win32/dialog_template.h>
#include <win32/module.h>
#include <win32/module_resources.h>
#include <win32/text.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "resource.h"
#include "win32_test_support.h"

namespace {

using testing::HasSubstr;
using win32::DialogItem;
using win32::DialogTemplate;

// The sum is 0x40000000 for WS_CHILD, 0x10000000 for WS_VISIBLE and 0x00010000 for WS_TABSTOP.
// BS_PUSHBUTTON is 0 and adds nothing, just as SS_LEFT does below.
constexpr DWORD kPushButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;  // 0x50010000
constexpr DWORD kRightText = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_RIGHT;          // 0x50020002
constexpr DWORD kLeftText = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;            // 0x50020000
constexpr DWORD kCentredText = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER;       // 0x50020001
constexpr DWORD kSwatch = WS_CHILD | WS_VISIBLE;                                   // 0x50000000
constexpr DWORD kBitmap = WS_CHILD | WS_VISIBLE | SS_BITMAP;                       // 0x5000000E
// The ID -1 of a control that needs none. The classic layout stores IDs in 16 bits, so it reads as
// 0xFFFF here, while the extended layout gives 0xFFFFFFFF.
constexpr DWORD kNoId = 0xFFFF;

// One row of a page's table. Positions and sizes are in dialog units, as the template stores them,
// not in pixels.
struct ExpectedControl {
  DWORD id;
  const char* window_class;
  const char* text;  // null: the title is the ordinal of the logo
  std::int16_t x, y, cx, cy;
  DWORD style;
};

// The order of the rows counts: row i is compared with the template's item i. That order also
// decides the order of the controls' windows and of the Tab key.
const ExpectedControl kParametersPage[] = {
    {IDC_MAP_BUTTON_0, "BUTTON", "", 90, 16, 115, 12, kPushButton},
    {IDC_MAP_BUTTON_1, "BUTTON", "", 90, 33, 115, 12, kPushButton},
    {kNoId, "STATIC", "Origin:", 6, 18, 30, 8, kRightText},
    {IDC_COLOR_SWATCH_0, "ColorSwatch", "", 38, 15, 40, 14, kSwatch},
    {kNoId, "STATIC", "X Color:", 6, 35, 30, 8, kRightText},
    {IDC_COLOR_SWATCH_1, "ColorSwatch", "", 38, 32, 40, 14, kSwatch},
    {kNoId, "STATIC", "Maps", 140, 4, 20, 8, kLeftText},
    {IDC_MAP_BUTTON_2, "BUTTON", "", 90, 50, 115, 12, kPushButton},
    {IDC_MAP_BUTTON_3, "BUTTON", "", 90, 67, 115, 12, kPushButton},
    {kNoId, "STATIC", "Y Color:", 6, 52, 30, 8, kRightText},
    {IDC_COLOR_SWATCH_2, "ColorSwatch", "", 38, 49, 40, 14, kSwatch},
    {kNoId, "STATIC", "Z Color:", 6, 69, 30, 8, kRightText},
    {IDC_COLOR_SWATCH_3, "ColorSwatch", "", 38, 66, 40, 14, kSwatch},
};

const ExpectedControl kAboutPage[] = {
    {kNoId, "STATIC", "Trihue, Version 1.0", 111, 9, 95, 8, kCentredText},
    {kNoId, "STATIC", "(c) 2026 Trihue developers", 111, 24, 95, 8, kCentredText},
    {kNoId, "STATIC", nullptr, 11, 10, 85, 20, kBitmap},
};

// Each test of this fixture runs once for each set of compiled resources, against the same tables,
// so the compilers' outputs must agree in all that is checked here.
class RollupPageTemplateTest : public testing::TestWithParam<win32_test::CompiledResources> {
 protected:
  void SetUp() override {
    std::string error;
    // The path is given along with the bytes because error messages name the module by it, which
    // the test of a missing template checks.
    module_ = win32::CreateModuleFromResources(win32_test::ReadFileBytes(GetParam().path), GetParam().path, &error);
    ASSERT_NE(module_, nullptr) << error;
  }
  void TearDown() override { win32::DestroyModule(module_); }

  // Checks the header that both pages share and each control in order.
  static void ExpectPage(const DialogTemplate& page, std::int16_t height, std::span<const ExpectedControl> controls) {
    EXPECT_FALSE(page.extended);
    // WS_CHILD and WS_VISIBLE make 0x50000000, and 0x40 is DS_SETFONT. That last bit is what says
    // that a font follows the caption, so the font checks below depend on it.
    EXPECT_EQ(page.style, 0x50000040u);
    EXPECT_EQ(page.ex_style, 0u);
    EXPECT_TRUE(page.menu.empty());
    EXPECT_TRUE(page.window_class.empty());
    EXPECT_TRUE(page.caption.empty());
    EXPECT_EQ(page.x, 0);
    EXPECT_EQ(page.y, 0);
    EXPECT_EQ(page.cx, 217);
    EXPECT_EQ(page.cy, height);
    ASSERT_TRUE(page.font.has_value());
    EXPECT_EQ(page.font->point_size, 8);
    EXPECT_EQ(page.font->face, u"MS Sans Serif");
    // This must stop the check on a mismatch, because the loop uses one index for both lists and
    // would run past the shorter one.
    ASSERT_EQ(page.items.size(), controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const ExpectedControl& want = controls[i];
      const DialogItem& item = page.items[i];
      SCOPED_TRACE(testing::Message() << "control " << i + 1 << ", ID " << want.id);
      EXPECT_EQ(item.id, want.id);
      EXPECT_TRUE(item.HasClass(want.window_class)) << item.class_name();
      // A title is either text or a resource number. Which of the two it is gets checked first, so
      // that the reading that follows fits.
      if (want.text) {
        EXPECT_FALSE(item.title.is_ordinal());
        EXPECT_EQ(item.title_text(), want.text);
      } else {
        EXPECT_TRUE(item.title.is_ordinal());
        EXPECT_EQ(item.title.ordinal(), IDB_TRIHUE_LOGO);
      }
      EXPECT_EQ(item.x, want.x);
      EXPECT_EQ(item.y, want.y);
      EXPECT_EQ(item.cx, want.cx);
      EXPECT_EQ(item.cy, want.cy);
      EXPECT_EQ(item.style, want.style);
      EXPECT_EQ(item.ex_style, 0u);
      EXPECT_TRUE(item.creation_data.empty());
    }
  }

  HINSTANCE module_ = nullptr;
};

TEST_P(RollupPageTemplateTest, ParametersPageHasItsThirteenControlsInOrder) {
  // The cast to WORD asks for the template by number rather than by name.
  const win32::Result<DialogTemplate> page = win32::LoadDialogTemplate(module_, WORD(IDD_TRIHUE_PARAMS));
  ASSERT_TRUE(page) << page.error();
  ExpectPage(*page, 85, kParametersPage);
}

TEST_P(RollupPageTemplateTest, AboutPageHasItsTextsAndTheLogo) {
  const win32::Result<DialogTemplate> page = win32::LoadDialogTemplate(module_, WORD(IDD_TRIHUE_ABOUT));
  ASSERT_TRUE(page) << page.error();
  ExpectPage(*page, 40, kAboutPage);
}

TEST_P(RollupPageTemplateTest, AMissingTemplateNamesTheModuleAndTheResource) {
  // A number that no dialog template in the compiled resources may have, or the test would find
  // one.
  const win32::Result<DialogTemplate> page = win32::LoadDialogTemplate(module_, WORD(1037));
  ASSERT_FALSE(page);
  EXPECT_THAT(page.error(), HasSubstr(GetParam().path + ": dialog template #1037: not found"));
}

// The printed form of each parameter becomes part of the test's name, so it has to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Compilers, RollupPageTemplateTest, testing::ValuesIn(win32_test::CompiledTrihueResources()),
                         testing::PrintToStringParamName());

TEST(DialogTemplateTest, ReadsTheExtendedLayout) {
  const win32::Result<DialogTemplate> parsed = win32::ParseDialogTemplate(win32_test::ExtendedDialogTemplate());
  // A failed parse ends the test here, before the result is dereferenced.
  ASSERT_TRUE(parsed) << parsed.error();
  const DialogTemplate& dialog = *parsed;
  EXPECT_TRUE(dialog.extended);
  EXPECT_EQ(dialog.help_id, 77u);
  EXPECT_EQ(dialog.ex_style, 0x100u);
  // Besides the child, visible and font bits, 0x00C00000 is WS_CAPTION.
  EXPECT_EQ(dialog.style, 0x50C00040u);
  EXPECT_EQ(dialog.x, 5);
  // Coordinates are signed: a reader that took them as unsigned would give 65526 for -10.
  EXPECT_EQ(dialog.y, -10);
  EXPECT_EQ(dialog.cx, 200);
  EXPECT_EQ(dialog.cy, 120);
  // The menu is given by number and the class by name, so both forms of such a field are read.
  EXPECT_EQ(dialog.menu, win32::NameOrOrdinal(WORD(300)));
  EXPECT_EQ(dialog.window_class, win32::NameOrOrdinal(std::u16string(u"TrihueFrame")));
  // The escapes are ANSI bytes above 0x7F. The caption is held as UTF-16, so it is converted back
  // and compared byte by byte, which checks the conversion as well.
  EXPECT_EQ(win32::ToAnsi(dialog.caption.name()), "Caption \xe9\x80");
  ASSERT_TRUE(dialog.font.has_value());
  EXPECT_EQ(dialog.font->point_size, 9);
  EXPECT_EQ(dialog.font->weight, 700);
  EXPECT_TRUE(dialog.font->italic);
  EXPECT_EQ(dialog.font->charset, 238);
  EXPECT_EQ(dialog.font->face, u"Tahoma");
  ASSERT_EQ(dialog.items.size(), 3u);

  const DialogItem& button = dialog.items[0];
  EXPECT_EQ(button.help_id, 11u);
  EXPECT_EQ(button.ex_style, 0x200u);
  EXPECT_EQ(button.style, 0x50010001u);
  // This needs more than 16 bits: a reader that used the classic layout's WORD would keep just
  // 0x2345.
  EXPECT_EQ(button.id, 0x12345u);
  EXPECT_EQ(button.class_name(), "BUTTON");
  EXPECT_EQ(button.title_text(), "OK");
  // The four values are compared as one list, so a failure shows the whole rectangle.
  EXPECT_EQ(std::vector({button.x, button.y, button.cx, button.cy}), std::vector<std::int16_t>({7, 8, 50, 14}));

  const DialogItem& picture = dialog.items[1];
  // The ID -1 at its full 32 bits, unlike the 0xFFFF of a classic template.
  EXPECT_EQ(picture.id, 0xFFFFFFFFu);
  EXPECT_TRUE(picture.HasClass("STATIC"));
  EXPECT_EQ(picture.title, win32::NameOrOrdinal(WORD(1037)));

  const DialogItem& swatch = dialog.items[2];
  EXPECT_TRUE(swatch.HasClass("colorswatch"));
  EXPECT_TRUE(swatch.title.empty());
  // An odd number of bytes, so the length must be taken as it is and not rounded up to a WORD or
  // DWORD.
  EXPECT_EQ(swatch.creation_data, (win32_test::Bytes{0xAA, 0xBB, 0xCC}));
}

// CreateDialogIndirectParamA's template has no size: it is read as far as its
// own fields reach and no further (under the asan preset, a read past the
// allocation that holds exactly the template fails).
TEST(DialogTemplateTest, ATemplateInMemoryReadsAsFarAsItsFieldsReach) {
  const win32_test::Bytes bytes = win32_test::ExtendedDialogTemplate();
  // A vector may hold spare capacity behind its last byte, which would hide a read too far. This
  // array ends exactly where the template does.
  const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), exact.get());
  const win32::Result<DialogTemplate> parsed = win32::ParseDialogTemplate(bytes);
  const win32::Result<DialogTemplate> inMemory = win32::ReadDialogTemplateInMemory(exact.get());
  // Both results are dereferenced below, so both have to hold a template.
  ASSERT_TRUE(parsed && inMemory);
  EXPECT_EQ(inMemory->caption, parsed->caption);
  EXPECT_EQ(inMemory->font->face, parsed->font->face);
  // Checked before the loop, which uses the parsed count to index both lists.
  ASSERT_EQ(inMemory->items.size(), parsed->items.size());
  for (std::size_t i = 0; i < parsed->items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(inMemory->items[i].window_class, parsed->items[i].window_class);
    EXPECT_EQ(inMemory->items[i].title, parsed->items[i].title);
    EXPECT_EQ(inMemory->items[i].creation_data, parsed->items[i].creation_data);
  }

  win32_test::Bytes version_two = win32_test::ExtendedDialogTemplate();
  // The first WORD of an extended template is its version, low byte first, so this turns version 1
  // into version 2.
  version_two[0] = 2;
  EXPECT_FALSE(win32::ReadDialogTemplateInMemory(version_two.data())) << "only an unknown layout is refused";
}

TEST(DialogTemplateTest, ReadsTheClassicLayoutWithoutAFont) {
  win32_test::ByteWriter t;
  // The header in stored order: style, extended style, a count of one control, then x 1, y 2,
  // width 30 and height 40.
  t.U32(WS_POPUP | WS_BORDER).U32(0).U16(1).U16(1).U16(2).U16(30).U16(40);
  t.String(u"MENU").NameOrOrdinal(WORD(0x8002)).String(u"Title");  // no DS_SETFONT: no font follows
  // A control's record starts on a DWORD boundary. The strings before it can end on any WORD, so
  // the gap has to be filled.
  t.AlignToDword();
  // In the classic layout the style comes before the extended style, then the rectangle, then a
  // 16-bit ID.
  t.U32(0x50810080).U32(0x4).U16(3).U16(4).U16(5).U16(6).U16(0xFFFF);
  // The class is the atom of EDIT and the title is resource number 55. Then come a count of 2 and
  // the two bytes of creation data.
  t.NameOrOrdinal(WORD(0x0081)).NameOrOrdinal(WORD(55)).U16(2).U8(1).U8(2);
  const win32::Result<DialogTemplate> parsed = win32::ParseDialogTemplate(t.bytes());
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_FALSE(parsed->extended);
  EXPECT_EQ(parsed->style, DWORD(WS_POPUP | WS_BORDER));
  EXPECT_FALSE(parsed->font.has_value());
  EXPECT_EQ(parsed->menu, win32::NameOrOrdinal(std::u16string(u"MENU")));
  EXPECT_EQ(parsed->window_class, win32::NameOrOrdinal(WORD(0x8002)));
  EXPECT_EQ(parsed->caption, win32::NameOrOrdinal(std::u16string(u"Title")));
  ASSERT_EQ(parsed->items.size(), 1u);
  const DialogItem& edit = parsed->items[0];
  EXPECT_EQ(edit.style, 0x50810080u);
  EXPECT_EQ(edit.ex_style, 0x4u);
  EXPECT_EQ(edit.id, 0xFFFFu);
  // The class is stored as an atom, yet it matches the name, whatever its case.
  EXPECT_TRUE(edit.HasClass("Edit"));
  EXPECT_EQ(edit.title, win32::NameOrOrdinal(WORD(55)));
  EXPECT_EQ(edit.creation_data, (win32_test::Bytes{1, 2}));
}

TEST(DialogTemplateTest, NamesThePredefinedClassAtoms) {
  // The six atoms from 0x0080 to 0x0085 have names. Their neighbours on both sides are given as
  // "#" and the decimal number: 0x0086 is 134 and 0x007F is 127.
  const struct {
    WORD atom;
    const char* name;
  } kAtoms[] = {{0x0080, "BUTTON"},  {0x0081, "EDIT"},      {0x0082, "STATIC"}, {0x0083, "LISTBOX"},
                {0x0084, "SCROLLBAR"}, {0x0085, "COMBOBOX"}, {0x0086, "#134"},   {0x007F, "#127"}};
  for (const auto& c : kAtoms) {
    SCOPED_TRACE(c.name);
    DialogItem item;
    item.window_class = c.atom;
    EXPECT_EQ(item.class_name(), c.name);
    // The name is folded to one case first, so this shows that HasClass ignores case. It must hold
    // for the "#" forms as well.
    EXPECT_TRUE(item.HasClass(win32::ToAnsi(win32::FoldCase(win32::FromAnsi(c.name)))));
  }
}

TEST(DialogTemplateTest, RejectsTemplatesThatAreCutShortOrOfAnUnknownVersion) {
  win32_test::Bytes version_two = win32_test::ExtendedDialogTemplate();
  // As above, the low byte of the version WORD.
  version_two[0] = 2;
  win32_test::Bytes missing_control = win32_test::ExtendedDialogTemplate();
  // Version, signature, help ID, extended style and style take 2 + 2 + 4 + 4 + 4 = 16 bytes, so
  // the count starts at offset 16. The template holds three controls, so with a count of 4 the
  // reader runs out of bytes at the fourth.
  missing_control[16] = 4;  // the control count
  const struct {
    const char* name;
    win32_test::Bytes bytes;
    const char* error;
  } kCases[] = {
      {"empty", {}, "template header at offset 0x0 runs past the end"},
      {"version 2", version_two, "unknown version 2"},
      {"a control more than there are", missing_control, "control 4 of 4"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const win32::Result<DialogTemplate> parsed = win32::ParseDialogTemplate(c.bytes);
    ASSERT_FALSE(parsed);
    // Only the telling part of the message is compared, so the text around it may change freely.
    EXPECT_THAT(parsed.error(), HasSubstr(c.error));
  }
}

}  // namespace
