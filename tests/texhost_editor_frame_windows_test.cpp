// The editor's window on Windows: its parts where a person finds them, the
// sample slot following the texture to the screen, the map menu, the menus
// and keys, the time slider and the Animate box, tabbing, and files.
#include <windows.h>
#include <commctrl.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "material_editor/editor_view.h"
#include "material_editor/level_bar.h"
#include "host/colorpicker.h"
#include "host/colorswatch_control.h"
#include "host/diagnostics.h"
#include "host/hold.h"
#include "host/printers.h"
#include "scene/file.h"
#include "platform/window_activation.h"
#include "support/editor_frame_fixture.h"
#include "support/foreign_window.h"
#include "support/model_files.h"
#include "support/model_probe.h"
#include "support/png_reader.h"
#include "support/rect_printer.h"
#include "support/sample_reference.h"
#include "support/temp_folder.h"
#include "support/window_queries.h"
#include "material_editor/windows/texhost_resource.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

bool Overlap(const RECT& a, const RECT& b) {
  // A RECT's right and bottom edges lie outside it, so the comparisons are strict: a control that
  // starts at 260 does not overlap one whose bottom is 260.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

RECT ScreenRect(HWND window) {
  // In screen coordinates; SlotInClient and RectInParent give positions inside the parent instead.
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// The bytes of `picture` where it lies in `capture`, at (x, y), match.
size_t DifferingFromCapture(const render::Rgba8Image& capture, const render::Rgba8Image& picture, int x, int y) {
  // Counts pixels, not bytes. (x, y) is where the picture's top left corner lies in the capture,
  // and the picture must fit inside it from there. A result of 0 means that the capture shows
  // exactly this picture.
  size_t differing = 0;
  for (int row = 0; row < picture.height; ++row) {
    for (int col = 0; col < picture.width; ++col) {
      const uint8_t* a = capture.At(x + col, y + row);
      const uint8_t* b = picture.At(col, row);
      // The comparison adds 0 or 1. Red, green and blue are compared and alpha is left out.
      differing += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
    }
  }
  return differing;
}

std::string MenuText(HMENU menu, UINT id) {
  // The text starts empty, so an id that the menu does not have gives "".
  char text[128] = "";
  GetMenuStringA(menu, id, text, sizeof text, MF_BYCOMMAND);
  return text;
}

bool MenuGrayed(HMENU menu, UINT id) { return GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED; }

// The helpers read the frame through frame_ at each call and keep no handles, so they also work
// after a test has replaced the frame.
class EditorFrameTest : public EditorFrameSuite {
 protected:
  HWND Panel() { return frame_->Editor().Window(); }
  // Slots are numbered 0 to 3 for origin, X, Y and Z. The controls are looked up in the editor as
  // it is at the call.
  texhost::SlotControls Slot(int index) { return texhost::FindSlotControls(frame_->Editor(), index); }
  RECT SlotInClient() { return RectInParent(frame_->SlotView().Window()); }
  // Tells the frame that its second menu, position 1, is about to open, without showing it. The
  // frame brings the labels and the greying of Undo and Redo up to date then, so tests call this
  // before they read the menu.
  void OpenEditMenu() { SendMessageA(frame_->Window(), WM_INITMENUPOPUP, WPARAM(GetSubMenu(frame_->Menu(), 1)), 1); }
  void Click(HWND button) {
    SendMessageA(button, BM_CLICK, 0, 0);
    // What a click posts, and does not do at once, has to be run before a test looks at the
    // result.
    RunPosted();
  }
  // Another program's window takes the activation from `active`, which has
  // the focus on `focus`; RegainActivation gives both back. What the other
  // window sends as it ends (the activation, to a window the system
  // chooses) is taken before the next case.
  void ExpectActivationRegained(HWND active, HWND focus) {
    {
      ForeignWindow other;
      RunPosted();
      // The frame's window is passed even when its picker was the active one: finding out which of
      // the two had the activation is RegainActivation's part.
      texhost::RegainActivation(frame_->Window());
      EXPECT_EQ(GetActiveWindow(), active);
      EXPECT_EQ(GetFocus(), focus);
    }
    RunPosted();
  }
};

// ---------------------------------------------------------------- Layout

TEST_F(EditorFrameTest, TheSampleSlotIsAtTheTopTheControlsUnderItAndThePanelBelow) {
  RECT client{};
  GetClientRect(frame_->Window(), &client);
  const RECT slot = SlotInClient();
  EXPECT_EQ(slot.right - slot.left, 256);
  EXPECT_EQ(slot.bottom - slot.top, 256);
  EXPECT_EQ(slot.top, 4);
  // For a centred slot, left + right equals the client's width. An odd space is split unevenly: in
  // a client 401 wide the slot runs from 72 to 328, and the sum 400 is one off.
  EXPECT_LE(std::abs((slot.left + slot.right) - client.right), 1) << "centred";

  const RECT panel = RectInParent(Panel());
  EXPECT_EQ(panel.left, 0);
  EXPECT_EQ(panel.bottom, client.bottom);
  // Room for the scroll bar is kept beside the pages, so that it covers nothing of them when it
  // appears.
  EXPECT_GE(client.right, frame_->Editor().Panel().Bounds().right + GetSystemMetrics(SM_CXVSCROLL));
  // A control that has passed joins the list, so the next one is checked against the slot, the
  // panel and the controls before it.
  std::vector<RECT> placed{slot, panel};
  for (int id : {IDC_OBJECT_CHOICE, IDC_ANIMATE, IDC_TIME_SLIDER, IDC_FRAME_NUMBER}) {
    SCOPED_TRACE(id);
    const RECT r = RectInParent(frame_->Control(id));
    EXPECT_GE(r.top, slot.bottom);
    EXPECT_LE(r.bottom, panel.top);
    for (const RECT& other : placed) EXPECT_FALSE(Overlap(r, other));
    placed.push_back(r);
  }
  std::vector<std::string> titles;
  for (const host::RollupPanel::Page& page : frame_->Editor().Panel().Pages()) {
    titles.push_back(page.title);
    // The pages are children of the panel's window, not of the frame.
    EXPECT_EQ(GetParent(page.window), Panel());
  }
  EXPECT_THAT(titles, ElementsAre("About", "Parameters", "Coordinates"));
  EXPECT_EQ(TextOf(frame_->Window()), "Material Editor");
}

// The window is as tall as the panel where the screen has room for it, and
// scrolls what it cannot show: `base` pixels of it on a small screen.
TEST_F(EditorFrameTest, AWindowShorterThanThePagesScrollsThemByItsScrollBarDragsAndTheWheel) {
  HWND bar = frame_->Control(IDC_PANEL_SCROLL);
  host::RollupPanel& panel = frame_->Editor().Panel();
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const RECT tall = ScreenRect(frame_->Window());
  // What is hidden already at the first size: 0 where the screen has room for the pages. The
  // numbers below are counted from it, so the test holds on a small screen too.
  const int base = panel.MaxScrollOffset();
  EXPECT_TRUE(base == 0 || tall.bottom - tall.top == work.bottom - work.top) << "only a screen too small scrolls";
  EXPECT_EQ(IsWindowVisible(bar) != 0, base > 0);

  // Takes 150 pixels from the height alone. The panel loses them, so the hidden part grows from
  // base to base + 150.
  SetWindowPos(frame_->Window(), nullptr, 0, 0, tall.right - tall.left, tall.bottom - tall.top - 150,
               SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_TRUE(IsWindowVisible(bar));
  RECT view{};
  GetClientRect(Panel(), &view);
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(bar, SB_CTL, &info);
  // A scroll bar's maximum is the last position, counted from 0, so nMax + 1 is the height of the
  // pages. nPage is the part of it in view.
  EXPECT_EQ(info.nMax + 1, panel.Bounds().bottom - panel.Bounds().top);
  EXPECT_EQ(int(info.nPage), view.bottom);
  EXPECT_EQ(panel.MaxScrollOffset(), base + 150);

  const HWND about = panel.Pages()[0].window;
  const RECT aboutTop = RectInParent(about);
  // A scroll bar control reports to its parent, so the message goes to the frame with the bar as
  // its lParam. One line is 20 pixels, and the pages move up by as much.
  SendMessageA(frame_->Window(), WM_VSCROLL, SB_LINEDOWN, LPARAM(bar));
  EXPECT_EQ(panel.ScrollOffset(), 20);
  EXPECT_EQ(RectInParent(about).top, aboutTop.top - 20);
  SendMessageA(frame_->Window(), WM_VSCROLL, SB_BOTTOM, LPARAM(bar));
  EXPECT_EQ(panel.ScrollOffset(), base + 150);
  EXPECT_EQ(panel.Bounds().bottom, view.bottom) << "the last page ends at the window's bottom";
  GetScrollInfo(bar, SB_CTL, &info);
  EXPECT_EQ(info.nPos, base + 150);

  // A drag over a page moves the panel and the bar with it.
  POINT at{5, 5};
  // The page is pressed, pulled 50 pixels down and let go. The pages follow the mouse, so the
  // offset falls from base + 150 to base + 100.
  panel.RollupMouseMessage(about, WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
  panel.RollupMouseMessage(about, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y + 50));
  panel.RollupMouseMessage(about, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y + 50));
  EXPECT_EQ(panel.ScrollOffset(), base + 100);
  GetScrollInfo(bar, SB_CTL, &info);
  EXPECT_EQ(info.nPos, base + 100);
  // The wheel turned up over a page's button: the message climbs to the frame.
  SendMessageA(Slot(0).mapButton, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  // One notch of the wheel is 40 pixels, which takes the offset from base + 100 to base + 60.
  EXPECT_EQ(panel.ScrollOffset(), base + 60);

  SetWindowPos(frame_->Window(), nullptr, 0, 0, tall.right - tall.left, tall.bottom - tall.top,
               SWP_NOMOVE | SWP_NOZORDER);
  // At the old height no more than base can be hidden, so the offset of base + 60 is brought back
  // to base, and no empty space is left under the last page.
  EXPECT_EQ(panel.ScrollOffset(), base);
  EXPECT_EQ(IsWindowVisible(bar) != 0, base > 0);
}

TEST_F(EditorFrameTest, AFrameEndsWhileItsPanelIsScrolled) {
  const RECT tall = ScreenRect(frame_->Window());
  // Makes the window shorter so that there are at least 150 pixels to scroll; the offset of 100
  // below is then in range on any screen.
  SetWindowPos(frame_->Window(), nullptr, 0, 0, tall.right - tall.left, tall.bottom - tall.top - 150,
               SWP_NOMOVE | SWP_NOZORDER);
  frame_->Editor().Panel().ScrollTo(100);
  ASSERT_EQ(frame_->Editor().Panel().ScrollOffset(), 100);
  frame_.reset();  // the scroll bar's owner goes first: nothing reaches it
}

// ---------------------------------------------------------------- The sample on screen

TEST_F(EditorFrameTest, APickIsRenderedOnceAndTheScreenShowsThatPicture) {
  // The counters are read before the pick and compared as differences, since the frame has already
  // rendered its first picture.
  const int renders = frame_->Slot().RenderCount();
  const unsigned long requested = frame_->Slot().RequestedGeneration();
  ASSERT_TRUE(host::SwatchPerson::Pick(Slot(1).swatch, RGB(0, 0, 255)));
  ASSERT_TRUE(RunUntilSettled());
  // One pick must be one request and one render, and the generation painted must be the one
  // requested. Then the picture itself is compared, first with a reference and then with the
  // screen.
  EXPECT_EQ(frame_->Slot().RequestedGeneration(), requested + 1);
  EXPECT_EQ(frame_->Slot().RenderCount(), renders + 1);
  EXPECT_EQ(frame_->SlotView().PaintedGeneration(), requested + 1);
  // A second texture, set up directly and not through the editor, gives the picture to expect. It
  // differs from a new one in colour 1 alone, the blue that was picked. The holder keeps it alive
  // for the comparison.
  host::RefHolder twin(texhost::CreateTrihue());
  texhost::SetTrihueColor(static_cast<Texmap*>(twin.Get()), {1, Color(0, 0, 1)}, 0);
  EXPECT_EQ(DifferingBytes(frame_->Slot().Picture(), SampleReference(*static_cast<Texmap*>(twin.Get()), "sphere", 0)),
            0u);
  const RECT slot = SlotInClient();
  // The picture has to lie in the captured window unscaled at the slot's place, pixel for pixel.
  EXPECT_EQ(DifferingFromCapture(frame_->Capture(), frame_->Slot().Picture(), slot.left, slot.top), 0u);
}

// Changes between two turns of the loop are one request; requests that come
// faster than renders are dropped while they wait, and the newest stays.
TEST_F(EditorFrameTest, ADragIsOneRequestAndRequestsFasterThanRendersEndOnTheNewest) {
  const HWND swatch = Slot(1).swatch;
  unsigned long requested = frame_->Slot().RequestedGeneration();
  ASSERT_TRUE(host::SwatchPerson::Press(swatch));
  // Ten colours, red from 0 to 225, with no turn of the message loop between them.
  for (int red = 0; red < 250; red += 25) host::SwatchPerson::Drag(swatch, RGB(red, 0, 0));
  host::SwatchPerson::Release(swatch, true);
  ASSERT_TRUE(RunUntilSettled());
  // The press, the ten colours and the release together raise the generation by one. The increment
  // also makes the new number the starting point for the second half.
  EXPECT_EQ(frame_->Slot().RequestedGeneration(), ++requested);

  // The first request's render is held at the gate while the nine after it
  // come: each replaces the one waiting before it.
  const int renders = frame_->Slot().RenderCount(), dropped = frame_->Slot().DroppedCount();
  // Renders now wait at the gate, so the order of events below does not depend on how fast the
  // machine renders.
  renderGate_.Close();
  for (int blue = 10; blue <= 100; blue += 10) {
    host::SwatchPerson::Pick(swatch, RGB(0, 0, blue));
    RunPosted();  // the request goes out
    // The first request must be in the renderer before the second pick. Otherwise the second could
    // replace it while it waits, and nothing would be held.
    if (blue == 10) {
      ASSERT_TRUE(renderGate_.WaitForARender());
    }
  }
  renderGate_.Open();
  ASSERT_TRUE(RunUntilSettled());
  // Ten picks with a turn of the loop after each are ten requests, unlike the drag above.
  EXPECT_EQ(frame_->Slot().RequestedGeneration(), requested + 10);
  EXPECT_GE(frame_->Slot().DroppedCount(), dropped + 1);
  // A request is either rendered or dropped, so the two differences add up to the ten. With the
  // first one held and the last one kept, that can be 2 renders and 8 drops.
  EXPECT_EQ(frame_->Slot().RenderCount() - renders + frame_->Slot().DroppedCount() - dropped, 10);
  EXPECT_EQ(frame_->SlotView().PaintedGeneration(), requested + 10);
  host::RefHolder twin(texhost::CreateTrihue());
  // The picture at the end must be that of the last pick, blue 100, whatever was dropped before
  // it.
  texhost::SetTrihueColor(static_cast<Texmap*>(twin.Get()), {1, Color(RGB(0, 0, 100))}, 0);
  EXPECT_EQ(DifferingBytes(frame_->Slot().Picture(), SampleReference(*static_cast<Texmap*>(twin.Get()), "sphere", 0)),
            0u);
}

TEST_F(EditorFrameTest, TheSlotLogHasEachChangeItsRequestAndItsPaintInOrder) {
  TempFolder folder;
  {
    // The log is declared before the frame that writes to it, and the frame is reset inside this
    // block, so the log outlives its user and is closed before the file is read.
    texhost::SlotLog log(folder.File("slot.log"));
    frame_ = std::make_unique<texhost::EditorFrame>(texhost::CreateTrihue(), Prompts(), &log, SlotOptions());
    ASSERT_TRUE(RunUntilSettled());
    host::SwatchPerson::Pick(Slot(1).swatch, RGB(0, 0, 255));
    ASSERT_TRUE(RunUntilSettled());
    frame_.reset();
  }
  std::ifstream in(folder.File("slot.log"));
  std::vector<std::string> events;
  double last = 0;
  for (std::string event; in >> event;) {
    // A line of the log is the event, its time and its generation; a "shown" line has one more
    // number, which must be read too or it would be taken for the next event.
    double at = 0;
    unsigned long generation = 0;
    in >> at >> generation;
    if (event == "shown") {
      double render = -1;
      in >> render;
      EXPECT_GE(render, 0);
    }
    // Times may be equal but must not go back from one line to the next.
    EXPECT_GE(at, last) << event << " " << generation;
    last = at;
    events.push_back(event + " " + std::to_string(generation));
  }
  // Generation 1 is the new frame's first picture and 2 is the pick. The same number on change,
  // request and shown ties a change to the paint that showed it.
  EXPECT_THAT(events, ElementsAre("change 1", "request 1", "shown 1", "change 2", "request 2", "shown 2"));
}

// The text of a combo box's item.
std::string ItemText(HWND box, int item) {
  // The text starts empty, so that an item the box does not have reads as "".
  char text[MAX_PATH] = "";
  SendMessageA(box, CB_GETLBTEXT, WPARAM(item), reinterpret_cast<LPARAM>(text));
  return text;
}

TEST_F(EditorFrameTest, TheObjectChoiceShowsTheTextureOnAnotherObject) {
  HWND objects = frame_->Control(IDC_OBJECT_CHOICE);
  // Five objects and, after them, the item that asks for a file.
  ASSERT_EQ(SendMessageA(objects, CB_GETCOUNT, 0, 0), 6);
  EXPECT_EQ(ItemText(objects, 5), "From File...");
  const unsigned long requested = frame_->Slot().RequestedGeneration();
  // CB_SETCURSEL does not notify the parent, so the test sends the CBN_SELCHANGE that a person's
  // choice would cause.
  SendMessageA(objects, CB_SETCURSEL, 4, 0);
  SendMessageA(frame_->Window(), WM_COMMAND, MAKEWPARAM(IDC_OBJECT_CHOICE, CBN_SELCHANGE), LPARAM(objects));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(frame_->Slot().ObjectName(), "teapot");
  EXPECT_EQ(frame_->Slot().RequestedGeneration(), requested + 1);
  EXPECT_EQ(DifferingBytes(frame_->Slot().Picture(), SampleReference(*Texture(), "teapot", 0)), 0u);
}

// An uneven wedge away from the origin, written as an OBJ file; its path.
std::string WriteWedge(const TempFolder& folder, const std::string& name) {
  // A solid of four corners and four triangles; OBJ faces count vertices from 1. It is 3, 2 and 1
  // long on the three axes and starts at x = 3, so a model that is turned or not moved into view
  // gives another picture.
  WriteBytes(folder.File(name), "v 3 0 0\nv 6 0 0\nv 3 2 0\nv 3 0 1\nf 1 2 4\nf 1 3 2\nf 1 4 3\nf 2 3 4\n");
  return folder.File(name);
}

// For the tests that choose sample objects. The folder is a member, so the model files are there
// as long as the test runs.
class EditorFrameObjectTest : public EditorFrameTest {
 protected:
  // Chooses an item as a person does, with the notification that CB_SETCURSEL leaves out. What an
  // index means changes once a model is loaded: "From File..." moves from 5 to 6.
  void Choose(int item) {
    HWND objects = frame_->Control(IDC_OBJECT_CHOICE);
    SendMessageA(objects, CB_SETCURSEL, WPARAM(item), 0);
    SendMessageA(frame_->Window(), WM_COMMAND, MAKEWPARAM(IDC_OBJECT_CHOICE, CBN_SELCHANGE), LPARAM(objects));
  }
  LRESULT Chosen() { return SendMessageA(frame_->Control(IDC_OBJECT_CHOICE), CB_GETCURSEL, 0, 0); }

  TempFolder folder_;
};

TEST_F(EditorFrameObjectTest, FromFileAsksForAModelAndTheSlotShowsItByItsFilesName) {
  const std::string path = WriteWedge(folder_, "wedge.obj");
  // The path that the file prompt gives instead of showing a dialog; openKinds_ gets an entry for
  // each time it is asked.
  openAnswer_ = path;
  Choose(5);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_THAT(openKinds_, ElementsAre(texhost::FileKind::kModel));
  EXPECT_EQ(frame_->Slot().ObjectName(), path);
  HWND objects = frame_->Control(IDC_OBJECT_CHOICE);
  // The model's item is put before "From File...", so the box has 7 items, and 5 is now the model.
  ASSERT_EQ(SendMessageA(objects, CB_GETCOUNT, 0, 0), 7);
  EXPECT_EQ(ItemText(objects, 5), "wedge.obj");
  EXPECT_EQ(ItemText(objects, 6), "From File...");
  EXPECT_EQ(Chosen(), 5);
  std::string error;
  // The model is read again apart from the frame, with Y up, and its rendering is the reference
  // for the slot's picture.
  const auto model = TryLoadModel(path, error, models::UpAxis::kY);
  ASSERT_TRUE(model) << error;
  EXPECT_EQ(DifferingBytes(frame_->Slot().Picture(), SampleReference(*Texture(), *model, 0)), 0u);

  // Another object, then the model again from its item, without the dialog;
  // a second model takes the first one's item.
  Choose(1);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(frame_->Slot().ObjectName(), "box");
  // Item 5 is the model now, so this choice must not ask for a file. The count of two asks at the
  // end, one for each file, proves it.
  Choose(5);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(frame_->Slot().ObjectName(), path);
  openAnswer_ = WriteWedge(folder_, "other.obj");
  Choose(6);
  ASSERT_TRUE(RunUntilSettled());
  // The count stays at 7: the box has one place for a model, whatever number of them was opened.
  EXPECT_EQ(SendMessageA(objects, CB_GETCOUNT, 0, 0), 7);
  EXPECT_EQ(ItemText(objects, 5), "other.obj");
  EXPECT_EQ(openKinds_.size(), 2u);
}

TEST_F(EditorFrameObjectTest, AModelThatCannotBeReadIsShownAndTheSlotKeepsItsObject) {
  // An object other than the first is chosen, so that keeping it and going back to a default can
  // be told apart.
  Choose(2);
  ASSERT_TRUE(RunUntilSettled());
  const unsigned long requested = frame_->Slot().RequestedGeneration();
  // The face needs the vertices 1, 2 and 3, and one is defined. 1 is in order, so the message
  // names 2.
  WriteBytes(folder_.File("damaged.obj"), "v 0 0 0\nf 1 2 3\n");
  openAnswer_ = folder_.File("damaged.obj");
  Choose(5);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_THAT(errors_, ElementsAre("The model was not opened.\n\n" + folder_.File("damaged.obj") +
                                   ": line 2: f 1 2 3: vertex index 2 is out of range: 1 vertex comes before it"));
  openAnswer_.reset();  // the person cancels
  Choose(5);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(frame_->Slot().ObjectName(), "cylinder");
  // The box had moved to "From File..." for the question, and has to go back to the cylinder when
  // no model comes of it.
  EXPECT_EQ(Chosen(), 2) << "the choice shows the object shown";
  EXPECT_EQ(SendMessageA(frame_->Control(IDC_OBJECT_CHOICE), CB_GETCOUNT, 0, 0), 6);
  // Neither the damaged file nor the cancelled prompt makes the slot render again.
  EXPECT_EQ(frame_->Slot().RequestedGeneration(), requested);
}

// ---------------------------------------------------------------- Map buttons

TEST_F(EditorFrameTest, TheMapMenuOffersTheMapsInOrder) {
  HMENU menu = texhost::CreateMapMenu();
  std::vector<std::string> items;
  // The items' ids count from 1 in the menu's order, so the item at position i is read by the id i
  // + 1.
  for (int i = 0; i < GetMenuItemCount(menu); ++i) items.push_back(MenuText(menu, UINT(i + 1)));
  // This menu belongs to no window, so the test that made it destroys it.
  DestroyMenu(menu);
  EXPECT_THAT(items, ElementsAre("None", "Checker", "Noise", "Trihue"));
}

TEST_F(EditorFrameTest, TheMapButtonAsksUnderItselfAndTheChoiceGoesIntoTheSlot) {
  const HWND button = Slot(2).mapButton;
  const unsigned long requested = frame_->Slot().RequestedGeneration();
  // The answer that the prompt gives in place of a menu on the screen.
  mapAnswer_ = "noise";
  Click(button);
  ASSERT_EQ(mapAsks_.size(), 1u);
  // The question is asked with the button's own rectangle on the screen, which is where the menu
  // is to open.
  EXPECT_EQ(mapAsks_[0], ScreenRect(button));
  TSTR className;
  ASSERT_NE(Texture()->GetSubTexmap(2), nullptr);
  Texture()->GetSubTexmap(2)->GetClassName(className);
  EXPECT_STREQ(className.data(), "Noise");
  EXPECT_EQ(TextOf(button), "Noise");
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(frame_->Slot().RequestedGeneration(), requested + 1);

  // The button of a slot that holds a map opens the map's level, and the
  // sample slot shows that map; its Kind button asks again and empties it.
  Texmap* noise = Texture()->GetSubTexmap(2);
  Click(button);
  // Still the one question from before: the button of a filled slot goes down into its map and
  // does not ask for another.
  EXPECT_EQ(mapAsks_.size(), 1u);
  EXPECT_EQ(frame_->Editor().Current(), noise);
  ASSERT_TRUE(RunUntilSettled());
  // Going into the level is a new request, because the slot now shows the noise by itself.
  EXPECT_EQ(frame_->Slot().RequestedGeneration(), requested + 2);

  const HWND kind = frame_->Editor().Bar().Control(texhost::LevelBar::kKindId);
  // An empty answer is a menu closed without a choice. The question was asked, but the slot must
  // keep the very same map.
  mapAnswer_.reset();  // the person closes the menu
  Click(kind);
  ASSERT_EQ(mapAsks_.size(), 2u);
  EXPECT_EQ(mapAsks_[1], ScreenRect(kind));
  EXPECT_EQ(Texture()->GetSubTexmap(2), noise);

  mapAnswer_ = "none";
  Click(kind);
  EXPECT_EQ(Texture()->GetSubTexmap(2), nullptr);
  // The level on show has lost its map, so the editor goes back up to the texture that held it.
  EXPECT_EQ(frame_->Editor().Current(), Texture());
  EXPECT_EQ(TextOf(Slot(2).mapButton), "None");
  EXPECT_TRUE(errors_.empty());
}

// ---------------------------------------------------------------- Menus and keys

TEST_F(EditorFrameTest, UndoAndRedoAreLabelledWithTheHoldsNames) {
  HMENU menu = frame_->Menu();
  // The texts and the greying are set when the menu opens, so it is opened again after each change
  // below.
  OpenEditMenu();
  EXPECT_EQ(MenuText(menu, IDM_EDIT_UNDO), "&Undo\tCtrl+Z");
  EXPECT_TRUE(MenuGrayed(menu, IDM_EDIT_UNDO));
  EXPECT_TRUE(MenuGrayed(menu, IDM_EDIT_REDO));

  host::SwatchPerson::Pick(Slot(0).swatch, RGB(9, 9, 9));
  OpenEditMenu();
  EXPECT_EQ(MenuText(menu, IDM_EDIT_UNDO), "&Undo Param Change\tCtrl+Z");
  EXPECT_FALSE(MenuGrayed(menu, IDM_EDIT_UNDO));
  // There is nothing to redo after a pick, so that item stays without a name.
  EXPECT_EQ(MenuText(menu, IDM_EDIT_REDO), "&Redo\tCtrl+Y");

  SendMessageA(frame_->Window(), WM_COMMAND, IDM_EDIT_UNDO, 0);
  // The pick was the first step, and undoing it brings back the default black.
  EXPECT_EQ(TextureColor(0), Color(0, 0, 0));
  OpenEditMenu();
  EXPECT_TRUE(MenuGrayed(menu, IDM_EDIT_UNDO));
  EXPECT_EQ(MenuText(menu, IDM_EDIT_REDO), "&Redo Param Change\tCtrl+Y");
  SendMessageA(frame_->Window(), WM_COMMAND, IDM_EDIT_REDO, 0);
  EXPECT_EQ(TextureColor(0), Color(RGB(9, 9, 9)));
  ASSERT_TRUE(RunUntilSettled());
}

TEST_F(EditorFrameTest, CtrlZAndCtrlYUndoAndRedoWhereverTheFocusIs) {
  ACCEL keys[16];
  const int count = CopyAcceleratorTableA(frame_->Accelerators(), keys, 16);
  std::set<std::pair<int, WORD>> table;
  for (int i = 0; i < count; ++i) {
    // The flags must be equal, not just contain Ctrl, so a key that also needs Shift or Alt does
    // not count.
    if (keys[i].fVirt == (FVIRTKEY | FCONTROL)) table.insert({keys[i].key, keys[i].cmd});
  }
  EXPECT_TRUE(table.count({'Z', IDM_EDIT_UNDO}));
  EXPECT_TRUE(table.count({'Y', IDM_EDIT_REDO}));

  host::SwatchPerson::Pick(Slot(0).swatch, RGB(9, 9, 9));
  BYTE state[256];
  GetKeyboardState(state);
  // The high bit means that the key is down. The accelerators read Ctrl from the thread's keyboard
  // state and not from the message, so it has to be set there.
  state[VK_CONTROL] = 0x80;
  SetKeyboardState(state);
  // The message is addressed to a map button inside a page, which stands for a focus anywhere in
  // the window.
  MSG press{Slot(3).mapButton, WM_KEYDOWN, 'Z', 1, 0, {}};
  const bool taken = frame_->TranslateInput(press);
  // Ctrl is let go before the checks, so that no later message finds it down.
  state[VK_CONTROL] = 0;
  SetKeyboardState(state);
  EXPECT_TRUE(taken);
  EXPECT_EQ(TextureColor(0), Color(0, 0, 0));
}

// A drag holds its change open until it is kept or cancelled: while the
// picker is open, Undo and Redo are greyed, and neither their keys (with the
// focus in the window, not in the picker) nor their commands reach the
// history; once the drag is kept, Undo takes it back.
TEST_F(EditorFrameTest, UndoAndRedoWaitForAnOpenDragToEnd) {
  HMENU menu = frame_->Menu();
  // Two picks and one undo leave a step on both sides: undo would give black and redo 7,7,7. If
  // either got through during the drag, colour 0 would change.
  host::SwatchPerson::Pick(Slot(0).swatch, RGB(9, 9, 9));
  host::SwatchPerson::Pick(Slot(0).swatch, RGB(7, 7, 7));
  SendMessageA(frame_->Window(), WM_COMMAND, IDM_EDIT_UNDO, 0);
  ASSERT_EQ(TextureColor(0), Color(RGB(9, 9, 9)));

  const HWND swatch = Slot(1).swatch;
  ASSERT_TRUE(host::SwatchPerson::Press(swatch));
  host::SwatchPerson::Drag(swatch, RGB(0, 0, 255));
  ASSERT_NE(host::CurrentColorPicker(), nullptr);

  // Collects what the host reports from here on, so that a misuse of the hold during the drag is
  // counted.
  host::DiagnosticsCapture diagnostics;
  BYTE state[256];
  GetKeyboardState(state);
  state[VK_CONTROL] = 0x80;
  SetKeyboardState(state);
  // Both keys are sent with Ctrl down and addressed to a button of the page, not to the picker,
  // which would take its own keys.
  for (const WPARAM key : {WPARAM('Z'), WPARAM('Y')}) {
    MSG press{Slot(3).mapButton, WM_KEYDOWN, key, 1, 0, {}};
    frame_->TranslateInput(press);
    RunPosted();
  }
  state[VK_CONTROL] = 0;
  SetKeyboardState(state);
  // The commands are sent directly as well, which goes past both the keys and the greyed items.
  for (const WPARAM command : {IDM_EDIT_UNDO, IDM_EDIT_REDO}) SendMessageA(frame_->Window(), WM_COMMAND, command, 0);
  EXPECT_EQ(diagnostics.Count(host::DiagnosticKind::kMisuse), 0u);
  EXPECT_THAT(errors_, testing::IsEmpty()) << "nothing refused either: the window never asked";
  EXPECT_EQ(TextureColor(0), Color(RGB(9, 9, 9))) << "nothing undone or redone";
  EXPECT_EQ(TextureColor(1), Color(0, 0, 1)) << "the drag still shows";
  ASSERT_NE(host::CurrentColorPicker(), nullptr) << "the drag is still open";
  OpenEditMenu();
  EXPECT_TRUE(MenuGrayed(menu, IDM_EDIT_UNDO));
  EXPECT_TRUE(MenuGrayed(menu, IDM_EDIT_REDO));

  // true keeps the drag, and its step is closed and in the history from here on.
  host::SwatchPerson::Release(swatch, true);
  OpenEditMenu();
  EXPECT_FALSE(MenuGrayed(menu, IDM_EDIT_UNDO));
  EXPECT_TRUE(MenuGrayed(menu, IDM_EDIT_REDO)) << "the kept drag, a new step, ends what there was to redo";
  SendMessageA(frame_->Window(), WM_COMMAND, IDM_EDIT_UNDO, 0);
  // This undo takes back the drag and gives the default red; the earlier 9,9,9 in colour 0 stays.
  EXPECT_EQ(TextureColor(1), Color(1, 0, 0)) << "the drag was the newest step";
  EXPECT_EQ(TextureColor(0), Color(RGB(9, 9, 9)));
  ASSERT_TRUE(RunUntilSettled());
}

// The picker is a modeless dialog of its own: the window's loop gives it its
// keys before the menus' keys and the frame's own dialog keys.
TEST_F(EditorFrameTest, AnOpenPickerTakesItsKeysEscapeCancellingItsDrag) {
  const HWND swatch = Slot(1).swatch;
  ASSERT_TRUE(host::SwatchPerson::Press(swatch));
  const HWND picker = host::CurrentColorPicker();
  ASSERT_NE(picker, nullptr);
  // The picker is owned by the frame's window, which keeps it in front of the frame.
  EXPECT_EQ(GetWindow(picker, GW_OWNER), frame_->Window());
  host::SwatchPerson::Drag(swatch, RGB(0, 0, 255));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(TextureColor(1), Color(0, 0, 1)) << "the drag shows in the texture, and so in the slot";
  // The message is addressed to the picker, and goes through the frame's TranslateInput as the
  // program's loop would send it.
  MSG escape{picker, WM_KEYDOWN, VK_ESCAPE, 1, 0, {}};
  EXPECT_TRUE(frame_->TranslateInput(escape));
  RunPosted();
  EXPECT_EQ(host::CurrentColorPicker(), nullptr);
  // The drag had turned colour 1 blue; Escape brings back the red from before the press and leaves
  // no undo step.
  EXPECT_EQ(TextureColor(1), Color(1, 0, 0));
  EXPECT_TRUE(theHold.UndoLabels().empty());
  ASSERT_TRUE(RunUntilSettled());
}

TEST_F(EditorFrameTest, TheTimeSliderMovesTheEditorByFramesAndTheAnimateBoxTheHostsMode) {
  HWND slider = frame_->Control(IDC_TIME_SLIDER);
  EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMIN, 0, 0), 0);
  EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMAX, 0, 0), 100);
  const unsigned long requested = frame_->Slot().RequestedGeneration();
  // TBM_SETPOS moves the thumb without telling the parent, so the WM_HSCROLL of a person's drag is
  // sent after it.
  SendMessageA(slider, TBM_SETPOS, TRUE, 12);
  SendMessageA(frame_->Window(), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 12), LPARAM(slider));
  // A frame is 200 ticks, so frame 12 is 2400.
  EXPECT_EQ(frame_->Editor().Time(), 2400);
  EXPECT_EQ(TextOf(frame_->Control(IDC_FRAME_NUMBER)), "Frame 12");
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(frame_->Slot().RequestedGeneration(), requested + 1);

  Click(frame_->Control(IDC_ANIMATE));
  EXPECT_TRUE(host::AnimateMode());
  host::SwatchPerson::Pick(Slot(1).swatch, RGB(0, 0, 255));
  frame_->Editor().SetTime(0);
  // A pick without a key would have changed the colour at time 0 as well. With the box on, blue
  // belongs to frame 12 and time 0 keeps the red.
  EXPECT_EQ(TextureColor(1), Color(1, 0, 0)) << "the pick made a key at frame 12";
  Click(frame_->Control(IDC_ANIMATE));
  EXPECT_FALSE(host::AnimateMode());

  // A script's changes reach the controls.
  frame_->Editor().SetTime(4050);
  host::SetAnimateMode(true);
  // The time and the mode were changed past the controls, and this call brings the slider, the
  // label and the box up to date.
  frame_->ShowEditorState();
  // 4050 ticks are 20.25 frames. The slider stands at 20, and the label gives the tick because no
  // whole frame fits.
  EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), 20);
  EXPECT_EQ(TextOf(frame_->Control(IDC_FRAME_NUMBER)), "Tick 4050");
  EXPECT_EQ(IsDlgButtonChecked(frame_->Window(), IDC_ANIMATE), BST_CHECKED);
}

