// The scripted commands in the editor's window: lines run as they arrive, a
// snapshot waits until the newest change is on screen, locate says where a
// person finds the controls, and the script's end or a failing line closes
// the window.
#include <windows.h>
#include <commctrl.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "text/errors.h"
#include "material_editor/editor_view.h"
#include "support/editor_frame_fixture.h"
#include "support/foreign_window.h"
#include "support/model_files.h"
#include "plugin_host/map_description.h"
#include "support/png_reader.h"
#include "support/sample_reference.h"
#include "support/temp_folder.h"
#include "material_editor/windows/texhost_resource.h"
#include "material_editor/windows/script_input.h"
#include "material_editor/windows/window_script.h"
#include "host/colorpicker.h"
#include "host/hold.h"

namespace {

using testing::HasSubstr;

// Runs a script against the fixture's editor frame in this process. A test adds lines to inbox_,
// pumps messages until the script has taken them, then looks at out_, Failure() and the frame.
// "test" is the name that errors put before the line number.
class WindowScriptTest : public EditorFrameSuite {
 protected:
  void SetUp() override {
    EditorFrameSuite::SetUp();
    inbox_ = std::make_shared<texhost::ScriptInbox>();
    script_ = std::make_unique<texhost::WindowScript>(*frame_, "test", inbox_);
    // The script prints to std::cout, so its buffer is swapped for the test's, and the old one is
    // kept to be put back.
    printed_ = std::cout.rdbuf(out_.rdbuf());
  }
  void TearDown() override {
    // Put back first: out_ is destroyed with the fixture, and std::cout must not be left pointing
    // into it.
    std::cout.rdbuf(printed_);
    // The script was built on *frame_, so it goes before the base class takes the frame down.
    script_.reset();
    EditorFrameSuite::TearDown();
  }

  // Runs the message loop until `done`; the limit only turns a hang into a
  // failure.
  static bool RunUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < limit) {
      RunPosted();
      // Sleeps until a message comes, but for a second at most, so that a condition no message
      // announces, such as a file appearing, is still noticed. The check before it saves that wait
      // when the messages just run have met the condition.
      if (!done()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000, QS_ALLINPUT);
    }
    // Asked once more, so that a condition met just as the time runs out still counts.
    return done();
  }
  // Runs the message loop until the script has closed the window.
  bool RunUntilClosed() { return RunUntil([this] { return closed_ != 0; }) && closed_ == 1 && script_->Finished(); }
  // Runs the message loop until the script's snapshot is written.
  static PngPixels RunUntilWritten(const std::string& path) {
    if (RunUntil([&] { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; })) return ReadPng(path);
    PngPixels none;
    none.error = path + " was not written";
    return none;
  }

  // The error text of the line that failed, or an empty string if none did. The script keeps the
  // exception itself, so it is thrown again here to read its text.
  std::string Failure() {
    try {
      if (script_->Failure()) std::rethrow_exception(script_->Failure());
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  // Shared with the script, which takes its lines from the same inbox the test adds to.
  std::shared_ptr<texhost::ScriptInbox> inbox_;
  std::unique_ptr<texhost::WindowScript> script_;
  std::ostringstream out_;
  std::streambuf* printed_ = nullptr;
};

TEST_F(WindowScriptTest, ASnapshotWaitsForTheNewestPictureAndTheEndOfTheScriptClosesTheWindow) {
  TempFolder folder;
  inbox_->Add("pick x 0,0,255");
  inbox_->Add("map y checker:size=0.25");
  inbox_->Add("snapshot " + folder.File("window.png"));
  inbox_->End();
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_EQ(Failure(), "");
  const PngPixels png = ReadPng(folder.File("window.png"));
  ASSERT_TRUE(png.ok) << png.error;
  // The slot shows the texture after both edits.
  texhost::TextureOptions both;
  // The same two edits, made through the command line's options and not the script. The script's
  // colours run from 0 to 255 and the option's from 0 to 1, so 0,0,255 is 0,0,1 here.
  both.colors.push_back(texhost::ParseColorOption("x=0,0,1"));
  both.maps.push_back(texhost::ParseMapOption("y=checker:size=0.25"));
  host::RefHolder twin(texhost::BuildTexture(both));
  const render::Rgba8Image picture = SampleReference(*static_cast<Texmap*>(twin.Get()), "sphere", 0);
  RECT slot{};
  GetWindowRect(frame_->SlotView().Window(), &slot);
  // The picture's origin is the frame's client area, so the slot's screen rectangle is moved
  // there. The 2 passes the rectangle as its two corner points.
  MapWindowPoints(nullptr, frame_->Window(), reinterpret_cast<POINT*>(&slot), 2);
  int differing = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Three bytes compare the colour and leave the fourth out. Pixels are counted so that a
      // failure gives one number, not a message for each pixel.
      differing += std::memcmp(png.At(slot.left + x, slot.top + y), picture.At(x, y), 3) != 0;
    }
  }
  EXPECT_EQ(differing, 0);
}

