// Text from windows, made fit for an XML document.
#ifndef TRIHUE_TEXHOST_MATERIAL_EDITOR_XML_TEXT_H
#define TRIHUE_TEXHOST_MATERIAL_EDITOR_XML_TEXT_H

#include <string>

namespace texhost {

// `text` as XML character data, fit for an element's content or a quoted
// attribute: the markup characters as entity references, and the text read
// as UTF-8, with each byte that is not part of a well-formed sequence, and
// each character that XML does not allow (the control characters, U+FFFE and
// U+FFFF), replaced by U+FFFD.
std::string XmlText(const std::string& text);

}  // namespace texhost

#endif
