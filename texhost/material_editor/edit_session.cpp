/*
 * Carries out script lines as a person's actions on the material editor's panel. SplitWords cuts a
 * line into words, IsCommand sorts out blank and comment lines, and Run picks the action by the
 * first word. Commands for swatches, spinners and choices find the control by name and work it as
 * a mouse or keyboard would, while others call the editor directly. A press may stay open over
 * several lines, so EndScript has to follow the last line to cancel a drag left under way.
 * UsageError reports a badly formed line, CommandError an action that the panel's present state
 * turns down.
 */
#include "material_editor/edit_session.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <sstream>

#include "text/number_reading.h"
#include "material_editor/editor_view.h"
#include "host/colorswatch_control.h"
#include "host/custom_edit_control.h"
#include "host/spinner_control.h"
#include "host/paramblock.h"
#include "scene/scene.h"
#include "scene/file.h"
#include "scene/sample_cost.h"
#include "plugin_host/texture_setup.h"
#include "text/input_excerpt.h"
#include "text/value_text.h"

namespace texhost {
namespace {

// Names a new texture, and also the scene slot of a texture that is saved without a name.
constexpr char kNewTextureName[] = "Map #1";

const char kSessionHelp[] =
    "  pick SLOT R,G,B            a single, final change in the slot's swatch\n"
    "  drag SLOT R,G,B... [cancel]  press the swatch, drag through the colours,\n"
    "                             release (or cancel)\n"
    "  press SLOT                 press the swatch: a drag begins\n"
    "  move SLOT R,G,B            one step of the drag under way\n"
    "  press SPINNER, move SPINNER V, release SPINNER [cancel]  the same for a\n"
    "                             spinner: its up arrow pressed, dragged to V\n"
    "  release SLOT [cancel]      end the drag, keeping its colour (or not); a\n"
    "                             script that ends before it fails, the drag cancelled\n"
    "  spin SPINNER V [V...] [cancel]  press the spinner's arrow, drag through the\n"
    "                             values, release (or cancel): one undo step\n"
    "  type SPINNER V             type V into the spinner's field and press Enter\n"
    "  choose CHOICE OPTION       click the option's radio button (source world)\n"
    "  map SLOT KIND[:NAME=VALUE]...  click the slot's map button and choose a\n"
    "                             sub-map as --map makes it: none (empties the\n"
    "                             slot), checker, noise or trihue\n"
    "  kind KIND[:NAME=VALUE]...  the Kind button at a sub-map's level: replace the\n"
    "                             map there (none empties its slot)\n"
    "  open SLOT                  press the map button of a slot that holds a map:\n"
    "                             the panel shows that map at its own level\n"
    "  parent                     the Up button: back to the level above\n"
    "  name NAME                  rename the texture of the level shown\n"
    "  set SLOT R,G,B             change the colour from outside the panel (at the\n"
    "                             editor's time, as the track view would)\n"
    "  animate on|off             the host's animate mode\n"
    "  time T                     the editor's time, in ticks\n"
    "  undo, redo                 the host's undo and redo, refused during a drag\n"
    "  show                       print the panel (see below)\n"
    "  save FILE                  save the texture as a scene file, in a slot with\n"
    "                             the texture's name (or \"Map #1\")\n"
    "  retarget                   show a new default texture in the open dialog\n"
    "  close                      end the dialog; its pages stay, inert\n"
    "At a Trihue's level SLOT is origin, x, y or z; at another level a swatch is\n"
    "named by its title without blanks (color1). A SPINNER is named by its text\n"
    "with a dot for each blank (offset.x, tiling.z, angle.y, size), a CHOICE by\n"
    "its label (source: object or world); case does not matter.\n";

// Reads three numbers as the bytes of a colour. The range is tested before the conversion to int,
// so a huge number is refused without being converted; 12.5 is refused because int(12.5) is 12 and
// the two differ.
COLORREF ParseByteColor(const std::string& text) {
  const std::string what = "colour " + InputExcerpt(text);
  const std::vector<float> v = ParseFloats(text, 3, what);
  for (float c : v) {
    if (c < 0 || c > 255 || c != float(int(c))) throw UsageError(what + ": whole numbers 0..255 expected");
  }
  return RGB(int(v[0]), int(v[1]), int(v[2]));
}

// Throws in every case, so callers need no return after it.
[[noreturn]] void Refused(const std::string& slot) {
  throw CommandError("the swatch of " + InputExcerpt(slot) +
                     " refused: it is not active, or the action is out of turn (a move or release without a press, "
                     "a press or pick during a drag)");
}

[[noreturn]] void SpinnerRefused(const std::string& name) {
  throw CommandError("the spinner " + InputExcerpt(name) +
                     " refused: it is not active, or the action is out of turn (a move or release without a press, "
                     "a press or spin while an arrow is held)");
}

// A value for the spinner, which a script gives within the spinner's limits:
// a person's drag or number stops at them, a script's is refused.
float SpinnerValue(HWND spinner, const std::string& text, const std::string& what) {
  const float value = ParseFloat(text, what);
  // The description is used unchecked, so the handle must belong to a live spinner; callers pass
  // what FindSpinner returned.
  const host::SpinnerView view = *host::DescribeSpinner(spinner);
  // The limits themselves are accepted.
  if (value < view.minimum || value > view.maximum) {
    throw UsageError(what + ": " + ValueText(value) + " is outside the spinner's limits " + ValueText(view.minimum) +
                     ".." + ValueText(view.maximum));
  }
  return value;
}

}  // namespace

// Does not count the carriage return that a line with Windows line ends keeps after it is read.
// The view is a copy, so shortening it leaves the caller's line as it was. A line of exactly
// kMaxScriptLineLength bytes passes.
void CheckScriptLineLength(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() <= kMaxScriptLineLength) return;
  throw UsageError("the line is longer than " + std::to_string(kMaxScriptLineLength) + " bytes: '" +
                   InputExcerpt(line) + "'");
}

