#include "material_editor/edit_session.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <sstream>

#include "commands/cli.h"
#include "commands/input_excerpt.h"
#include "material_editor/editor_view.h"
#include "host/colorswatch_control.h"
#include "host/paramblock.h"
#include "scene/scene.h"
#include "scene/file.h"
#include "scene/sample_cost.h"
#include "plugin_host/texture_setup.h"

namespace texhost {
namespace {

const char kSessionHelp[] =
    "  pick SLOT R,G,B            a single, final change in the slot's swatch\n"
    "  drag SLOT R,G,B... [cancel]  press the swatch, drag through the colours,\n"
    "                             release (or cancel)\n"
    "  press SLOT                 press the swatch: a drag begins\n"
    "  move SLOT R,G,B            one step of the drag under way\n"
    "  release SLOT [cancel]      end the drag, keeping its colour (or not); a\n"
    "                             script that ends before it fails, the drag cancelled\n"
    "  map SLOT KIND[:NAME=VALUE]...  click the slot's map button and choose a\n"
    "                             sub-map as --map makes it: none (empties the\n"
    "                             slot), checker, noise or trihue\n"
    "  set SLOT R,G,B             change the colour from outside the panel (at the\n"
    "                             editor's time, as the track view would)\n"
    "  animate on|off             the host's animate mode\n"
    "  time T                     the editor's time, in ticks\n"
    "  undo, redo                 the host's undo and redo, refused during a drag\n"
    "  show                       print the panel (see below)\n"
    "  save FILE                  save the texture as a scene file, in a slot with\n"
    "                             the texture's name (or \"Map #1\")\n"
    "  retarget                   show a new default texture in the open dialog\n"
    "  close                      end the dialog; its pages stay, inert\n";

COLORREF ParseByteColor(const std::string& text) {
  const std::string what = "colour " + InputExcerpt(text);
  const std::vector<float> v = ParseFloats(text, 3, what);
  for (float c : v) {
    if (c < 0 || c > 255 || c != float(int(c))) throw UsageError(what + ": whole numbers 0..255 expected");
  }
  return RGB(int(v[0]), int(v[1]), int(v[2]));
}

[[noreturn]] void Refused(const std::string& slot) {
  throw CommandError("the swatch of " + slot +
                     " refused: it is not active, or the action is out of turn (a move or release without a press, "
                     "a press or pick during a drag)");
}

}  // namespace

void CheckScriptLineLength(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() <= kMaxScriptLineLength) return;
  throw UsageError("the line is longer than " + std::to_string(kMaxScriptLineLength) + " bytes: '" +
                   InputExcerpt(line) + "'");
}

