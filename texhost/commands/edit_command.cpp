// texhost edit: an editing session on a Trihue texture in the material
// editor, driven by a script of a person's actions, or (--window) the editor
// as a window that a person uses.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "commands/cli.h"
#include "commands/commands.h"
#include "text/input_excerpt.h"
#include "commands/line_reader.h"
#include "commands/standard_output.h"
#include "material_editor/edit_session.h"
#include "material_editor/edit_window.h"
#include "material_editor/editor_view.h"
#include "material_editor/editor_window.h"
#include "files/atomic_file.h"
#include "files/open_file.h"
#include "host/paramblock.h"
#include "models/object_choice.h"
#include "plugin_host/plugin_session.h"
#include "render/png_file.h"
#include "platform/window_activation.h"
#include "platform/window_capture.h"

namespace texhost {
namespace {

const char kEditUsage[] =
    "usage: texhost edit [--plugin PATH] [--script FILE] [--window [--slot-log FILE]]\n"
    "                    [--object NAME|FILE] [--up y|z]\n"
    "                    [--color NAME=R,G,B]... [--map SLOT=KIND[:NAME=VALUE]...]...\n"
    "                    [--animate NAME=T:R,G,B]... [--coords offset=X,Y,Z:...] [--scene FILE]\n"
    "\n"
    "Opens a new Trihue texture (or the first texture of --scene FILE), set up by\n"
    "the options below, in the material editor and runs an editing session on it:\n"
    "one command a line from FILE, or from standard input. Blank lines and lines\n"
    "starting with # are skipped. SLOT is origin, x, y or z; colours R,G,B are\n"
    "0..255, as a person picks them; a time T is in ticks (6000 ticks a second,\n"
    "200 a frame at 30 frames a second).\n"
    "\n";

const char kScriptedHelp[] =
    "  paint                      run the message loop until idle\n"
    "  snapshot FILE.svg          draw the panel as an SVG picture\n"
    "  snapshot FILE.png          paint the panel (as paint does) and capture it\n"
    "                             from its windows as a PNG picture (Windows build)\n"
    "  object NAME|FILE           the sample slot's object in the window; without\n"
    "                             it, which has no sample slot, a model file (.obj,\n"
    "                             .gltf, .glb) is read and checked, nothing more\n"
    "\n"
    "show prints, each on its own line: every page as 'page N \"TITLE\"', under a\n"
    "page each swatch as '  swatch \"TITLE\" 0x00BBGGRR map \"LABEL\"' with the\n"
    "label of the map button beside it, each spinner as '  spinner \"TEXT\" VALUE'\n"
    "and each choice as '  choice \"LABEL\" \"OPTION\"'; 'time T'; 'undo' and 'redo' with the\n"
    "labels of the history, oldest undo first and next redo first; 'dialog open'\n"
    "or 'dialog closed'; and 'texture' with the texture's own colours at the time.\n"
    "\n"
    "Options:\n"
    "  --plugin PATH              load this plug-in library instead of TRIHUE.DLT\n"
    "  --script FILE              the commands, instead of standard input\n"
    "  --object NAME|FILE         the sample slot's first object, as 'object' sets it\n"
    "  --up y|z                   which axis of an OBJ file is up (default y)\n";

const char kTextureHelp[] = "\nTexture options:\n";

// The commands that only the editor's window has (kEditWindowCommandsHelp):
// a script without it is told where they are. (object is the scripted
// editor's too: it reads and checks a model.)
const char* const kWindowOnlyCommands[] = {"locate"};

bool IsWindowOnlyCommand(const std::string& command) {
  return std::find(std::begin(kWindowOnlyCommands), std::end(kWindowOnlyCommands), command) !=
         std::end(kWindowOnlyCommands);
}

// The scripted editor's own commands: what it paints and draws.
class ScriptedEditor {
 public:
  ScriptedEditor(Texmap* tex, models::UpAxis up) : session_(editor_), up_(up) {
    KeepFocusAcrossActivation(editor_.Window(), "material editor's window");
    editor_.Open(tex);
  }

  void Run(const Words& w, long line) {
    if (session_.Run(w, line)) return;
    if (w[0] == "paint") return ExpectWords(w, 1, "paint"), editor_.RunUntilIdle();
    if (w[0] == "snapshot") return ExpectWords(w, 2, "snapshot FILE.svg|FILE.png"), Snapshot(w[1]);
    // There is no sample slot to show it in: the object is only made.
    if (w[0] == "object") {
      ExpectWords(w, 2, "object NAME|FILE");
      models::MakeNamedObject(w[1], up_, "object " + InputExcerpt(w[1]));
      return;
    }
    if (IsWindowOnlyCommand(w[0])) {
      throw UsageError(w[0] + " is a command of the editor's window, which texhost.exe, the Windows build, opens: "
                              "texhost.exe edit --window, on Windows or on Linux under Wine");
    }
    throw UsageError("unknown command '" + InputExcerpt(w[0]) + "' (see 'texhost edit --help')");
  }
  EditSession& Session() { return session_; }