// Splits at any run of white space and knows no quotes, so a file name with a blank becomes two
// words and 'save' refuses it. An empty line gives no words.
Words SplitWords(const std::string& line) {
  std::istringstream in(line);
  Words words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Must hold before Run is called, as Run reads the first word unchecked. Only a # that starts the
// line makes a comment; later in the line it belongs to a word.
bool IsCommand(const Words& words) { return !words.empty() && words[0][0] != '#'; }

// The count includes the command itself: 'save FILE' is 2.
void ExpectWords(const Words& words, size_t count, const char* form) {
  if (words.size() != count) throw UsageError(std::string("expected '") + form + "'");
}

bool HasExtension(const std::string& path, const std::string& extension) {
  // Compares from the last character backwards, ignoring case, so 'map.TXT' has the extension
  // '.txt'. The length is tested first because std::equal takes its length from the extension and
  // would run off the front of a shorter path. The casts are needed as tolower is undefined for
  // negative char values.
  return path.size() >= extension.size() &&
         std::equal(extension.rbegin(), extension.rend(), path.rbegin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

std::string ScriptLineError(const std::string& source, long number, const std::string& what) {
  return source + " line " + std::to_string(number) + ": " + what;
}

const char* EditSession::Help() { return kSessionHelp; }

// Returns false for a word that is no command and leaves the report to the caller; errors within a
// command come out as exceptions. In the returns below the comma runs the command first and then
// yields true.
bool EditSession::Run(const Words& w, long line) {
  // Kept for Press, which notes the line a drag began on.
  line_ = line;
  const std::string& command = w[0];
  if (command == "pick") return Pick(w), true;
  if (command == "drag") return Drag(w), true;
  if (command == "press") return Press(w), true;
  if (command == "move") return Move(w), true;
  if (command == "release") return Release(w), true;
  if (command == "spin") return Spin(w), true;
  if (command == "type") return Type(w), true;
  if (command == "choose") return Choose(w), true;
  if (command == "map") return Map(w), true;
  if (command == "kind") return Kind(w), true;
  if (command == "open") return Open(w), true;
  if (command == "parent") return ExpectWords(w, 1, "parent"), editor_.OpenParent(), true;
  if (command == "name") return Name(w), true;
  if (command == "set") return Set(w), true;
  if (command == "animate") return Animate(w), true;
  if (command == "time") return Time(w), true;
  if (command == "undo" || command == "redo") {
    ExpectWords(w, 1, command.c_str());
    command == "undo" ? editor_.Undo() : editor_.Redo();
    return true;
  }
  if (command == "show") return ExpectWords(w, 1, "show"), PrintPanel(std::cout, editor_), true;
  if (command == "save") return ExpectWords(w, 2, "save FILE"), SaveEditedTexture(editor_, w[1]), true;
  if (command == "retarget") return ExpectWords(w, 1, "retarget"), Retarget(), true;
  if (command == "close") return ExpectWords(w, 1, "close"), editor_.Close(), true;
  return false;
}

HWND EditSession::Swatch(const std::string& name, const std::string& command) const {
  return FindSwatch(editor_, name, command);
}

void EditSession::Pick(const Words& w) {
  ExpectWords(w, 3, "pick SLOT R,G,B");
  // Both arguments are worked out before the call, so an unknown slot or a bad colour throws with
  // the swatch untouched.
  if (!host::SwatchPerson::Pick(Swatch(w[1], "pick"), ParseByteColor(w[2]))) Refused(w[1]);
}

void EditSession::Drag(const Words& w) {
  const bool cancel = w.size() > 2 && w.back() == "cancel";
  // 'drag x 1,2,3 4,5,6 cancel' has 5 words, so 5 - 2 - 1 = 2 colours. With the command alone the
  // unsigned subtraction wraps round, but the size test on the next line throws before the result
  // is used.
  const size_t colors = w.size() - 2 - (cancel ? 1 : 0);
  if (w.size() < 3 || colors == 0) throw UsageError("expected 'drag SLOT R,G,B [R,G,B ...] [cancel]'");
  const HWND swatch = Swatch(w[1], "drag");
  std::vector<COLORREF> path;
  // Reads all colours before the press, so a bad one late in the line cannot leave the swatch held
  // down.
  for (size_t i = 2; i < 2 + colors; ++i) path.push_back(ParseByteColor(w[i]));
  if (!host::SwatchPerson::Press(swatch)) Refused(w[1]);
  for (COLORREF c : path) host::SwatchPerson::Drag(swatch, c);
  host::SwatchPerson::Release(swatch, !cancel);
}

// A swatch, or a spinner's up arrow.
void EditSession::Press(const Words& w) {
  ExpectWords(w, 2, "press SLOT");
  HWND pressed = nullptr;
  // Spinner names are tried first; any other name is looked up as a swatch, whose search reports
  // an unknown one.
  if (IsSpinnerName(editor_, w[1])) {
    pressed = FindSpinner(editor_, w[1], "press");
    if (!host::SpinnerPerson::Press(pressed, host::SpinnerArrow::kUp)) SpinnerRefused(w[1]);
  } else {
    pressed = Swatch(w[1], "press");
    if (!host::SwatchPerson::Press(pressed)) Refused(w[1]);
  }
  // Recorded only after the press succeeded. A press refused during a drag thus leaves the first
  // press on record, and EndScript still finds that one.
  pressed_ = pressed;
  pressLine_ = line_;
  pressSlot_ = w[1];
}

// A release, another press, a close or a retarget may have ended the drag
// since the press.
void EditSession::EndScript(const std::string& source) {
  // Asks the controls whether they are still held, because pressed_ keeps its handle after a
  // release line and so does not tell whether a drag is open.
  const std::optional<host::SwatchView> swatch = host::DescribeSwatch(pressed_);
  const std::optional<host::SpinnerView> spinner = host::DescribeSpinner(pressed_);
  if (!(swatch && swatch->pressed) && !(spinner && spinner->pressed)) return;
  // False drops the drag's change. This comes before the throw, so the control is no longer held
  // when the caller gets the error.
  if (swatch) host::SwatchPerson::Release(pressed_, false);
  if (spinner) host::SpinnerPerson::Release(pressed_, false);
  pressed_ = nullptr;
  // Names the line of the press, not the last line of the script, since the press is what lacks
  // its release.
  throw CommandError(ScriptLineError(source, pressLine_,
                                     "press " + pressSlot_ + ": the script ends with the drag still open, so it is "
                                     "cancelled (a release line keeps a drag, 'release SLOT cancel' drops it)"));
}

void EditSession::Move(const Words& w) {
  ExpectWords(w, 3, "move SLOT R,G,B");
  if (IsSpinnerName(editor_, w[1])) {
    const HWND spinner = FindSpinner(editor_, w[1], "move");
    // The value is checked against the limits before the drag step, so a refused one leaves the
    // drag under way at its earlier value.
    if (!host::SpinnerPerson::Drag(spinner, SpinnerValue(spinner, w[2], "move " + InputExcerpt(w[1])))) {
      SpinnerRefused(w[1]);
    }
    return;
  }
  if (!host::SwatchPerson::Drag(Swatch(w[1], "move"), ParseByteColor(w[2]))) Refused(w[1]);
}

void EditSession::Release(const Words& w) {
  // A third word other than 'cancel' leaves this false, and the size test below then refuses the
  // line.
  const bool cancel = w.size() == 3 && w[2] == "cancel";
  if (w.size() != 2 && !cancel) throw UsageError("expected 'release SLOT [cancel]'");
  if (IsSpinnerName(editor_, w[1])) {
    // The controls take a flag for keeping the change, hence the negation: true ends the drag with
    // its value, false drops it.
    if (!host::SpinnerPerson::Release(FindSpinner(editor_, w[1], "release"), !cancel)) SpinnerRefused(w[1]);
    return;
  }
  if (!host::SwatchPerson::Release(Swatch(w[1], "release"), !cancel)) Refused(w[1]);
}

void EditSession::Spin(const Words& w) {
  const bool cancel = w.size() > 2 && w.back() == "cancel";
  const size_t values = w.size() - 2 - (cancel ? 1 : 0);
  if (w.size() < 3 || values == 0) throw UsageError("expected 'spin SPINNER VALUE [VALUE ...] [cancel]'");
  const HWND spinner = FindSpinner(editor_, w[1], "spin");
  std::vector<float> path;
  // Checks every value before the arrow is pressed, so one outside the limits stops the command
  // with nothing changed.
  for (size_t i = 2; i < 2 + values; ++i) path.push_back(SpinnerValue(spinner, w[i], "spin " + InputExcerpt(w[1])));
  // The first value alone picks the arrow. From 5, the path 7 3 presses the up arrow although it
  // ends lower, and 4 presses the down arrow; a value equal to the present one counts as up.
  const bool up = path.front() >= host::DescribeSpinner(spinner)->value;
  if (!host::SpinnerPerson::Press(spinner, up ? host::SpinnerArrow::kUp : host::SpinnerArrow::kDown)) {
    SpinnerRefused(w[1]);
  }
  for (float v : path) host::SpinnerPerson::Drag(spinner, v);
  host::SpinnerPerson::Release(spinner, !cancel);
}

// The number a person types; a number out of the limits is refused before
// anything is typed, text that is no number by the field itself.
void EditSession::Type(const Words& w) {
  ExpectWords(w, 3, "type SPINNER VALUE");
  const HWND spinner = FindSpinner(editor_, w[1], "type");
  const std::string what = "type " + InputExcerpt(w[1]) + " " + InputExcerpt(w[2]);
  float number = 0;
  // Called only for its limit check, which throws; the number is discarded because the field reads
  // the typed text itself. Text such as 'abc' skips the check and goes on to the field, which
  // refuses it.
  if (ReadFiniteFloat(w[2], number)) SpinnerValue(spinner, w[2], what);
  const HWND field = host::DescribeSpinner(spinner)->edit;
  switch (host::EditPerson::Enter(field, w[2])) {
    case host::EntryResult::kEntered: return;
    case host::EntryResult::kRefused:
      throw CommandError(what + ": '" + InputExcerpt(w[2]) + "' is not a number; the field shows " +
                         host::DescribeCustomEdit(field)->text + " again");
    // Needs no return, as SpinnerRefused does not come back.
    case host::EntryResult::kInactive: SpinnerRefused(w[1]);
  }
}

void EditSession::Choose(const Words& w) {
  ExpectWords(w, 3, "choose CHOICE OPTION");
  const Choice choice = FindChoice(editor_, w[1], "choose");
  std::string options;
  for (const Control& option : choice.options) {
    // Matches when the option's key starts with the word's key, so a shortened name is enough and
    // the first matching option wins. An empty key would be a prefix of every option and is ruled
    // out.
    if (NameKey(option.text).rfind(NameKey(w[2]), 0) == 0 && !NameKey(w[2]).empty()) {
      if (option.style & WS_DISABLED) throw CommandError("the choice " + InputExcerpt(w[1]) + " refused: it is not active");
      // Sends the button press and release of a left click at a point inside the button, so that
      // the button reacts and notifies its page as it does for a person. SendMessage returns once
      // each has been handled.
      SendMessageA(option.handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
      SendMessageA(option.handle, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
      return;
    }
    // Gathers the first word of each option for the error below; without a blank, find gives npos
    // and substr takes the whole text.
    options += (options.empty() ? "" : ", ") + SwatchName(option.text.substr(0, option.text.find(' ')));
  }
  throw UsageError("choose " + InputExcerpt(w[1]) + ": '" + InputExcerpt(w[2]) + "' is not one of " + options);
}

// The choice of a person who presses the slot's map button (or, for a slot
// that holds a map, the Kind button at the map's level).
void EditSession::Map(const Words& w) {
  ExpectWords(w, 3, "map SLOT KIND[:NAME=VALUE]...");
  const int slot = SlotOf(w[1], "map");
  // A page that no longer acts (the dialog closed) offers no choice.
  if (!editor_.Dialog()) {
    throw CommandError("the map button of " + InputExcerpt(w[1]) + " refused: its page no longer acts (the dialog is closed)");
  }
  if (!FindSlotControls(editor_, slot).mapButton) {
    throw CommandError("the panel shows no map button beside the swatch of " + InputExcerpt(w[1]));
  }
  // Comes after the checks for slot, dialog and button, so a refused command builds no map.
  editor_.ChangeSubMap(slot, BuildMap(ReadMapDescription(w[2], "map " + InputExcerpt(w[1]) + " " + InputExcerpt(w[2]))));
}

// The Kind button at the level shown.
void EditSession::Kind(const Words& w) {
  ExpectWords(w, 2, "kind KIND[:NAME=VALUE]...");
  // The description is read in full before a map is built, so an error in it leaves the map at
  // this level in place.
  editor_.ReplaceCurrent(BuildMap(ReadMapDescription(w[1], "kind " + InputExcerpt(w[1]))));
}

// A press on the map button of a slot that holds a map.
void EditSession::Open(const Words& w) {
  ExpectWords(w, 2, "open SLOT");
  const int slot = SlotOf(w[1], "open");
  // Current is not null here, since SlotOf throws when no texture is shown.
  if (!editor_.Current()->GetSubTexmap(slot)) {
    throw CommandError("open " + InputExcerpt(w[1]) + ": the slot holds no map (map " + InputExcerpt(w[1]) +
                       " KIND puts one there)");
  }
  editor_.OpenSubMap(slot);
}

// The slot of the level shown that the script names: origin, x, y or z of a
// Trihue.
int EditSession::SlotOf(const std::string& name, const std::string& command) const {
  // Throws for a missing texture as well as for one without slots, so callers may use the current
  // texture after it returns.
  Texmap* tex = editor_.Current();
  if (!tex || tex->NumSubTexmaps() == 0) {
    TSTR className;
    if (tex) tex->GetClassName(className);
    throw CommandError(command + ": the " + (tex ? className.data() : "texture") +
                       " at the level shown has no slots for maps ('parent' goes up)");
  }
  return ColorIndexOf(name, command);
}

// The drag ends before the new texture is made, so that its cancel cannot
// take back the new texture's own settings.
void EditSession::Retarget() {
  MaterialEditor::CancelDrag();
  editor_.Retarget(CreateTrihue());
}

void EditSession::Set(const Words& w) {
  ExpectWords(w, 3, "set SLOT R,G,B");
  const int slot = SlotOf(w[1], "set");
  const COLORREF c = ParseByteColor(w[2]);
  // Writes to the texture and not through the swatch, so it works without a press and is not bound
  // to the order of press, move and release.
  SetTrihueColor(editor_.Current(), ColorOption{slot, Color(c)}, editor_.Time());
}

// The rest of the line, as a name may have blanks.
void EditSession::Name(const Words& w) {
  if (w.size() < 2) throw UsageError("expected 'name NAME'");
  std::string name = w[1];
  // Joins the words with one blank each, so a run of blanks in the line shrinks to one.
  for (size_t i = 2; i < w.size(); ++i) name += " " + w[i];
  editor_.RenameCurrent(name);
}

void EditSession::Animate(const Words& w) {
  ExpectWords(w, 2, "animate on|off");
  // Only these exact lower-case words pass, so the comparison below can take anything but 'on' as
  // off.
  if (w[1] != "on" && w[1] != "off") throw UsageError("expected 'animate on' or 'animate off'");
  host::SetAnimateMode(w[1] == "on");
}

void EditSession::Time(const Words& w) {
  ExpectWords(w, 2, "time T");
  // The lower bound is one above kTimeNegInfinity, which keeps that special value from being
  // entered as a time.
  editor_.SetTime(TimeValue(ParseInteger(w[1], "time " + InputExcerpt(w[1]), kTimeNegInfinity + 1L, kTimePosInfinity)));
}

Texmap* BuildEditedTexture(const TextureOptions& options) {
  Texmap* tex = BuildTexture(options);
  // A texture loaded from a scene file keeps the name it has there.
  if (options.scenePath.empty()) tex->SetName(TSTR(kNewTextureName));
  return tex;
}

void SaveEditedTexture(const MaterialEditor& editor, const std::string& path) {
  Texmap* tex = editor.Texture();
  // The default name serves only as the slot's name in the file; the texture itself stays unnamed.
  // The text is copied into the string within this statement, so it does not depend on how long
  // the result of GetName lives.
  const std::string name = tex->GetName().isNull() ? kNewTextureName : tex->GetName().data();
  Scene scene;  // holds the texture beside the editor while it is written
  scene.Add(name, tex);
  SaveScene(scene, path);
}

}  // namespace texhost
