// A strict check that a document is well-formed XML, for the documents
// texhost writes (no DTD, comments, CDATA or processing instructions beyond
// the XML declaration): UTF-8 of XML's characters only, elements that nest and
// close, quoted attribute values, and markup characters in text and values
// only as references.
#ifndef TRIHUE_TESTS_SUPPORT_XML_CHECK_H
#define TRIHUE_TESTS_SUPPORT_XML_CHECK_H

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

// Parses the document by recursive descent, with one position that moves forward through the text.
// Document passes over the declaration and hands the root to Element, which calls itself for each
// child and leaves attribute values, references and single characters to their own methods. A
// caller takes the opening '<' or '&' before it calls Element or Reference. The first failure is
// recorded with its position, and false then travels up through every caller, so an empty problem
// at the end means success.
class XmlCheck {
 public:
  // What is wrong with `document` and where, or empty when it is well-formed.
  static std::string ProblemOf(const std::string& document) {
    XmlCheck check(document);
    check.Document();
    return check.problem_;
  }

 private:
  explicit XmlCheck(const std::string& text) : text_(text) {}

  // Keeps only the first problem, and answers false so that a caller can return the call itself.
  bool Fail(const std::string& what) {
    if (problem_.empty()) problem_ = "byte " + std::to_string(at_) + ": " + what;
    return false;
  }
  bool AtEnd() const { return at_ >= text_.size(); }
  // Past the end this gives '\0', which a NUL byte in the text gives too, so loops that must tell
  // them apart ask AtEnd.
  char Peek(size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }
  // Moves on only after a full match, so alternatives can be tried one after another from the same
  // place.
  bool Take(const std::string& s) {
    if (text_.compare(at_, s.size(), s) != 0) return false;
    at_ += s.size();
    return true;
  }

  // One character, which must be well-formed UTF-8 and one that XML allows.
  bool Character() {
    // Must not be called at the end of the text; both callers check that first.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text_[i]); };
    const unsigned char lead = byte(at_);
    // Continuation bytes, 0xC0, 0xC1 and anything above 0xF4 cannot begin a character and get
    // length 0.
    size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                    : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || text_.size() - at_ < length) return Fail("not UTF-8");
    // The shift leaves the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes.
    // E2 82 AC gives 2, then 0x82, then 0x20AC.
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
      if ((byte(at_ + i) & 0xC0) != 0x80) return Fail("not UTF-8");
      code = code << 6 | (byte(at_ + i) & 0x3F);
    }
    // The smallest code that needs each length, indexed by the length. E0 80 80 decodes to 0,
    // below 0x800, and is refused.
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length]) return Fail("an overlong UTF-8 sequence");
    // Leaves out the surrogates D800 to DFFF, and also codes above 0x10FFFF, which a lead byte of
    // F4 can still reach: F4 90 80 80 is 0x110000.
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
    if (!allowed) return Fail("character U+" + std::to_string(code) + " (decimal) is not allowed in XML");
    // Advancing only now lets a failure name the character's first byte.
    at_ += length;
    return true;
  }
  bool Reference() {  // after '&'
    // The semicolon is part of each entry, so "&amp" without one is refused.
    static const char* const kNamed[] = {"amp;", "lt;", "gt;", "quot;", "apos;"};
    for (const char* name : kNamed) {
      if (Take(name)) return true;
    }
    if (Take("#")) {
      const bool hex = Take("x");
      size_t digits = 0;
      // Letters count as digits only after "#x": "&#x1A;" passes, while "&#1A;" stops at the A and
      // finds no semicolon.
      while (std::isxdigit(static_cast<unsigned char>(Peek())) && (hex || std::isdigit(static_cast<unsigned char>(Peek())))) {
        ++at_, ++digits;
      }
      if (digits > 0 && Take(";")) return true;
    }
    return Fail("'&' that begins no reference");
  }
  static bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-' || c == '.';
  }
  std::string Name() {
    const size_t start = at_;
    // These may continue a name but not begin one. An empty result means there is no name here,
    // and the position has not moved.
    if (std::isdigit(static_cast<unsigned char>(Peek())) || Peek() == '-' || Peek() == '.') return {};
    while (!AtEnd() && IsNameCharacter(Peek())) ++at_;
    return text_.substr(start, at_ - start);
  }
  void Spaces() {
    while (Peek() == ' ' || Peek() == '\n' || Peek() == '\t' || Peek() == '\r') ++at_;
  }
  bool AttributeValue() {
    const char quote = Peek();
    if (quote != '"' && quote != '\'') return Fail("an attribute value without quotes");
    ++at_;
    // Only the quote that opened the value ends it; the other kind is an ordinary character.
    while (!AtEnd() && Peek() != quote) {
      if (Peek() == '<') return Fail("'<' in an attribute value");
      if (Take("&")) {
        if (!Reference()) return false;
      } else if (!Character()) {
        return false;
      }
    }
    return Take(std::string(1, quote)) || Fail("an attribute value that does not end");
  }
  // After '<': the start tag, the content and the end tag.
  bool Element() {
    const std::string name = Name();
    if (name.empty()) return Fail("a tag without a name");
    std::vector<std::string> attributes;
    for (;;) {
      // Tells whether any space was passed. It is needed before an attribute but not before ">" or
      // "/>", which are tried first, so a="1"b="2" fails at the b.
      const size_t before = at_;
      Spaces();
      if (Take("/>")) return true;
      if (Take(">")) break;
      if (at_ == before) return Fail("no space before an attribute of <" + name + ">");
      const std::string attribute = Name();
      if (attribute.empty()) return Fail("a bad attribute in <" + name + ">");
      for (const std::string& seen : attributes) {
        if (seen == attribute) return Fail("attribute " + attribute + " twice in <" + name + ">");
      }
      attributes.push_back(attribute);
      Spaces();
      if (!Take("=")) return Fail("attribute " + attribute + " without a value");
      Spaces();
      if (!AttributeValue()) return false;
    }
    for (;;) {
      if (AtEnd()) return Fail("<" + name + "> is not closed");
      // Must come before the test for "<", which would otherwise take an end tag for a child.
      if (Take("</")) {
        const std::string closing = Name();
        Spaces();
        if (closing != name || !Take(">")) return Fail("<" + name + "> is closed by </" + closing + ">");
        return true;
      }
      if (Take("<")) {
        if (!Element()) return false;
      } else if (Take("&")) {
        // Looks back two bytes, as the brackets were already accepted as plain characters.
        // "]]&gt;" passes because its '>' is a reference.
        if (!Reference()) return false;
      } else if (Peek() == '>' && at_ >= 2 && text_.compare(at_ - 2, 2, "]]") == 0) {
        return Fail("']]>' in text");
      } else if (!Character()) {
        return false;
      }
    }
  }
  void Document() {
    // Recognised only at the very first byte; after a leading space the same text fails as a tag
    // without a name. What the declaration says is not examined.
    if (Take("<?xml")) {
      const size_t end = text_.find("?>", at_);
      if (end == std::string::npos) {
        Fail("the XML declaration does not end");
        return;
      }
      at_ = end + 2;
    }
    Spaces();
    if (!Take("<")) {
      Fail("no root element");
      return;
    }
    if (!Element()) return;
    Spaces();
    if (!AtEnd()) Fail("more after the root element");
  }

  // The caller's string, not a copy: it has to outlive the checker, which exists only during
  // ProblemOf.
  const std::string& text_;
  size_t at_ = 0;
  std::string problem_;
};

#endif
