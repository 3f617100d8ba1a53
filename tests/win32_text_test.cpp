// Windows-1252 conversion and the case-insensitive comparison of names.
#include <win32/name_or_ordinal.h>
#include <win32/text.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextTest, ToAnsiMapsWhatTheCodePageHasAndMarksTheRest) {
  // U+0081 and its like pass because Windows-1252 leaves those bytes undefined, while U+0080 and
  // U+0085 become '?' because bytes 0x80 and 0x85 already stand for the euro sign and the
  // ellipsis. U+1F600 is two UTF-16 units and so gives two marks.
  const struct {
    const char* name;
    std::u16string text;
    std::string ansi;
  } kCases[] = {
      {"ascii", u"Origin Color", "Origin Color"},
      {"latin-1 letters", u"\u00e9\u00ff\u00a0", "\xe9\xff\xa0"},
      {"0x80 to 0x9f", u"\u20ac\u0160\u0178\u2122", "\x80\x8a\x9f\x99"},
      {"undefined bytes map to their controls", u"\u0081\u008d\u008f\u0090\u009d", "\x81\x8d\x8f\x90\x9d"},
      {"other controls", u"\u0080\u0085", "??"},
      {"outside the code page", u"\u4e2d\u0100", "??"},
      {"each unit of a surrogate pair is outside", u"a\U0001F600b", "a??b"},
      {"a lone surrogate", u"a\xD800" u"b\xDC00", "a?b?"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(win32::ToAnsi(c.text), c.ansi);
  }
}

TEST(TextTest, EveryByteSurvivesTheRoundTrip) {
  // The counter is an int because an unsigned char could never reach 256 and the loop would not
  // end.
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    // The count constructor keeps byte 0 as a string of length one, where a C string would be
    // empty.
    const std::string one(1, char(byte));
    EXPECT_EQ(win32::ToAnsi(win32::FromAnsi(one)), one);
  }
}

TEST(TextTest, NamesCompareWithoutRegardToCase) {
  // The capital of U+00FF is U+0178, outside Latin-1, so a fixed offset of 0x20 does not find it.
  // The division and multiplication signs do lie 0x20 apart, yet must stay different.
  const struct {
    std::u16string a, b;
    bool equal;
  } kCases[] = {
      {u"ColorSwatch", u"COLORSWATCH", true}, {u"static", u"Static", true},
      {u"\u00e9t\u00e9", u"\u00c9T\u00c9", true}, {u"\u0153\u0161\u00ff", u"\u0152\u0160\u0178", true},
      {u"\u00f7", u"\u00d7", false},           {u"Button", u"Buttons", false},
      {u"a", u"b", false},                     {u"", u"", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(win32::ToAnsi(c.a) + " / " + win32::ToAnsi(c.b));
    EXPECT_EQ(win32::EqualsIgnoringCase(c.a, c.b), c.equal);
    EXPECT_EQ(win32::FoldCase(c.a) == win32::FoldCase(c.b), c.equal);
    // Every character in these cases is in the code page; one that became '?' could make two
    // different names look equal.
    EXPECT_EQ(win32::EqualsIgnoringCase(win32::ToAnsi(c.a), win32::ToAnsi(c.b)), c.equal);
  }
}

TEST(NameOrOrdinalTest, MatchesOrdinalsByValueAndNamesWithoutCase) {
  using win32::NameOrOrdinal;
  // The digits of a name are not read as a number, so u"1035" does not match ordinal 1035. Each
  // pair is compared in both directions.
  const struct {
    const char* name;
    NameOrOrdinal a, b;
    bool match;
  } kCases[] = {
      {"same ordinal", WORD(1035), WORD(1035), true},
      {"other ordinal", WORD(1035), WORD(1036), false},
      {"names in two cases", std::u16string(u"Logo"), std::u16string(u"LOGO"), true},
      {"a name is no ordinal", std::u16string(u"1035"), WORD(1035), false},
      {"empty names", NameOrOrdinal(), NameOrOrdinal(), true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a.Matches(c.b), c.match);
    EXPECT_EQ(c.b.Matches(c.a), c.match);
  }
}

TEST(NameOrOrdinalTest, TakesTheFormsThatTheAFunctionsTake) {
  // MAKEINTRESOURCE carries the number in the pointer value itself, so FromResourceName has to
  // recognise it before treating the pointer as text.
  const win32::NameOrOrdinal by_number = win32::NameOrOrdinal::FromResourceName(MAKEINTRESOURCE(1037));
  EXPECT_TRUE(by_number.is_ordinal());
  EXPECT_EQ(by_number.ordinal(), 1037);
  const win32::NameOrOrdinal by_name = win32::NameOrOrdinal::FromResourceName("Caf\xe9");
  EXPECT_FALSE(by_name.is_ordinal());
  EXPECT_EQ(by_name.name(), u"Caf\u00e9");
  EXPECT_EQ(testing::PrintToString(by_number), "#1037");
  EXPECT_EQ(testing::PrintToString(win32::NameOrOrdinal::FromResourceName("Logo")), "\"Logo\"");
}

}  // namespace
