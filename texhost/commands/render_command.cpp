// texhost render: pictures of a Trihue texture on the sample objects.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "commands/cli.h"
#include "commands/commands.h"
#include "text/input_excerpt.h"
#include "commands/output_file.h"
#include "commands/picture_names.h"
#include "files/atomic_file.h"
#include "host/reference.h"
#include "models/model_file.h"
#include "models/object_choice.h"
#include "plugin_host/plugin_session.h"
#include "render/object_cameras.h"
#include "render/render_progress.h"
#include "render/renderer.h"
#include "render/sheet_writer.h"
#include "plugin_host/texture_setup.h"

namespace texhost {
namespace {

// Ends with the heading of the texture options, because RunRender prints TextureOptions::Help()
// straight after it. The limits and defaults in the text repeat the constants and RenderOptions
// below and must change with them.
const char kRenderHelp[] =
    "usage: texhost render [--plugin PATH] [--object NAME|FILE|all] [--up y|z]\n"
    "                      [--size WxH] [--ortho WIDTH] [--samples N]\n"
    "                      [--shading flat|lit] [--color NAME=R,G,B]...\n"
    "                      [--map SLOT=KIND[:NAME=VALUE]...]... [--animate NAME=T:R,G,B]...\n"
    "                      [--scene FILE] [--time T | --frames A-B] [--threads N] [--srgb]\n"
    "                      [--background R,G,B] [--coords offset=X,Y,Z:...] -o OUT.png\n"
    "\n"
    "Renders a Trihue texture, set up by the texture options below, on a sample object\n"
    "and writes the picture as an RGBA PNG file (8 bits a channel). The file is\n"
    "written to a temporary name beside OUT.png and renamed when complete.\n"
    "\n"
    "  --plugin PATH      load this plug-in library instead of the TRIHUE.DLT beside\n"
    "                     texhost\n"
    "  --object NAME      sphere (the default), box, cylinder, torus or teapot, each\n"
    "                     centred at the origin and 2 units across; 'all' renders a\n"
    "                     contact sheet of every object side by side, in that order\n"
    "  --object FILE      a model read from a Wavefront OBJ file (.obj) or a glTF 2.0\n"
    "                     file (.gltf with its buffer files, or .glb), in the file's\n"
    "                     own units; the texture sees the model's bounding box\n"
    "  --up y|z           which axis of an OBJ file is up (default y); it becomes +Z.\n"
    "                     glTF files are +Y up, and turned so too\n"
    "  --size WxH         pixels of the picture, or of each object on a sheet\n"
    "                     (default 256x256, at most 8192 each way, and at least\n"
    "                     3 the shorter way, which the object fills)\n"
    "  --ortho WIDTH      an orthographic camera above the object looking down -Z,\n"
    "                     WIDTH object units across the picture, right = +X and\n"
    "                     up = +Y (the object at least 3 pixels across); by\n"
    "                     default a perspective view from the front,\n"
    "                     a little from the right and above (Z is up); both\n"
    "                     look at the centre of the object's box\n"
    "  --samples N        N stratified samples per pixel, averaged (default 1: one\n"
    "                     at the pixel's centre; at most 1024)\n"
    "  --shading MODE     flat: the texture's own colour, as 'texhost eval' gives it\n"
    "                     at the point; lit (the default): that colour times\n"
    "                     0.3 ambient plus 0.7 of a key light from the upper left\n"
    "  --time T           the time to render, in ticks (default 0): 6000 ticks a\n"
    "                     second, 200 a frame at 30 frames a second\n"
    "  --frames A-B       frames A to B (200 ticks a frame), one file each:\n"
    "                     OUT_0000.png, OUT_0001.png, ... numbered by frame\n"
    "                     (the number goes before the extension; a name\n"
    "                     without one, such as .hidden, gets .png)\n"
    "  --threads N        threads that evaluate the samples (default: every core)\n"
    "  --srgb             encode the colours with the sRGB curve (default: none,\n"
    "                     each channel is round(255 * v))\n"
    "  --background R,G,B the colour where the object is missed, 0..1 each\n"
    "                     (default 0,0,0); alpha there is 0\n"
    "  -o, --output FILE  the PNG file to write: a name that ends in .png, or has\n"
    "                     no extension; checked, with its folder, before any work\n"
    "\n"
    "Texture options:\n";

constexpr long kMaxSide = 8192;
// The least that every sample object shows in: smaller, it may fall between
// the pixels' centres and leave the picture empty.
constexpr float kMinObjectPixels = 3;
// The frame's number is padded to four digits but not cut to them, so frame 12345 gives
// OUT_12345.png. At 200 ticks a frame the last one allowed is at 19999800 ticks, well within a
// 32-bit time.
constexpr long kMaxFrame = 99999;

// The options as given, filled in by ParseOptions and only read afterwards. The ...Given flags
// tell an option that was typed from one left at its default, which the value can't show: --time 0
// still conflicts with --frames.
struct RenderOptions {
  std::string pluginPath;
  std::string object = "sphere";
  bool upGiven = false;
  models::UpAxis up = models::UpAxis::kY;
  render::RenderSettings settings;
  float orthoWidth = 0;  // 0: the perspective camera
  TextureOptions texture;
  bool timeGiven = false;
  TimeValue time = 0;
  bool framesGiven = false;
  // Both ends are included, and they mean something only when framesGiven is set.
  long firstFrame = 0, lastFrame = 0;
  int threads = render::WorkerPool::HardwareThreads();
  bool srgb = false;
  std::string output;
};

void ParseSize(const std::string& text, render::RenderSettings& settings) {
  // Splits at the first x: "640x480" gives the width "640" and the height "480".
  const size_t x = text.find('x');
  const std::string what = "--size " + InputExcerpt(text);
  if (x == std::string::npos) throw UsageError(what + ": WxH expected, such as 256x256");
  settings.width = int(ParseInteger(text.substr(0, x), what + " width", 1, kMaxSide));
  settings.height = int(ParseInteger(text.substr(x + 1), what + " height", 1, kMaxSide));
}

void ParseFrames(const std::string& text, RenderOptions& options) {
  // The first dash separates the two numbers, so "10-12" gives 10 and 12. A sign before the first
  // number would be taken for the separator, which costs nothing as frames start at 0.
  const size_t dash = text.find('-');
  const std::string what = "--frames " + InputExcerpt(text);
  if (dash == std::string::npos) throw UsageError(what + ": A-B expected, such as 0-29");
  options.firstFrame = ParseInteger(text.substr(0, dash), what + " first frame", 0, kMaxFrame);
  options.lastFrame = ParseInteger(text.substr(dash + 1), what + " last frame", 0, kMaxFrame);
  // Equal ends pass: "5-5" is a sequence of one frame, still written under a numbered name.
  if (options.lastFrame < options.firstFrame) throw UsageError(what + ": the last frame comes before the first");
  options.framesGiven = true;
}

Color ParseBackground(const std::string& text) {
  const std::string what = "--background " + InputExcerpt(text);
  const std::vector<float> rgb = ParseFloats(text, 3, what);
  for (float v : rgb) {
    // Both ends are allowed, so 0 and 1 are valid channels.
    if (v < 0 || v > 1) throw UsageError(what + ": each channel must lie in 0..1");
  }
  return Color(rgb[0], rgb[1], rgb[2]);
}

// "-o FILE" is the short form of "--output FILE".
Args WithLongOutputOption(const Args& args) {
  Args out = args;
  for (std::string& arg : out) {
    // After "--" come operands, so a "-o" there is left as it was typed.
    if (arg == "--") break;
    // Only an argument that is exactly "-o" is replaced; the file name stays the argument after
    // it, as --output expects.
    if (arg == "-o") arg = "--output";
  }
  return out;
}

// The perspective camera fits the object into the picture's shorter side,
// which must be wide enough for it.
void CheckPictureShowsObject(const RenderOptions& options) {
  const int w = options.settings.width, h = options.settings.height;
  // With --ortho the object's size in pixels depends on the object itself, so that case waits for
  // CheckOrthographicViewShows, once the object is made. Otherwise the shorter side decides: 256x3
  // passes and 256x2 is refused.
  if (options.orthoWidth > 0 || float(std::min(w, h)) >= kMinObjectPixels) return;
  char text[160];
  std::snprintf(text, sizeof text,
                "--size %dx%d: too thin to show the object, which fills the shorter side; it must be at least %g pixels",
                w, h, double(kMinObjectPixels));
  throw UsageError(text);
}

// The orthographic camera shows the object, `objectWidth` units across, at
// the scale --ortho sets.
void CheckOrthographicViewShows(const RenderOptions& options, float objectWidth) {
  const int w = options.settings.width, h = options.settings.height;
  // The picture's w pixels span orthoWidth units. An object 2 units across in a picture 256 pixels
  // wide covers 2 * 256 / 100 = 5.12 pixels at --ortho 100, but 2.56 at --ortho 200, which is
  // refused.
  const float across = objectWidth * float(w) / options.orthoWidth;
  if (across >= kMinObjectPixels) return;
  char text[200];
  // The greatest width offered is the same formula solved for --ortho: for that object 2 * 256 /
  // 3, about 170.667.
  std::snprintf(text, sizeof text,
                "--ortho %g with --size %dx%d: the object would be %.3g pixels across, and needs %g (--ortho at most %g)",
                double(options.orthoWidth), w, h, double(across), double(kMinObjectPixels),
                double(objectWidth * float(w) / kMinObjectPixels));
  throw UsageError(text);
}

// Each option's handler checks its own value while the arguments are parsed. Rules that join
// several options wait until parsing is over, so that the order in which the options are typed
// makes no difference. When help comes back true the options are unchecked and must not be used.
RenderOptions ParseOptions(const Args& args, bool& help) {
  RenderOptions options;
  OptionParser parser;
  parser.AddOption("--plugin", [&](const std::string& v) { options.pluginPath = v; });
  parser.AddOption("--object", [&](const std::string& v) {
    // "all" is no object's name but a choice of this command, which MakeSubjects expands, so it is
    // let through before the name is checked.
    if (v != "all" && !models::NamesObject(v)) {
      throw models::NoSuchObject("--object " + InputExcerpt(v));
    }
    options.object = v;
  });
  parser.AddOption("--up", [&](const std::string& v) {
    options.up = models::ParseUpAxis(v, "--up " + InputExcerpt(v));
    options.upGiven = true;
  });
  parser.AddOption("--size", [&](const std::string& v) { ParseSize(v, options.settings); });
  parser.AddOption("--ortho", [&](const std::string& v) {
    const std::string what = "--ortho " + InputExcerpt(v);
    options.orthoWidth = ParseFloat(v, what);
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // refused too.
    if (!(options.orthoWidth > 0)) throw UsageError(what + ": the width must be above 0");
  });
  parser.AddOption("--samples", [&](const std::string& v) {
    options.settings.samples = int(ParseInteger(v, "--samples " + InputExcerpt(v), 1, 1024));
  });
  parser.AddOption("--shading", [&](const std::string& v) {
    if (v == "flat") {
      options.settings.shading = render::Shading::kFlat;
    } else if (v == "lit") {
      options.settings.shading = render::Shading::kLit;
    } else {
      throw UsageError("--shading " + InputExcerpt(v) + ": flat or lit expected");
    }
  });
  options.texture.Register(parser);
  parser.AddOption("--time", [&](const std::string& v) {
    // The range starts one above kTimeNegInfinity, which stands for an endless past rather than a
    // time.
    options.time = TimeValue(ParseInteger(v, "--time " + InputExcerpt(v), kTimeNegInfinity + 1L, kTimePosInfinity));
    options.timeGiven = true;
  });
  parser.AddOption("--frames", [&](const std::string& v) { ParseFrames(v, options); });
  parser.AddOption("--threads", [&](const std::string& v) {
    options.threads = int(ParseInteger(v, "--threads " + InputExcerpt(v), 1, 1024));
  });
  parser.AddFlag("--srgb", [&] { options.srgb = true; });
  parser.AddOption("--background", [&](const std::string& v) { options.settings.background = ParseBackground(v); });
  parser.AddOption("--output", [&](const std::string& v) { options.output = v; });

  const Args operands = parser.Parse(WithLongOutputOption(args), help);
  // Returns before the checks below, so that --help works without an output file.
  if (help) return options;
  if (!operands.empty()) throw UsageError("render takes no operands, got '" + InputExcerpt(operands.front()) + "'");
  if (options.output.empty()) throw UsageError("no output file: give -o OUT.png");
  if (options.timeGiven && options.framesGiven) throw UsageError("--time and --frames exclude each other");
  // A built-in name or "all" isn't an OBJ file either, so --up is refused with the default sphere
  // as well. It is upGiven that counts: even --up y, which is the default, is refused there.
  if (options.upGiven && models::ModelFormatOf(options.object) != models::ModelFormat::kObj) {
    throw UsageError("--up goes with --object FILE.obj: glTF files are +Y up by definition, the built-in objects +Z");
  }
  // Needs both the size and --ortho, so it can run only when every option has been read.
  CheckPictureShowsObject(options);
  return options;
}

// Before any work: the picture's name, and whether its folder takes it.
void CheckOutput(const RenderOptions& options) {
  const std::string what = "-o " + options.output;
  // The folder test comes first because its message can suggest a file name; a folder called
  // "shots.old" would otherwise be refused for its extension.
  RefuseFolder(what, options.output, OutputKind{"picture", "picture.png"});
  RefuseOtherThanPng(what, options.output);
  // For a sequence the name tried is that of the first file to be written: with --frames 5-9 and
  // out.png it is out_0005.png, as out.png itself is not written.
  files::CheckWritable(options.framesGiven ? FramePath(options.output, options.firstFrame) : options.output);
}

std::unique_ptr<render::Camera> MakeCamera(const RenderOptions& options, const render::SampleObject& object) {
  const int w = options.settings.width, h = options.settings.height;
  // An orthoWidth of 0 means that --ortho was not given, as the parser takes only widths above 0.
  if (options.orthoWidth > 0) return render::MakeTopCamera(object, options.orthoWidth, w, h);
  return render::MakeDefaultCamera(object, w, h);
}

// What one picture shows: each object with its own camera.
struct Subject {
  // Held by pointer, so the object stays at the same address when the Subject moves into the
  // vector or the vector grows. The pointers that ViewsOf hands out rely on that.
  std::unique_ptr<render::SampleObject> object;
  std::unique_ptr<render::Camera> camera;
};

// A model is read here; the orthographic view must show each object.
std::vector<Subject> MakeSubjects(const RenderOptions& options) {
  std::vector<Subject> subjects;
  // A single object is a list of one, so the rest of the command handles a picture and a contact
  // sheet alike.
  const std::vector<std::string> names =
      options.object == "all" ? render::SampleObjectNames() : std::vector<std::string>{options.object};
  for (const std::string& name : names) {
    // The camera stays null until the object has passed the width check, since it is made from the
    // finished object.
    Subject subject{models::MakeNamedObject(name, options.up, "--object " + InputExcerpt(name)), nullptr};
    if (options.orthoWidth > 0) CheckOrthographicViewShows(options, render::TopViewWidth(*subject.object));
    subject.camera = MakeCamera(options, *subject.object);
    // The pointers in a Subject can't be copied, so it has to be moved.
    subjects.push_back(std::move(subject));
  }
  return subjects;
}

// The views borrow the objects and cameras without owning them, so the subjects must outlive the
// views and stay unchanged while they are in use.
std::vector<render::SheetView> ViewsOf(const std::vector<Subject>& subjects) {
  std::vector<render::SheetView> views;
  for (const Subject& subject : subjects) views.push_back(render::SheetView{subject.object.get(), subject.camera.get()});
  return views;
}

}  // namespace

// Goes from the cheap checks to the costly work: options, output name, objects, then the plug-in
// and its texture. A bad name or model thus ends the command before the library is loaded. One
// writer and one texture then serve the single picture or every frame of a sequence.
int RunRender(const Args& args) {
  bool help = false;
  const RenderOptions options = ParseOptions(args, help);
  if (help) {
    std::fputs(kRenderHelp, stdout);
    std::fputs(TextureOptions::Help(), stdout);
    return 0;
  }

  CheckOutput(options);
  const std::vector<Subject> subjects = MakeSubjects(options);
  // Must be declared before the holder: locals are destroyed in reverse order, so the texture is
  // let go before the library.
  auto lib = LoadPlugin(options.pluginPath);
  host::RefHolder holder(BuildTexture(options.texture));
  auto* tex = static_cast<Texmap*>(holder.Get());
  // The renderer and the sheet writer are both given this pool, so it is declared first and
  // destroyed after them.
  render::WorkerPool pool(options.threads);
  render::Renderer renderer(pool, options.settings);
  render::SheetWriter sheet(renderer, pool, options.settings.width, options.settings.height, options.srgb);
  const std::vector<render::SheetView> views = ViewsOf(subjects);

  // Progress counts rows of pixels over all the objects: two objects 256 pixels high make 512 rows
  // a frame, and ten such frames 5120.
  const long rowsPerFrame = long(subjects.size()) * options.settings.height;
  if (!options.framesGiven) {
    render::RenderProgress progress("rendering", rowsPerFrame);
    // The counter is attached before the write so that the rows are counted from the first one.
    renderer.CountRowsIn(progress.RowCounter());
    sheet.Write(options.output, *tex, views, options.time);
    return 0;
  }
  // Both ends count, so 0-29 is 30 frames.
  const long count = options.lastFrame - options.firstFrame + 1;
  // One progress covers the whole sequence, so its total is the rows of all the frames together.
  render::RenderProgress progress(
      "rendering frames " + std::to_string(options.firstFrame) + "-" + std::to_string(options.lastFrame),
      count * rowsPerFrame);
  renderer.CountRowsIn(progress.RowCounter());
  for (long frame = options.firstFrame; frame <= options.lastFrame; ++frame) {
    // Frame numbers count from time 0, not from the first frame rendered: at 200 ticks a frame,
    // frame 30 is at 6000 ticks, even when the sequence starts there.
    const TimeValue time = TimeValue(frame * kTicksPerFrame);
    // The texture, objects and cameras stay the same from frame to frame; only the time and the
    // file name change.
    sheet.Write(FramePath(options.output, frame), *tex, views, time);
  }
  return 0;
}

}  // namespace texhost
