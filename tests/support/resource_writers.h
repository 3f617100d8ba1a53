// Writers that build .res files, string blocks, device-independent bitmaps
// and dialog templates byte by byte, for the tests and the tools that make
// their resources. Only the platform's types: the dialog templates serve
// CreateDialogIndirectParamA on every platform.
#ifndef TRIHUE_TESTS_SUPPORT_RESOURCE_WRITERS_H
#define TRIHUE_TESTS_SUPPORT_RESOURCE_WRITERS_H

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace win32_test {

using Bytes = std::vector<std::uint8_t>;

// A resource's type or name, or a template's class or title: an ordinal or a
// name, the empty name standing for an absent field.
using NameOrOrdinal = std::variant<WORD, std::u16string>;

// Appends little-endian fields, UTF-16 strings and padding.
class ByteWriter {
 public:
  ByteWriter& U8(std::uint32_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  ByteWriter& U16(std::uint32_t v) { return U8(v).U8(v >> 8); }
  ByteWriter& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  ByteWriter& String(std::u16string_view text) {
    for (char16_t c : text) U16(c);
    return U16(0);
  }
  // As resource headers and dialog templates write a name or an ordinal; the
  // empty name is the single 0x0000 of an absent field.
  ByteWriter& NameOrOrdinal(const win32_test::NameOrOrdinal& value) {
    if (const WORD* ordinal = std::get_if<WORD>(&value)) return U16(0xFFFF).U16(*ordinal);
    return String(std::get<std::u16string>(value));
  }
  ByteWriter& Append(const Bytes& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  ByteWriter& AlignToDword() {
    while (bytes_.size() % 4 != 0) U8(0);
    return *this;
  }
  std::size_t size() const { return bytes_.size(); }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

// A .res file: the leading marker entry, then the entries in the order added.
class ResWriter {
 public:
  ResWriter() { Add(WORD(0), WORD(0), 0, {}); }

  ResWriter& Add(const NameOrOrdinal& type, const NameOrOrdinal& name, WORD language,
                 const Bytes& data) {
    ByteWriter header;
    header.NameOrOrdinal(type).NameOrOrdinal(name).AlignToDword();
    header.U32(0).U16(0x1030).U16(language).U32(0).U32(0);
    out_.U32(std::uint32_t(data.size())).U32(std::uint32_t(8 + header.size()));
    out_.Append(header.bytes()).Append(data).AlignToDword();
    return *this;
  }
  const Bytes& bytes() const { return out_.bytes(); }

 private:
  ByteWriter out_;
};

// The data of an RT_STRING block: 16 counted strings, empty ones for gaps.
inline Bytes StringBlock(const std::array<std::u16string, 16>& strings) {
  ByteWriter out;
  for (const std::u16string& s : strings) {
    out.U16(std::uint32_t(s.size()));
    for (char16_t c : s) out.U16(c);
  }
  return out.bytes();
}

// A BITMAPINFOHEADER with the given fields, a palette (0x00RRGGBB each) and
// the rows as given.
inline Bytes Dib(std::int32_t width, std::int32_t height, int bits, const std::vector<std::uint32_t>& palette,
                 const Bytes& rows, std::uint32_t colors_used = 0) {
  ByteWriter out;
  out.U32(40).U32(std::uint32_t(width)).U32(std::uint32_t(height)).U16(1).U16(std::uint32_t(bits));
  out.U32(BI_RGB).U32(std::uint32_t(rows.size())).U32(0).U32(0).U32(colors_used).U32(0);
  for (std::uint32_t bgr : palette) out.U32(bgr);
  return out.Append(rows).bytes();
}

// A control of a dialog template.
struct TemplateControl {
  DWORD style;
  std::int16_t x, y, cx, cy;
  DWORD id;
  NameOrOrdinal window_class;
  NameOrOrdinal title;  // a text, or a resource number
};

// A DLGTEMPLATE (or, with `extended`, a DLGTEMPLATEEX) at 0,0 of 200 x 100
// dialog units with the given controls and, unless point_size is 0, a font.
inline Bytes DialogTemplate(bool extended, WORD point_size, const std::vector<TemplateControl>& controls,
                            DWORD style = WS_CHILD | WS_VISIBLE) {
  ByteWriter t;
  if (point_size) style |= DS_SETFONT;
  if (extended) t.U16(1).U16(0xFFFF).U32(0).U32(0).U32(style);
  else t.U32(style).U32(0);
  t.U16(std::uint32_t(controls.size())).U16(0).U16(0).U16(200).U16(100);
  t.U16(0).U16(0).String(u"Page");
  if (point_size) {
    t.U16(point_size);
    if (extended) t.U16(400).U8(0).U8(0);
    t.String(u"MS Sans Serif");
  }
  for (const TemplateControl& c : controls) {
    t.AlignToDword();
    if (extended) t.U32(0).U32(0).U32(c.style);
    else t.U32(c.style).U32(0);
    t.U16(std::uint16_t(c.x)).U16(std::uint16_t(c.y)).U16(std::uint16_t(c.cx)).U16(std::uint16_t(c.cy));
    if (extended) t.U32(c.id);
    else t.U16(c.id);
    t.NameOrOrdinal(c.window_class).NameOrOrdinal(c.title).U16(0);
  }
  return t.bytes();
}

// A DLGTEMPLATEEX with a font, a menu, class and caption of each kind, and
// three controls covering a named class, an atom, an ordinal title, a 32-bit
// ID and creation data. Used by the dialog-template and robustness tests.
inline Bytes ExtendedDialogTemplate() {
  ByteWriter t;
  t.U16(1).U16(0xFFFF);                    // version, signature
  t.U32(77);                               // help ID
  t.U32(0x00000100);                       // extended style
  t.U32(0x50000040 | 0x00C00000);          // style with DS_SETFONT and a caption bar
  t.U16(3);                                // controls
  t.U16(5).U16(0xFFF6).U16(200).U16(120);  // x 5, y -10, 200 x 120
  t.NameOrOrdinal(WORD(300));              // menu by ordinal
  t.NameOrOrdinal(std::u16string(u"TrihueFrame"));
  t.String(u"Caption \u00e9\u20ac");
  t.U16(9).U16(700).U8(1).U8(238).String(u"Tahoma");  // 9 pt, bold, italic, charset 238

  t.AlignToDword();
  t.U32(11).U32(0x00000200).U32(0x50010001);  // help ID, ex-style, style
  t.U16(7).U16(8).U16(50).U16(14);
  t.U32(0x00012345);                          // an ID beyond 16 bits
  t.NameOrOrdinal(WORD(0x0080));              // BUTTON by atom
  t.String(u"OK");
  t.U16(0);

  t.AlignToDword();
  t.U32(0).U32(0).U32(0x5000000E);
  t.U16(1).U16(2).U16(3).U16(4);
  t.U32(0xFFFFFFFF);                          // -1
  t.String(u"Static");                        // a predefined class by name
  t.NameOrOrdinal(WORD(1037));                // a bitmap's resource number
  t.U16(0);

  t.AlignToDword();
  t.U32(0).U32(0).U32(0x50000000);
  t.U16(10).U16(20).U16(30).U16(40);
  t.U32(42);
  t.String(u"ColorSwatch");
  t.String(u"");
  t.U16(3).U8(0xAA).U8(0xBB).U8(0xCC);        // three bytes of creation data
  return t.bytes();
}

}  // namespace win32_test

#endif