 private:
  // Written whole or not at all, like every file texhost writes. A PNG shows
  // what is on screen, so everything still to be painted is painted first,
  // and the window is active as it was, whatever other program's window
  // took the activation meanwhile.
  void Snapshot(const std::string& path) {
    if (HasExtension(path, ".svg")) {
      const std::string svg = PanelSvg(editor_);
      return files::WriteFileAtomically(path, std::vector<unsigned char>(svg.begin(), svg.end()));
    }
    if (!HasExtension(path, ".png")) {
      throw UsageError("snapshot " + InputExcerpt(path) + ": the file's name must end in .svg or .png");
    }
    editor_.RunUntilIdle();
    RegainActivation(editor_.Window());
    render::WritePngAtomically(path, CaptureClientArea(editor_.Window(), editor_.Panel().Bounds()));
  }

  MaterialEditor editor_;
  EditSession session_;
  models::UpAxis up_;
};

// What each line prints is flushed before the next is read, so that a
// person or a program at the other end sees it, and output that cannot be
// written ends the session at once.
void RunScript(ScriptedEditor& editor, LineReader& in, const std::string& source) {
  std::string line;
  for (long number = 1; in.Next(line); ++number) {
    try {
      CheckScriptLineLength(line);
      const Words words = SplitWords(line);
      if (IsCommand(words)) editor.Run(words, number);
    } catch (const std::runtime_error& e) {
      throw CommandError(ScriptLineError(source, number, e.what()));
    }
    CheckStandardOutput();
  }
  editor.Session().EndScript(source);
}

int RunScripted(const EditOptions& options) {
  std::unique_ptr<FILE, int (*)(FILE*)> script(nullptr, std::fclose);
  if (!options.scriptPath.empty()) {
    script.reset(files::OpenFile(options.scriptPath, "rb"));
    if (!script) throw CommandError("cannot read the script " + options.scriptPath + ": " + std::strerror(errno));
  }
  const std::string source = script ? options.scriptPath : "standard input";
  LineReader in(script ? script.get() : stdin, script ? "the script " + source : source, kMaxScriptLineLength);
  models::MakeNamedObject(options.object, options.up, "--object " + InputExcerpt(options.object));
  auto lib = LoadPlugin(options.pluginPath);
  {
    ScriptedEditor editor(BuildEditedTexture(options.texture), options.up);
    RunScript(editor, in, source);
  }
  host::SetAnimateMode(false);
  return 0;
}

}  // namespace

int RunEdit(const Args& args) {
  EditOptions options;
  OptionParser parser;
  parser.AddOption("--plugin", [&](const std::string& v) { options.pluginPath = v; });
  parser.AddOption("--script", [&](const std::string& v) { options.scriptPath = v; });
  parser.AddFlag("--window", [&] { options.window = true; });
  parser.AddOption("--slot-log", [&](const std::string& v) { options.slotLogPath = v; });
  parser.AddOption("--object", [&](const std::string& v) {
    if (!models::NamesObject(v)) {
      throw models::NoSuchObject("--object " + InputExcerpt(v));
    }
    options.object = v;
  });
  parser.AddOption("--up", [&](const std::string& v) { options.up = models::ParseUpAxis(v, "--up " + InputExcerpt(v)); });
  options.texture.Register(parser);
  const std::optional<Args> parsed = parser.ParseOrPrintHelp(
      args, {kEditUsage, EditSession::Help(), kScriptedHelp, kEditWindowHelp, kEditWindowCommandsHelp, kTextureHelp,
             TextureOptions::Help()});
  if (!parsed) return 0;
  const Args& operands = *parsed;
  if (!operands.empty()) throw UsageError("unexpected operand '" + InputExcerpt(operands[0]) + "'");
  if (!options.slotLogPath.empty() && !options.window) throw UsageError("--slot-log goes with --window");
  try {
    return options.window ? RunEditWindow(options) : RunScripted(options);
  } catch (const NoParameterDialog& e) {
    if (options.texture.scenePath.empty()) throw;
    throw CommandError(options.texture.scenePath + ": its first texture, a " + e.className +
                       ", gives no parameter dialog to edit");
  }
}

}  // namespace texhost
