// texhost edit: an editing session on a Trihue texture in the material
// editor, driven by a script of a person's actions.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli.h"
#include "commands.h"
#include "editor_view.h"
#include "editor_window.h"
#include "files/atomic_file.h"
#include "host/colorswatch_control.h"
#include "host/paramblock.h"
#include "plugin_session.h"
#include "render/png_file.h"
#include "scene.h"
#include "scene_file.h"
#include "texture_setup.h"
#include "window_capture.h"

namespace texhost {
namespace {

// Plays a script of editing commands on one texture in a MaterialEditor. Each line is split at
// white space, and its first word selects the EditSession action. pick, drag and map work through
// the panel's controls, while set changes the texture directly at the editor's time. All commands
// share one editor, so each starts from what the earlier ones left. The first command that fails
// ends the run; files saved before it stay.
const char kEditHelp[] =
    "usage: texhost edit [--plugin PATH] [--script FILE] [--scene FILE] [--color NAME=R,G,B]...\n"
    "\n"
    "Opens a new Trihue texture (or the first texture of --scene FILE), set up by\n"
    "the options below, in the material\n"
    "editor and runs an editing session on it: one command a line from FILE, or\n"
    "from standard input. Blank lines and lines starting with # are skipped.\n"
    "SLOT is origin, x, y or z; colours R,G,B are 0..255, as a person picks them.\n"
    "\n"
    "  pick SLOT R,G,B            a single, final change in the slot's swatch\n"
    "  drag SLOT R,G,B... [cancel]  press the swatch, drag through the colours,\n"
    "                             release (or cancel)\n"
    "  map SLOT KIND[:NAME=VALUE]...  click the slot's map button and choose a\n"
    "                             sub-map as --map makes it: none (empties the\n"
    "                             slot), checker, noise or trihue\n"
    "  set SLOT R,G,B             change the colour from outside the panel (at the\n"
    "                             editor's time, as the track view would)\n"
    "  animate on|off             the host's animate mode\n"
    "  time T                     the editor's time, in ticks\n"
    "  undo, redo                 the host's undo and redo\n"
    "  paint                      run the message loop until idle\n"
    "  show                       print the panel (see below)\n"
    "  snapshot FILE.svg          draw the panel as an SVG picture\n"
    "  snapshot FILE.png          paint the panel (as paint does) and capture it\n"
    "                             from its windows as a PNG picture (Windows build)\n"
    "  save FILE                  save the texture as a scene file, in a slot with\n"
    "                             the texture's name (or \"Map #1\")\n"
    "  retarget                   show a new default texture in the open dialog\n"
    "  close                      end the dialog; its pages stay, inert\n"
    "\n"
    "show prints, each on its own line: every page as 'page N \"TITLE\"', under a\n"
    "page each swatch as '  swatch \"TITLE\" 0x00BBGGRR map \"LABEL\"' with the\n"
    "label of the map button beside it; 'time T'; 'undo' and 'redo' with the\n"
    "labels of the history, oldest undo first and next redo first; 'dialog open'\n"
    "or 'dialog closed'; and 'texture' with the texture's own colours at the time.\n"
    "\n"
    "Texture options:\n";

struct EditOptions {
  std::string pluginPath;
  std::string scriptPath;
  TextureOptions texture;
};

using Words = std::vector<std::string>;

// Words are separated by any run of white space and there is no quoting, so a file name with a
// blank in it becomes two words and fails the word count.
Words Split(const std::string& line) {
  std::istringstream in(line);
  Words words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

COLORREF ParseByteColor(const std::string& text) {
  const std::vector<float> v = ParseFloats(text, 3, "colour " + text);
  for (float c : v) {
    // The range is tested before the conversion to int, which is undefined for a float that int
    // cannot hold.
    if (c < 0 || c > 255 || c != float(int(c))) throw UsageError("colour " + text + ": whole numbers 0..255 expected");
  }
  return RGB(int(v[0]), int(v[1]), int(v[2]));
}

void ExpectWords(const Words& words, size_t count, const char* form) {
  if (words.size() != count) throw UsageError(std::string("expected '") + form + "'");
}

// Compares backwards from the last character without regard to case, so "Panel.PNG" ends with
// ".png". The size test comes first because std::equal is given no end for text and would
// otherwise run past its start.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char a, char b) {
           // tolower is undefined for negative values other than EOF, which a plain char above
           // 0x7F can be, hence the casts.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

class EditSession {
 public:
  // The editor takes a reference to the texture in Open and keeps it until another texture
  // replaces it or the editor is destroyed. Closing the dialog does not release it.
  explicit EditSession(Texmap* tex) { editor_.Open(tex); }

  // Needs at least one word, which RunScript ensures by skipping blank lines. In the lines that
  // join two calls with a comma, ExpectWords runs first and throws on a wrong count, so the action
  // after it is not started.
  void Run(const Words& w) {
    const std::string& command = w[0];
    if (command == "pick") return Pick(w);
    if (command == "drag") return Drag(w);
    if (command == "map") return Map(w);
    if (command == "set") return Set(w);
    if (command == "animate") return Animate(w);
    if (command == "time") {
      ExpectWords(w, 2, "time T");
      // The lower limit is one above kTimeNegInfinity, which keeps that special value out of the
      // range offered to a script.
      return editor_.SetTime(TimeValue(ParseInteger(w[1], "time " + w[1], kTimeNegInfinity + 1L, kTimePosInfinity)));
    }
    if (command == "undo" || command == "redo") {
      ExpectWords(w, 1, command.c_str());
      // The bool result is dropped, so an undo or redo that returns false does not stop the
      // script.
      command == "undo" ? editor_.Undo() : editor_.Redo();
      return;
    }
    if (command == "paint") return ExpectWords(w, 1, "paint"), editor_.RunUntilIdle();
    if (command == "show") return ExpectWords(w, 1, "show"), PrintPanel(std::cout, editor_);
    if (command == "snapshot") return ExpectWords(w, 2, "snapshot FILE.svg|FILE.png"), Snapshot(w[1]);
    if (command == "save") return ExpectWords(w, 2, "save FILE"), Save(w[1]);
    if (command == "retarget") return ExpectWords(w, 1, "retarget"), editor_.Retarget(CreateTrihue());
    if (command == "close") return ExpectWords(w, 1, "close"), editor_.Close();
    throw UsageError("unknown command '" + command + "' (see 'texhost edit --help')");
  }

 private:
  SlotControls Slot(const std::string& name, const std::string& command) {
    return FindSlotControls(editor_, ColorIndexOf(name, command));
  }

  void Pick(const Words& w) {
    ExpectWords(w, 3, "pick SLOT R,G,B");
    const SlotControls controls = Slot(w[1], "pick");
    // The colour is parsed before the swatch is touched, so a malformed one changes nothing. A
    // false result means that the swatch did not take the pick, and the script stops.
    if (!host::SwatchPerson::Pick(controls.swatch, ParseByteColor(w[2]))) Refused(w[1]);
  }

  void Drag(const Words& w) {
    const bool cancel = w.size() > 2 && w.back() == "cancel";
    // "drag x 1,2,3 4,5,6 cancel" has five words, which leaves 5 - 2 - 1 = 2 colours, at indexes 2
    // and 3. For "drag" alone the subtraction wraps round, but the size test on the next line
    // refuses that line before the count is used.
    const size_t colors = w.size() - 2 - (cancel ? 1 : 0);
    if (w.size() < 3 || colors == 0) throw UsageError("expected 'drag SLOT R,G,B [R,G,B ...] [cancel]'");
    const SlotControls controls = Slot(w[1], "drag");
    // All colours are parsed before the press, so that a bad one cannot end the command with the
    // swatch still held down.
    std::vector<COLORREF> path;
    for (size_t i = 2; i < 2 + colors; ++i) path.push_back(ParseByteColor(w[i]));
    if (!host::SwatchPerson::Press(controls.swatch)) Refused(w[1]);
    for (COLORREF c : path) host::SwatchPerson::Drag(controls.swatch, c);
    host::SwatchPerson::Release(controls.swatch, !cancel);
  }

  // A click on the map button; the editor then offers the choice, answered
  // with the map made here.
  void Map(const Words& w) {
    ExpectWords(w, 3, "map SLOT KIND[:NAME=VALUE]...");
    const SlotControls controls = Slot(w[1], "map");
    if (!controls.mapButton) throw CommandError("the panel shows no map button beside the swatch of " + w[1]);
    // Words "x" and "noise" are joined to "x=noise", the form that ParseMapOption reads. The
    // holder keeps a reference to the new map while the click is played.
    host::RefHolder choice(BuildMap(ParseMapOption(w[1] + "=" + w[2])));
    // The optional is filled even when the pointer in it is null: a null map is still a choice,
    // and the editor passes it on to empty the slot. An empty optional would leave the slot as it
    // was.
    editor_.SetSubMapChooser([&](Texmap*, int) { return std::optional<Texmap*>(static_cast<Texmap*>(choice.Get())); });
    SendMessageA(controls.mapButton, WM_LBUTTONDOWN, 0, 0);
    SendMessageA(controls.mapButton, WM_LBUTTONUP, 0, 0);
    // The editor's window calls the chooser when it handles kMapButtonMessage, so posted messages
    // must be dispatched while the chooser is set. Paint messages stay queued for paint or a PNG
    // snapshot.
    editor_.DispatchPosted();
    // The chooser refers to the local holder, so it is taken out before the holder goes.
    editor_.SetSubMapChooser(nullptr);
  }

  void Set(const Words& w) {
    ExpectWords(w, 3, "set SLOT R,G,B");
    const COLORREF c = ParseByteColor(w[2]);
    // Goes past the swatch, so neither an inactive swatch nor a closed dialog refuses it.
    SetTrihueColor(editor_.Texture(), ColorOption{ColorIndexOf(w[1], "set"), Color(c)}, editor_.Time());
  }

  // Written whole or not at all, like every file texhost writes. A PNG shows
  // what is on screen, so everything still to be painted is painted first.
  void Snapshot(const std::string& path) {
    if (EndsWith(path, ".svg")) {
      const std::string svg = PanelSvg(editor_);
      return files::WriteFileAtomically(path, std::vector<unsigned char>(svg.begin(), svg.end()));
    }
    if (!EndsWith(path, ".png")) throw UsageError("snapshot " + path + ": the file's name must end in .svg or .png");
    editor_.RunUntilIdle();
    render::WritePngAtomically(path, CaptureClientArea(editor_.Window(), editor_.Panel().Bounds()));
  }

  void Save(const std::string& path) {
    Texmap* tex = editor_.Texture();
    const std::string name = tex->GetName().isNull() ? "Map #1" : tex->GetName().data();
    Scene scene;  // holds the texture beside the editor while it is written
    scene.Add(name, tex);
    SaveScene(scene, path);
  }

  void Animate(const Words& w) {
    ExpectWords(w, 2, "animate on|off");
    if (w[1] != "on" && w[1] != "off") throw UsageError("expected 'animate on' or 'animate off'");
    // The mode belongs to the host, not to this session, so it outlasts the editor unless it is
    // switched off; RunEdit does that after the script.
    host::SetAnimateMode(w[1] == "on");
  }

  [[noreturn]] static void Refused(const std::string& slot) {
    throw CommandError("the swatch of " + slot + " is not active or is being dragged");
  }

  MaterialEditor editor_;
};

void RunScript(EditSession& session, std::istream& in, const std::string& source) {
  std::string line;
  for (long number = 1; std::getline(in, line); ++number) {
    const Words words = Split(line);
    if (words.empty() || words[0][0] == '#') continue;
    try {
      session.Run(words);
    } catch (const std::runtime_error& e) {
      // Usage errors inside a script also become CommandErrors here, with the place put in front
      // of the message.
      throw CommandError(source + " line " + std::to_string(number) + ": " + e.what());
    }
    // Output of this command goes out before the next line is read, which matters when a person or
    // program answers it through standard input.
    std::cout.flush();
  }
}

}  // namespace

int RunEdit(const Args& args) {
  EditOptions options;
  OptionParser parser;
  parser.AddOption("--plugin", [&](const std::string& v) { options.pluginPath = v; });
  parser.AddOption("--script", [&](const std::string& v) { options.scriptPath = v; });
  options.texture.Register(parser);
  const std::optional<Args> parsed = parser.ParseOrPrintHelp(args, {kEditHelp, TextureOptions::Help()});
  if (!parsed) return 0;
  const Args& operands = *parsed;
  if (!operands.empty()) throw UsageError("unexpected operand '" + operands[0] + "'");
  // Opened before the plugin is loaded and the editor's window is made, so an unreadable script
  // fails early.
  std::ifstream script;
  if (!options.scriptPath.empty()) {
    script.open(options.scriptPath);
    if (!script) throw CommandError("cannot read the script " + options.scriptPath + ": " + std::strerror(errno));
  }

  auto lib = LoadPlugin(options.pluginPath);
  {
    // The block ends the session before the lines below: the dialog is closed, the panel cleared
    // and the texture released while the plugin handle still exists.
    EditSession session(BuildTexture(options.texture));
    if (options.scriptPath.empty()) RunScript(session, std::cin, "standard input");
    else RunScript(session, script, options.scriptPath);
  }
  // A script that leaves animate on would otherwise pass that mode on to whatever uses the host
  // next in this process.
  host::SetAnimateMode(false);
  return 0;
}

}  // namespace texhost