// Another program's window may take the activation between two lines, as
// other tests' windows do: the snapshot is still the window as a person
// sees it when they act on it, active, the focus on the map button clicked.
TEST_F(WindowScriptTest, ASnapshotAfterAnotherProgramTookTheActivationShowsTheWindowAsItWas) {
  TempFolder folder;
  inbox_->Add("map z checker:size=0.5");
  inbox_->Add("snapshot " + folder.File("before.png"));
  // The first snapshot must be on disk before the other window opens, or it would not show the
  // undisturbed state.
  const PngPixels before = RunUntilWritten(folder.File("before.png"));
  ASSERT_TRUE(before.ok) << before.error;
  PngPixels after;
  {
    // Lives until the second snapshot is written, so the activation is away from the editor when
    // the line arrives.
    ForeignWindow other;
    // Lets the editor handle the loss of the activation before the snapshot is asked for.
    RunPosted();
    inbox_->Add("snapshot " + folder.File("after.png"));
    after = RunUntilWritten(folder.File("after.png"));
  }
  ASSERT_TRUE(after.ok) << after.error;
  // Sizes are asserted first, since the loops read both pictures by the first one's size.
  ASSERT_EQ(after.width, before.width);
  ASSERT_EQ(after.height, before.height);
  int differing = 0;
  for (int y = 0; y < before.height; ++y) {
    for (int x = 0; x < before.width; ++x) differing += std::memcmp(before.At(x, y), after.At(x, y), 3) != 0;
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(WindowScriptTest, LinesRunAsTheyArriveAndPrintWhatTheScriptedEditorPrints) {
  inbox_->Add("set z 0,0,128");
  inbox_->Add("show");
  // The inbox has not been ended, so this runs the two lines and leaves the script waiting for
  // more.
  RunPosted();
  // Colours print with red in the lowest byte: 0,0,128 is 0x00800000, as 128 is 0x80 and blue is
  // the third byte.
  EXPECT_THAT(out_.str(), HasSubstr("texture \"Origin Color\" 0x00000000, \"X Color\" 0x000000FF, \"Y Color\" 0x0000FF00, "
                                    "\"Z Color\" 0x00800000\n"));
  EXPECT_FALSE(closed_) << "more lines may come";
  // Empties the text so far, so that the comparison below sees only what the later lines print.
  out_.str("");
  inbox_->Add("locate x");
  inbox_->Add("time 2400");
  inbox_->Add("object torus");
  inbox_->Add("paint");
  inbox_->End();
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_EQ(Failure(), "");
  // Slots count from origin at 0, so x is 1.
  const texhost::SlotControls x = texhost::FindSlotControls(frame_->Editor(), 1);
  auto line = [](const char* name, HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return std::string(name) + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
           std::to_string(r.right) + " " + std::to_string(r.bottom) + "\n";
  };
  EXPECT_EQ(out_.str(), line("swatch", x.swatch) + line("map-button", x.mapButton) +
                            line("sample-slot", frame_->SlotView().Window()));
  EXPECT_EQ(frame_->Slot().ObjectName(), "torus");
  // The slider counts in steps of its own: time 2400 is position 12.
  EXPECT_EQ(SendMessageA(frame_->Control(IDC_TIME_SLIDER), TBM_GETPOS, 0, 0), 12);
  EXPECT_TRUE(frame_->Settled()) << "paint waited for the picture";
}

TEST_F(WindowScriptTest, ObjectReadsAModelFileAndAFileThatCannotBeReadFailsTheLine) {
  TempFolder folder;
  WriteBytes(folder.File("wedge.obj"), "v 3 0 0\nv 6 0 0\nv 3 2 0\nv 0 0 1\nf 1 2 4\nf 1 3 2\nf 1 4 3\nf 2 3 4\n");
  // An object cut off after its opening brace, so the parser fails at column 2, just past the end
  // of the text.
  WriteBytes(folder.File("damaged.gltf"), "{");
  inbox_->Add("object " + folder.File("wedge.obj"));
  inbox_->Add("paint");
  inbox_->Add("object " + folder.File("damaged.gltf"));
  inbox_->Add("show");
  inbox_->End();
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_EQ(Failure(), "test line 3: " + folder.File("damaged.gltf") +
                           ": its JSON is not valid: parse error at line 1, column 2: syntax error while parsing "
                           "object key - unexpected end of input; expected string literal, after '{'");
  EXPECT_EQ(frame_->Slot().ObjectName(), folder.File("wedge.obj"));
  EXPECT_EQ(out_.str(), "") << "the line after the failing one does not run";
}

// One line as locate prints it: the name, then left, top, right and bottom. A rectangle from 10,20
// to 110,60 named "ok" gives "ok 10 20 110 60".
std::string RectLine(const std::string& name, RECT r) {
  return name + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
         std::to_string(r.bottom) + "\n";
}

std::string WindowLine(const std::string& name, HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return RectLine(name, r);
}

// A rectangle in `window`'s client coordinates, as the screen's.
std::string ScreenLine(const std::string& name, HWND window, RECT r) {
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
  return RectLine(name, r);
}

TEST_F(WindowScriptTest, LocateSaysWhereTheWindowTheOpenPickerAndTheMenuBarAre) {
  inbox_->Add("locate window");
  inbox_->Add("press x");
  inbox_->Add("locate picker");
  inbox_->Add("locate menu");
  // The script is not ended, so the window and the picker stay open to be measured below.
  RunPosted();
  ASSERT_EQ(Failure(), "");
  const HWND picker = host::CurrentColorPicker();
  ASSERT_NE(picker, nullptr) << "the press opened the picker";
  RECT client{};
  GetClientRect(frame_->Window(), &client);
  // The expected text is built in the order locate prints it, with all its lines compared at once:
  // window and client area, picker, each slider's channel and thumb, the buttons, then the menu
  // titles.
  std::string expected = WindowLine("window", frame_->Window()) + ScreenLine("client", frame_->Window(), client) +
                         WindowLine("picker", picker);
  for (auto [name, id] : {std::pair{"red", IDC_COLOR_PICKER_RED}, std::pair{"green", IDC_COLOR_PICKER_GREEN},
                          std::pair{"blue", IDC_COLOR_PICKER_BLUE}}) {
    const HWND slider = GetDlgItem(picker, id);
    RECT r{};
    // A trackbar gives its channel and thumb in its own client coordinates, unlike GetWindowRect,
    // so both go through ScreenLine.
    SendMessageA(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&r));
    expected += ScreenLine(std::string(name) + "-channel", slider, r);
    SendMessageA(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&r));
    expected += ScreenLine(std::string(name) + "-thumb", slider, r);
  }
  expected += WindowLine("ok", GetDlgItem(picker, IDOK)) + WindowLine("cancel", GetDlgItem(picker, IDCANCEL));
  // No menu is open: its items have no places, only the bar's titles.
  for (int i = 0; i < 2; ++i) {
    RECT r{};
    // Menu item rectangles are already in screen coordinates and need no mapping.
    ASSERT_TRUE(GetMenuItemRect(frame_->Window(), frame_->Menu(), UINT(i), &r));
    expected += RectLine(i == 0 ? "menu \"File\"" : "menu \"Edit\"", r);
  }
  EXPECT_EQ(out_.str(), expected);
}