// In creation order through the frame's controls, then into the pages, as
// the dialog manager walks them.
TEST_F(EditorFrameTest, TabWalksTheControlsAndThePagesButtons) {
  const HWND first = frame_->Control(IDC_OBJECT_CHOICE);
  std::vector<HWND> walk{first};
  // GetNextDlgTabItem starts again after the last control, so the walk ends when it is back at the
  // first. The limit of 50 ends it if the first never comes round again.
  for (HWND next = GetNextDlgTabItem(frame_->Window(), first, FALSE); next && next != first && walk.size() < 50;
       next = GetNextDlgTabItem(frame_->Window(), next, FALSE)) {
    walk.push_back(next);
  }
  // The level bar's name field (Up and Kind are off at the top), the
  // Parameters page's map buttons, then the Coordinates page's source and
  // its fields.
  std::vector<HWND> expected{first, frame_->Control(IDC_ANIMATE), frame_->Control(IDC_TIME_SLIDER),
                             frame_->Editor().Bar().Control(texhost::LevelBar::kNameId)};
  for (int i = 0; i < 4; ++i) expected.push_back(Slot(i).mapButton);
  const HWND coordinates = frame_->Editor().Panel().Pages()[2].window;
  // The fields are taken from the page itself in the order of its children, and those without
  // WS_TABSTOP are left out.
  for (HWND child : ChildrenOf(coordinates)) {
    if (GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP) expected.push_back(child);
  }
  // Four controls from the frame and the level bar, four map buttons, and ten on the Coordinates
  // page: the source and the X, Y and Z of offset, tiling and angle. The count keeps a page with
  // missing fields from passing as equal.
  ASSERT_EQ(expected.size(), 4u + 4u + 10u);
  EXPECT_EQ(walk, expected);

  SetForegroundWindow(frame_->Window());
  // Tab moves on from the focus, so the focus has to be known before the key is sent.
  SetFocus(first);
  ASSERT_EQ(GetFocus(), first);
  MSG tab{first, WM_KEYDOWN, VK_TAB, 1, 0, {}};
  EXPECT_TRUE(frame_->TranslateInput(tab));
  EXPECT_EQ(GetFocus(), frame_->Control(IDC_ANIMATE));
}

