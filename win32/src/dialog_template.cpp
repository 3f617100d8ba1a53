/*
 * Turns the bytes of a dialog template, classic or extended, into a DialogTemplate. Both entry
 * points wrap their input in a ByteReader and hand it to ReadTemplate, which reads the header, the
 * optional font and then each control. The reader moves strictly forward, so the order of the
 * reads is the layout itself. Its error state is tested once after the header and once after each
 * control, not after each field.
 */
#include <win32/dialog_template.h>
#include <win32/text.h>

#include "byte_reader.h"

#include <algorithm>
#include <array>

namespace win32 {
namespace {

constexpr WORD kExtendedSignature = 0xFFFF;
// 18 bytes of fixed fields (4 + 4 + 8 + 2), then one word each for class, title and creation data
// size.
constexpr std::size_t kSmallestItem = 24;  // a classic item with empty class and title

// Only the extended layout has weight, italic flag and character set between size and face; for a
// classic template those members keep their defaults.
void ReadFont(ByteReader& reader, bool extended, DialogFont& font) {
  font.point_size = reader.U16("font point size");
  if (extended) {
    font.weight = reader.U16("font weight");
    font.italic = reader.U8("font italic flag") != 0;
    font.charset = reader.U8("font character set");
  }
  font.face = reader.String("font face name");
}

// Class, title and creation data, which follow the fixed fields in both
// layouts. The creation data's size word counts the bytes after it.
void ReadItemTail(ByteReader& reader, DialogItem& item) {
  item.window_class = reader.NameOrOrdinalField("control class");
  item.title = reader.NameOrOrdinalField("control title");
  const std::uint16_t data_size = reader.U16("creation data size");
  item.creation_data = reader.Bytes(data_size, "creation data");
}

void ReadItemRect(ByteReader& reader, DialogItem& item) {
  item.x = reader.I16("control x");
  item.y = reader.I16("control y");
  item.cx = reader.I16("control width");
  item.cy = reader.I16("control height");
}

// Style comes before extended style here and the ID is 16 bits wide; the extended layout swaps the
// two styles and widens the ID.
void ReadClassicItem(ByteReader& reader, DialogItem& item) {
  item.style = reader.U32("control style");
  item.ex_style = reader.U32("control extended style");
  ReadItemRect(reader, item);
  item.id = reader.U16("control ID");
  ReadItemTail(reader, item);
}

void ReadExtendedItem(ByteReader& reader, DialogItem& item) {
  item.help_id = reader.U32("control help ID");
  item.ex_style = reader.U32("control extended style");
  item.style = reader.U32("control style");
  ReadItemRect(reader, item);
  item.id = reader.U32("control ID");
  ReadItemTail(reader, item);
}

Result<DialogTemplate> ReadTemplate(ByteReader& reader) {
  DialogTemplate dialog;
  const std::uint16_t version = reader.U16("template header");
  const std::uint16_t signature = reader.U16("template header");
  // The first two words are version and signature in the extended layout, but the low and high
  // halves of the style in the classic one, so the second word decides which it is.
  dialog.extended = signature == kExtendedSignature;
  if (dialog.extended && version != 1) {
    return Error{"dialog template: extended layout of unknown version " + std::to_string(version)};
  }

  std::uint16_t item_count = 0;
  if (dialog.extended) {
    dialog.help_id = reader.U32("help ID");
    dialog.ex_style = reader.U32("extended style");
    dialog.style = reader.U32("style");
  } else {
    // Puts the style back together: words 0x0040 and 0x80C8 give 0x80C80040.
    dialog.style = DWORD(version) | DWORD(signature) << 16;
    dialog.ex_style = reader.U32("extended style");
  }
  item_count = reader.U16("control count");
  dialog.x = reader.I16("x");
  dialog.y = reader.I16("y");
  dialog.cx = reader.I16("width");
  dialog.cy = reader.I16("height");
  dialog.menu = reader.NameOrOrdinalField("menu");
  dialog.window_class = reader.NameOrOrdinalField("class");
  dialog.caption = reader.NameOrOrdinalField("caption");
  // The font fields are present only with DS_SETFONT; reading them without it would take the first
  // control's bytes for a font.
  if (dialog.style & DS_SETFONT) ReadFont(reader, dialog.extended, dialog.font.emplace());
  if (reader.failed()) return Error{"dialog template: " + reader.error()};

  // The count comes from the template, so the reservation is capped by what the remaining bytes
  // could hold: a count of 65535 with 240 bytes left reserves 10 items.
  dialog.items.reserve(std::min<std::size_t>(item_count, reader.remaining() / kSmallestItem));
  for (std::size_t i = 0; i < item_count; ++i) {
    // Names and creation data vary in length, so each control is realigned before its fixed fields
    // are read.
    reader.AlignToDword("padding before a control");
    DialogItem& item = dialog.items.emplace_back();
    if (dialog.extended) {
      ReadExtendedItem(reader, item);
    } else {
      ReadClassicItem(reader, item);
    }
    if (reader.failed()) {
      return Error{"dialog template: control " + std::to_string(i + 1) + " of " + std::to_string(item_count) +
                   ": " + reader.error()};
    }
  }
  return dialog;
}

}  // namespace

Result<DialogTemplate> ParseDialogTemplate(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  return ReadTemplate(reader);
}

// No length is known here, so the template's own counts and terminators alone decide where reading
// stops; start must point at a complete template.
Result<DialogTemplate> ReadDialogTemplateInMemory(const void* start) {
  ByteReader reader = ByteReader::Unbounded(start);
  return ReadTemplate(reader);
}

// Atoms 0x0080 to 0x0085 index the table, so 0x0082 gives STATIC; any other atom gives an empty
// view.
std::string_view PredefinedClassName(WORD atom) {
  static constexpr std::array<std::string_view, 6> kNames = {"BUTTON", "EDIT",      "STATIC",
                                                             "LISTBOX", "SCROLLBAR", "COMBOBOX"};
  if (atom < 0x0080 || atom >= 0x0080 + kNames.size()) return {};
  return kNames[atom - 0x0080];
}

// A numbered class outside the predefined six becomes text such as #134, the form in which window
// creation accepts an atom.
std::string DialogItem::class_name() const {
  if (!window_class.is_ordinal()) return window_class.ansi_name();
  const std::string_view predefined = PredefinedClassName(window_class.ordinal());
  if (!predefined.empty()) return std::string(predefined);
  return "#" + std::to_string(window_class.ordinal());
}

bool DialogItem::HasClass(std::string_view name) const { return EqualsIgnoringCase(class_name(), name); }

std::string DialogItem::title_text() const { return title.ansi_name(); }

}  // namespace win32