TEST_F(WindowScriptTest, LocatePickerWithNoPickerOpenIsAnError) {
  inbox_->Add("locate picker");
  // The inbox is never ended here: the failing line alone closes the window.
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_EQ(Failure(), "test line 1: locate picker: no colour picker is open");
  EXPECT_EQ(out_.str(), "");
}

TEST_F(WindowScriptTest, AFailingLineEndsTheScriptWithItsErrorAndRunsNothingAfterIt) {
  inbox_->Add("pick x 1,2,3");
  inbox_->Add("object cube");
  inbox_->Add("pick y 1,2,3");
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_EQ(Failure(), "test line 2: object cube: no such object; a model file ends in .obj, .gltf or .glb");
  // Still the default green, so the line queued after the failing one did not run.
  EXPECT_EQ(TextureColor(2), Color(0, 1, 0));
  // A line that arrives after the failure is not run either, and z keeps its default blue.
  inbox_->Add("pick z 1,2,3");
  RunPosted();
  EXPECT_EQ(TextureColor(3), Color(0, 0, 1));
}

// A script's line is bounded as the scripted editor's are: one longer than
// the limit comes cut from its file, the rest of it dropped, and fails with
// its start quoted, escaped as every piece of input in a message is.
TEST_F(WindowScriptTest, ALineLongerThanTheLimitIsCutOnItsWayAndRefused) {
  TempFolder folder;
  const std::string path = folder.File("script.txt");
  // The long line is the escape byte and 10 MiB of letters. The short lines around it show that
  // reading goes on after the cut, and the last one ends without a carriage return.
  std::ofstream(path, std::ios::binary) << "show\n" << "\x1B" << std::string(10 << 20, 'a') << "\r\nshow\n";
  // An inbox of its own, so the reader is checked without the window.
  texhost::ScriptInbox lines;
  texhost::ReadScriptFile(path, lines);
  EXPECT_EQ(lines.Take(), "show");
  const std::optional<std::string> cut = lines.Take();
  ASSERT_TRUE(cut);
  // The cut line keeps two bytes more than the limit, 4098 for 4096, so the script can still tell
  // that it is too long.
  EXPECT_EQ(cut->size(), texhost::kMaxScriptLineLength + 2);
  EXPECT_EQ(lines.Take(), "show");
  EXPECT_EQ(lines.Take(), std::nullopt);
  EXPECT_TRUE(lines.Ended());

  inbox_->Add("#" + std::string(texhost::kMaxScriptLineLength - 1, 'c'));
  inbox_->Add(*cut);
  inbox_->Add("show");
  ASSERT_TRUE(RunUntilClosed());
  // The quote holds the first 40 bytes of the line: the escape byte, shown as \x1B, and 39
  // letters.
  EXPECT_EQ(Failure(), "test line 2: the line is longer than 4096 bytes: '\\x1B" + std::string(39, 'a') + "...'");
  EXPECT_EQ(out_.str(), "");
}

