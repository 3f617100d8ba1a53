// Text from windows made fit for XML, and the check that the tests read the
// editor's SVG pictures with.
#include <gtest/gtest.h>

#include <string>

#include "material_editor/xml_text.h"
#include "support/xml_check.h"

namespace {

TEST(XmlText, KeepsTextAndUtf8AndReplacesWhatXmlCannotHold) {
  // EF BF BD is U+FFFD, the replacement character. Bytes that are not valid UTF-8 are replaced one
  // by one, so a surrogate's three bytes give three of them, while U+FFFE is a valid sequence that
  // XML forbids and gives one. Line feed and tab are replaced too. The split literal keeps the
  // letter b from being read as part of the hex escape before it.
  const struct {
    const char* what;
    std::string text;
    std::string xml;
  } cases[] = {
      {"plain", "X Color", "X Color"},
      {"markup", "a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c'"},
      {"UTF-8 of every length", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82"},
      {"control characters", std::string("a\nb\x01\x1F\x7F\t", 7),
       "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a stray continuation byte", "a\x80z", "a\xEF\xBF\xBDz"},
      {"a lead byte without its continuation", "a\xC3z", "a\xEF\xBF\xBDz"},
      {"a sequence cut by the end", "a\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"an overlong sequence", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string xml = texhost::XmlText(c.text);
    EXPECT_EQ(xml, c.xml);
    // The result must hold both as an attribute's value and as element text. The value stands in
    // double quotes, which is why an apostrophe may stay as it is.
    EXPECT_EQ(XmlCheck::ProblemOf("<t a=\"" + xml + "\">" + xml + "</t>"), "");
  }
}

// The check itself finds each kind of damage.
TEST(XmlCheck, RefusesWhatIsNotWellFormed) {
  // A good document comes first, since a check that refused everything would pass all the cases
  // below.
  EXPECT_EQ(XmlCheck::ProblemOf("<svg a=\"1\" b='2'>\n<g><rect/></g>x &amp; &#65; &#x41;</svg>\n"), "");
  // The NUL case gives its length, 8, because a string made from the bare literal would stop at
  // the NUL and the case would test only an unclosed element.
  const struct {
    const char* what;
    std::string document;
  } cases[] = {
      {"a control character", std::string("<t>\x01</t>")},
      {"a NUL", std::string("<t>\0</t>", 8)},
      {"invalid UTF-8", "<t>\xFF</t>"},
      {"an overlong sequence", "<t>\xC0\xAF</t>"},
      {"U+FFFF", "<t>\xEF\xBF\xBF</t>"},
      {"a bare ampersand", "<t>a & b</t>"},
      {"a '<' in a value", "<t a=\"<\"/>"},
      {"an unquoted value", "<t a=1/>"},
      {"a repeated attribute", "<t a=\"1\" a=\"2\"/>"},
      {"crossed elements", "<a><b></a></b>"},
      {"an unclosed element", "<a><b></b>"},
      {"two roots", "<a/><b/>"},
      {"text after the root", "<a/>x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Any problem text will do; its wording is not fixed here.
    EXPECT_NE(XmlCheck::ProblemOf(c.document), "");
  }
}

}  // namespace