// What a script's line or a snapshot finds after another program's window
// took the activation: the window that had it, with the focus where it was,
// the window itself or its open picker.
TEST_F(EditorFrameTest, TheActivationIsRegainedWithTheFocusWhereItWas) {
  SetForegroundWindow(frame_->Window());
  SetFocus(Slot(3).mapButton);
  {
    SCOPED_TRACE("a map button focused");
    // The frame itself is active here, and the focus must come back to the button, not just to the
    // window.
    ExpectActivationRegained(frame_->Window(), Slot(3).mapButton);
  }
  ASSERT_TRUE(host::SwatchPerson::Press(Slot(1).swatch));
  const HWND picker = host::CurrentColorPicker();
  ASSERT_NE(picker, nullptr);
  {
    SCOPED_TRACE("the picker open");
    // With the picker open, it is the picker that must be active again, with the focus in its red
    // field.
    ExpectActivationRegained(picker, GetDlgItem(picker, IDC_COLOR_PICKER_RED));
  }
  // false cancels the drag, so no hold stays open when the fixture ends.
  host::SwatchPerson::Release(Slot(1).swatch, false);
}

// ---------------------------------------------------------------- Files

TEST_F(EditorFrameTest, SavedScenesOpenAgainAndADamagedOneIsRefusedWithNothingLost) {
  TempFolder folder;
  host::SwatchPerson::Pick(Slot(1).swatch, RGB(0, 0, 255));
  const std::string saved = folder.File("saved.txs");
  saveAnswer_ = saved;
  SendMessageA(frame_->Window(), WM_COMMAND, IDM_FILE_SAVE_AS, 0);
  // The message after the check is built only when the check fails, so errors_[0] is not read from
  // an empty list.
  ASSERT_TRUE(errors_.empty()) << errors_[0];
  EXPECT_EQ(TextOf(frame_->Window()), "Material Editor - saved.txs");

  std::ifstream in(saved, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string damaged = folder.File("damaged.txs");
  // The copy lacks the last 7 bytes of the scene.
  std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.size() - 7);
  // The pointer is kept to show that the failed open left the same texture in the editor, and not
  // an equal one made anew.
  Texmap* edited = Texture();
  EXPECT_FALSE(frame_->Open(damaged));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr("The scene was not opened."));
  EXPECT_THAT(errors_[0], HasSubstr("offset"));
  EXPECT_EQ(Texture(), edited);
  EXPECT_EQ(TextureColor(1), Color(0, 0, 1));
  // The dialog must still be there too: a file has to be read in full before the old texture is
  // given up.
  EXPECT_NE(frame_->Editor().Dialog(), nullptr);

  SendMessageA(frame_->Window(), WM_COMMAND, IDM_FILE_NEW, 0);
  EXPECT_EQ(TextureColor(1), Color(1, 0, 0));
  EXPECT_EQ(TextOf(frame_->Window()), "Material Editor");
  openAnswer_ = saved;
  SendMessageA(frame_->Window(), WM_COMMAND, IDM_FILE_OPEN, 0);
  EXPECT_EQ(TextureColor(1), Color(0, 0, 1));
  EXPECT_EQ(TextOf(frame_->Window()), "Material Editor - saved.txs");
  // The texture has its colour at once; the swatch gets it when the posted messages and paints
  // have run.
  RunPosted();
  EXPECT_EQ(host::DescribeSwatch(Slot(1).swatch)->color, RGB(0, 0, 255));

  // The folder "missing" does not exist, so the file cannot be created.
  EXPECT_FALSE(frame_->SaveAs(folder.File("missing/a.txs")));
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_THAT(errors_[1], HasSubstr("The scene was not saved."));
  EXPECT_THAT(errors_[1], HasSubstr("a.txs"));
  // The two files made above and nothing else: neither the failed open nor the failed save leaves
  // a file behind.
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"damaged.txs", "saved.txs"}));
  ASSERT_TRUE(RunUntilSettled());
}