Words SplitWords(const std::string& line) {
  std::istringstream in(line);
  Words words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool IsCommand(const Words& words) { return !words.empty() && words[0][0] != '#'; }

void ExpectWords(const Words& words, size_t count, const char* form) {
  if (words.size() != count) throw UsageError(std::string("expected '") + form + "'");
}

bool HasExtension(const std::string& path, const std::string& extension) {
  return path.size() >= extension.size() &&
         std::equal(extension.rbegin(), extension.rend(), path.rbegin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

std::string ScriptLineError(const std::string& source, long number, const std::string& what) {
  return source + " line " + std::to_string(number) + ": " + what;
}

const char* EditSession::Help() { return kSessionHelp; }

bool EditSession::Run(const Words& w, long line) {
  line_ = line;
  const std::string& command = w[0];
  if (command == "pick") return Pick(w), true;
  if (command == "drag") return Drag(w), true;
  if (command == "press") return Press(w), true;
  if (command == "move") return Move(w), true;
  if (command == "release") return Release(w), true;
  if (command == "map") return Map(w), true;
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

HWND EditSession::Swatch(const std::string& slot, const std::string& command) const {
  return FindSlotControls(editor_, ColorIndexOf(slot, command)).swatch;
}

void EditSession::Pick(const Words& w) {
  ExpectWords(w, 3, "pick SLOT R,G,B");
  if (!host::SwatchPerson::Pick(Swatch(w[1], "pick"), ParseByteColor(w[2]))) Refused(w[1]);
}

void EditSession::Drag(const Words& w) {
  const bool cancel = w.size() > 2 && w.back() == "cancel";
  const size_t colors = w.size() - 2 - (cancel ? 1 : 0);
  if (w.size() < 3 || colors == 0) throw UsageError("expected 'drag SLOT R,G,B [R,G,B ...] [cancel]'");
  const HWND swatch = Swatch(w[1], "drag");
  std::vector<COLORREF> path;
  for (size_t i = 2; i < 2 + colors; ++i) path.push_back(ParseByteColor(w[i]));
  if (!host::SwatchPerson::Press(swatch)) Refused(w[1]);
  for (COLORREF c : path) host::SwatchPerson::Drag(swatch, c);
  host::SwatchPerson::Release(swatch, !cancel);
}

void EditSession::Press(const Words& w) {
  ExpectWords(w, 2, "press SLOT");
  const HWND swatch = Swatch(w[1], "press");
  if (!host::SwatchPerson::Press(swatch)) Refused(w[1]);
  pressed_ = swatch;
  pressLine_ = line_;
  pressSlot_ = w[1];
}

// A release, another press, a close or a retarget may have ended the drag
// since the press.
void EditSession::EndScript(const std::string& source) {
  const std::optional<host::SwatchView> view = host::DescribeSwatch(pressed_);
  if (!view || !view->pressed) return;
  host::SwatchPerson::Release(pressed_, false);
  pressed_ = nullptr;
  throw CommandError(ScriptLineError(source, pressLine_,
                                     "press " + pressSlot_ + ": the script ends with the drag still open, so it is "
                                     "cancelled (a release line keeps a drag, 'release SLOT cancel' drops it)"));
}

void EditSession::Move(const Words& w) {
  ExpectWords(w, 3, "move SLOT R,G,B");
  if (!host::SwatchPerson::Drag(Swatch(w[1], "move"), ParseByteColor(w[2]))) Refused(w[1]);
}

void EditSession::Release(const Words& w) {
  const bool cancel = w.size() == 3 && w[2] == "cancel";
  if (w.size() != 2 && !cancel) throw UsageError("expected 'release SLOT [cancel]'");
  if (!host::SwatchPerson::Release(Swatch(w[1], "release"), !cancel)) Refused(w[1]);
}

// A click on the map button; the editor then offers the choice, answered
// with the map made here.
void EditSession::Map(const Words& w) {
  ExpectWords(w, 3, "map SLOT KIND[:NAME=VALUE]...");
  const SlotControls controls = FindSlotControls(editor_, ColorIndexOf(w[1], "map"));
  if (!controls.mapButton) throw CommandError("the panel shows no map button beside the swatch of " + w[1]);
  host::RefHolder choice(BuildMap(ParseMapOption(w[1] + "=" + w[2], "map " + InputExcerpt(w[1] + " " + w[2]))));
  CheckSubMapChoice(editor_.Texture(), ColorIndexOf(w[1], "map"), static_cast<Texmap*>(choice.Get()), w[1]);
  MaterialEditor::SubMapChooser person = editor_.Chooser();
  bool offered = false;
  editor_.SetSubMapChooser([&](Texmap*, int) {
    offered = true;
    return std::optional<Texmap*>(static_cast<Texmap*>(choice.Get()));
  });
  SendMessageA(controls.mapButton, WM_LBUTTONDOWN, 0, 0);
  SendMessageA(controls.mapButton, WM_LBUTTONUP, 0, 0);
  editor_.DispatchPosted();
  editor_.SetSubMapChooser(std::move(person));
  // A page that no longer acts (the dialog closed) offers no choice.
  if (!offered) {
    throw CommandError("the map button of " + w[1] + " refused: its page no longer acts (the dialog is closed)");
  }
}

// The drag ends before the new texture is made, so that its cancel cannot
// take back the new texture's own settings.
void EditSession::Retarget() {
  MaterialEditor::CancelDrag();
  editor_.Retarget(CreateTrihue());
}

void EditSession::Set(const Words& w) {
  ExpectWords(w, 3, "set SLOT R,G,B");
  const COLORREF c = ParseByteColor(w[2]);
  SetTrihueColor(editor_.Texture(), ColorOption{ColorIndexOf(w[1], "set"), Color(c)}, editor_.Time());
}

void EditSession::Animate(const Words& w) {
  ExpectWords(w, 2, "animate on|off");
  if (w[1] != "on" && w[1] != "off") throw UsageError("expected 'animate on' or 'animate off'");
  host::SetAnimateMode(w[1] == "on");
}

void EditSession::Time(const Words& w) {
  ExpectWords(w, 2, "time T");
  editor_.SetTime(TimeValue(ParseInteger(w[1], "time " + InputExcerpt(w[1]), kTimeNegInfinity + 1L, kTimePosInfinity)));
}

void SaveEditedTexture(const MaterialEditor& editor, const std::string& path) {
  Texmap* tex = editor.Texture();
  const std::string name = tex->GetName().isNull() ? "Map #1" : tex->GetName().data();
  Scene scene;  // holds the texture beside the editor while it is written
  scene.Add(name, tex);
  SaveScene(scene, path);
}

}  // namespace texhost