// As without the window: undo takes no step while the drag's is open, and a
// script that ends in the middle of a drag it pressed has it cancelled.
TEST_F(WindowScriptTest, UndoDuringADragAndADragLeftOpenAreErrorsNamingTheirLines) {
  inbox_->Add("press x");
  inbox_->Add("undo");
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_EQ(Failure(), "test line 2: undo during a drag: the drag's undo step is open until its release (or its "
                       "picker's OK or Cancel)");

  // The frame outlives the first script, so a second one can be set on it. The old one is released
  // first, and closed_ goes back to 0 because RunUntilClosed accepts exactly one closing.
  script_.reset();
  inbox_ = std::make_shared<texhost::ScriptInbox>();
  script_ = std::make_unique<texhost::WindowScript>(*frame_, "again", inbox_);
  closed_ = 0;
  inbox_->Add("pick y 1,2,3");
  inbox_->Add("press y");
  inbox_->Add("move y 4,5,6");
  inbox_->End();
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_EQ(Failure(), "again line 2: press y: the script ends with the drag still open, so it is cancelled (a release "
                       "line keeps a drag, 'release SLOT cancel' drops it)");
  EXPECT_EQ(host::CurrentColorPicker(), nullptr);
  EXPECT_EQ(TextureColor(2), Color(RGB(1, 2, 3)));
  EXPECT_FALSE(theHold.Holding());
}

TEST_F(WindowScriptTest, AnUnknownWordIsQuotedEscapedAndCut) {
  // The length of 4 keeps the NUL, where a plain C string would end. The error quotes the first 40
  // bytes: "fo", the NUL as \x00, and 37 of the letters after it.
  inbox_->Add(std::string("fo\0o", 4) + std::string(100, 'o'));
  ASSERT_TRUE(RunUntilClosed());
  EXPECT_EQ(Failure(), "test line 1: unknown command 'fo\\x00" + std::string(37, 'o') + "...' (see 'texhost edit --help')");
}

}  // namespace