// The caption as the title bar shows it: InternalGetWindowText reads the
// window's own text, where GetWindowText would ask its ANSI window procedure,
// which answers in the code page.
std::wstring Caption(HWND window) {
  wchar_t text[512];
  // The length comes from the call's result, so an empty caption gives an empty string.
  return std::wstring(text, size_t(InternalGetWindowText(window, text, 512)));
}

TEST_F(EditorFrameTest, ScenesOfAnyNameAreSavedAndOpenedAndTheCaptionShowsTheirNames) {
  TempFolder folder;
  // The same name twice: here as the UTF-8 bytes that paths have in the program, and below as the
  // UTF-16 that Windows shows.
  const std::string name = "\xCE\xA9\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC.txs";  // Ωé日本.txs
  const std::wstring caption = L"Material Editor - \x03A9\x00E9\x65E5\x672C.txs";
  host::SwatchPerson::Pick(Slot(1).swatch, RGB(0, 0, 255));
  saveAnswer_ = folder.File(name);
  SendMessageA(frame_->Window(), WM_COMMAND, IDM_FILE_SAVE_AS, 0);
  ASSERT_TRUE(errors_.empty()) << errors_[0];
  EXPECT_EQ(Caption(frame_->Window()), caption);
  // The file's real name is read back from the folder, which a name converted through the code
  // page would not match.
  EXPECT_EQ(folder.Names(), std::set<std::string>{name});

  SendMessageA(frame_->Window(), WM_COMMAND, IDM_FILE_NEW, 0);
  EXPECT_EQ(Caption(frame_->Window()), L"Material Editor");
  openAnswer_ = folder.File(name);
  SendMessageA(frame_->Window(), WM_COMMAND, IDM_FILE_OPEN, 0);
  ASSERT_TRUE(errors_.empty()) << errors_[0];
  EXPECT_EQ(TextureColor(1), Color(0, 0, 1));
  EXPECT_EQ(Caption(frame_->Window()), caption);
  ASSERT_TRUE(RunUntilSettled());
}

TEST_F(EditorFrameTest, UnsavedEditsAreSettledBeforeTheTextureIsReplacedOrTheWindowCloses) {
  TempFolder folder;
  const std::string saved = folder.File("a.txs");
  frame_->Editor().SetTime(400);  // no edit of the texture
  SendMessageA(frame_->Window(), WM_COMMAND, IDM_FILE_NEW, 0);
  EXPECT_TRUE(unsavedAsks_.empty());

  // Kept editing: nothing is replaced or closed.
  host::SwatchPerson::Pick(Slot(1).swatch, RGB(0, 0, 255));
  SendMessageA(frame_->Window(), WM_COMMAND, IDM_FILE_NEW, 0);
  SendMessageA(frame_->Window(), WM_CLOSE, 0, 0);
  // One question from New and one from closing. A texture that was never saved has no file name,
  // so it is called "the new texture".
  EXPECT_EQ(unsavedAsks_, (std::vector<std::string>{"the new texture", "the new texture"}));
  EXPECT_EQ(TextureColor(1), Color(0, 0, 1));
  EXPECT_EQ(closed_, 0);

  // Saved, to a file asked for, then replaced.
  unsavedAnswer_ = texhost::UnsavedChanges::kSave;
  saveAnswer_ = saved;
  SendMessageA(frame_->Window(), WM_COMMAND, IDM_FILE_NEW, 0);
  EXPECT_EQ(TextureColor(1), Color(1, 0, 0));
  openAnswer_ = saved;
  SendMessageA(frame_->Window(), WM_COMMAND, IDM_FILE_OPEN, 0);
  EXPECT_EQ(TextureColor(1), Color(0, 0, 1)) << "the edit was saved";
  // Two questions that were answered with keep editing and one with save. The open that came after
  // New asked nothing.
  EXPECT_EQ(unsavedAsks_.size(), 3u) << "a new texture that nobody edited is not asked about";

  // Dropped: the file keeps what was saved.
  host::SwatchPerson::Pick(Slot(1).swatch, RGB(0, 255, 0));
  unsavedAnswer_ = texhost::UnsavedChanges::kDiscard;
  // openAnswer_ still holds the saved file, so the same scene is read again and shows that the
  // green was not written to it.
  SendMessageA(frame_->Window(), WM_COMMAND, IDM_FILE_OPEN, 0);
  // The texture now comes from a file, and the question names it without its folder.
  EXPECT_EQ(unsavedAsks_.back(), "a.txs");
  EXPECT_EQ(TextureColor(1), Color(0, 0, 1));

  // Saved to the scene's own file without asking where.
  host::SwatchPerson::Pick(Slot(1).swatch, RGB(255, 255, 0));
  unsavedAnswer_ = texhost::UnsavedChanges::kSave;
  // No path would be given if the save asked for one; it has to know the file from the open.
  saveAnswer_.reset();
  SendMessageA(frame_->Window(), WM_COMMAND, IDM_FILE_NEW, 0);
  EXPECT_EQ(TextureColor(1), Color(1, 0, 0));
  EXPECT_TRUE(frame_->Open(saved));
  // Yellow, 255,255,0, was written by the save inside New, and comes back from the file.
  EXPECT_EQ(TextureColor(1), Color(1, 1, 0));
  ASSERT_TRUE(errors_.empty()) << errors_[0];
  ASSERT_TRUE(RunUntilSettled());

  // The window closes once the edits are saved.
  host::SwatchPerson::Pick(Slot(1).swatch, RGB(0, 255, 255));
  SendMessageA(frame_->Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(closed_, 1);
  // The save on closing leaves no edits open, although the texture itself was not replaced.
  EXPECT_FALSE(frame_->Editor().Modified());
}

// New, Open and closing the window in the middle of a drag cancel the drag
// first, as Escape in its picker does, and only then make the new texture:
// the cancel takes back nothing of it, and what is saved is what shows.
TEST_F(EditorFrameTest, NewOpenAndClosingDuringADragCancelItFirst) {
  TempFolder folder;
  const std::string saved = folder.File("a.txs");
  host::SwatchPerson::Pick(Slot(1).swatch, RGB(0, 0, 255));
  // The saved scene differs from a new texture in colour 1 alone, blue for red, which tells Open's
  // result from New's.
  ASSERT_TRUE(frame_->SaveAs(saved));
  const Color defaults[] = {Color(0, 0, 0), Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
  // An ASSERT inside the lambda leaves the lambda and not the test; the checks after the call
  // still run.
  const auto dragSlot = [&](int slot) {
    ASSERT_TRUE(host::SwatchPerson::Press(Slot(slot).swatch));
    ASSERT_TRUE(host::SwatchPerson::Drag(Slot(slot).swatch, RGB(10, 20, 30)));
  };
  // Any of the four slots may hold the drag, and the cancel must not write its old colour into the
  // texture that comes after.
  for (int slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    dragSlot(slot);
    frame_->New();
    EXPECT_EQ(host::CurrentColorPicker(), nullptr);
    // The hold was opened by the press and must be closed with the drag, or the next press would
    // meet a step that is still open.
    EXPECT_FALSE(theHold.Holding());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TextureColor(i), defaults[i]) << "colour " << i;

    dragSlot(slot);
    EXPECT_TRUE(frame_->Open(saved));
    EXPECT_FALSE(theHold.Holding());
    // Colour 1 is the file's blue and the others are the defaults. The dragged 10,20,30 may be in
    // none of them.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TextureColor(i), i == 1 ? Color(0, 0, 1) : defaults[i]) << "colour " << i;
  }

  ASSERT_TRUE(errors_.empty()) << errors_[0];
  ASSERT_TRUE(RunUntilSettled());

  // Closing asks to save the edits once the drag is cancelled: the file has
  // the colour from before the press, which the swatch shows again.
  host::SwatchPerson::Pick(Slot(2).swatch, RGB(255, 255, 0));
  dragSlot(2);
  unsavedAnswer_ = texhost::UnsavedChanges::kSave;
  SendMessageA(frame_->Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(closed_, 1);
  EXPECT_EQ(host::DescribeSwatch(Slot(2).swatch)->color, RGB(255, 255, 0));
  // The file is loaded apart from the editor, since the editor's own colour would not prove what
  // was written.
  const host::RefHolder reopened(texhost::LoadSceneTexture(saved));
  Color c;
  Interval valid = kForeverInterval;
  // Reference 1 of the texture is its parameter block, and parameter 2 in it is the Y colour, read
  // at time 0. The interval starts as forever, for GetValue to narrow.
  dynamic_cast<IParamBlock*>(reopened.Get()->GetReference(1))->GetValue(2, 0, c, valid);
  EXPECT_EQ(c, Color(1, 1, 0));
}

TEST_F(EditorFrameTest, ASnapshotIsTheWholeClientAreaAsOnScreen) {
  TempFolder folder;
  host::SwatchPerson::Pick(Slot(0).swatch, RGB(255, 128, 0));
  ASSERT_TRUE(RunUntilSettled());
  saveAnswer_ = folder.File("window.png");
  SendMessageA(frame_->Window(), WM_COMMAND, IDM_FILE_SNAPSHOT, 0);
  ASSERT_TRUE(errors_.empty()) << errors_[0];
  const PngPixels png = ReadPng(folder.File("window.png"));
  ASSERT_TRUE(png.ok) << png.error;
  RECT client{};
  GetClientRect(frame_->Window(), &client);
  EXPECT_EQ(png.width, client.right);
  EXPECT_EQ(png.height, client.bottom);
  render::Rgba8Image captured(png.width, png.height);
  // The file's pixels are put into an image of the same size, so that DifferingFromCapture can
  // compare them as it does a capture.
  captured.bytes = png.rgba;
  const RECT slot = SlotInClient();
  EXPECT_EQ(DifferingFromCapture(captured, frame_->Slot().Picture(), slot.left, slot.top), 0u);
  // The origin's swatch, inside its frame, in the panel below.
  RECT swatch = ScreenRect(Slot(0).swatch);
  // A RECT is passed as its two corner points and goes from screen coordinates, meant by the null
  // window, to those of the frame's client area, which are the snapshot's.
  MapWindowPoints(nullptr, frame_->Window(), reinterpret_cast<POINT*>(&swatch), 2);
  // The middle of the swatch is read, away from its border.
  const uint8_t* middle = png.At((swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2);
  EXPECT_THAT(std::vector<uint8_t>(middle, middle + 3), ElementsAre(255, 128, 0));

  EXPECT_FALSE(frame_->SaveSnapshot(folder.File("missing/window.png")));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr("The snapshot was not saved."));
}

TEST_F(EditorFrameTest, ClosingHidesTheWindowAndTellsTheProgram) {
  SendMessageA(frame_->Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(closed_, 1);
  // The window is hidden and not destroyed, so the handle still takes the command below.
  EXPECT_FALSE(IsWindowVisible(frame_->Window()));
  SendMessageA(frame_->Window(), WM_COMMAND, IDM_FILE_EXIT, 0);
  // Exit tells the program as well, even from a window that is hidden already.
  EXPECT_EQ(closed_, 2);
}

}  // namespace
