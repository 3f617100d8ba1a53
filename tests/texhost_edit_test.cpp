// texhost edit, end to end: editing sessions on the real TRIHUE.DLT.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/edit_snapshot.h"
#include "support/run_process.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace {

using testing::HasSubstr;

// The output of each `show`, in order.
std::vector<std::string> Shows(const std::string& out) {
  // The first "path " found starts the first show, and what the session prints before it is
  // dropped. Output with no "path " at all gives an empty vector.
  std::vector<std::string> shows;
  size_t start = out.find("path ");
  while (start != std::string::npos) {
    // Later shows are looked for as a newline and "path " together, so that the same word in the
    // middle of a line does not split a show in two.
    const size_t next = out.find("\npath ", start + 1);
    // The newline before the next "path " still belongs to this show, hence next + 1. A show
    // therefore ends in its newline, as kDefaultPanel does, and the two can be compared whole. For
    // the last show the npos count takes the rest of the output.
    shows.push_back(out.substr(start, next == std::string::npos ? next : next + 1 - start));
    start = next == std::string::npos ? next : next + 1;
  }
  return shows;
}

// The line of a show that starts with `prefix`, without the newline.
std::string Line(const std::string& show, const std::string& prefix) {
  for (size_t at = 0; at < show.size();) {
    const size_t end = show.find('\n', at);
    // On a last line without a newline, end is npos; the count is then far too large and substr
    // cuts it at the end of the text.
    const std::string line = show.substr(at, end - at);
    // rfind with position 0 can match at the start alone, so this is a starts-with test. The two
    // spaces that begin a swatch's or spinner's prefix are part of it, and the first line that
    // matches is returned.
    if (line.rfind(prefix, 0) == 0) return line;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  // The prefix goes into the text returned, so that a failed comparison says which line was looked
  // for.
  return "(no line " + prefix + ")";
}

// Runs one session with `script` on standard input and returns its shows. It is for scripts that
// must succeed: a nonzero status, a byte on standard error or another number of shows fails the
// test. The checks are EXPECT because gtest's ASSERT macros return without a value, which a
// function with a result cannot do.
std::vector<std::string> Edit(const std::string& script, size_t expectedShows) {
  const ProcessResult r = RunTexhost({"edit"}, script);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::vector<std::string> shows = Shows(r.out);
  EXPECT_EQ(shows.size(), expectedShows) << r.out;
  // After a failed count the test goes on, so the vector is brought to the size its caller
  // indexes. A show that did not come is then an empty string, in which Line finds nothing.
  shows.resize(expectedShows);
  return shows;
}

// What show prints for a texture nobody has edited. Colours are written 0x00BBGGRR, so 0x000000FF
// is red and 0x00FF0000 blue, and the undo and redo lines are bare while there is no step to name.
// It is an array, not a pointer, because ShowEscapesTheMapNamesThatASceneGives takes its sizeof.
const char kDefaultPanel[] =
    "path \"Map #1\"\n"
    "name \"Map #1\"\n"
    "page 1 \"About\"\n"
    "page 2 \"Parameters\"\n"
    "  swatch \"Origin Color\" 0x00000000 map \"None\"\n"
    "  swatch \"X Color\" 0x000000FF map \"None\"\n"
    "  swatch \"Y Color\" 0x0000FF00 map \"None\"\n"
    "  swatch \"Z Color\" 0x00FF0000 map \"None\"\n"
    "page 3 \"Coordinates\"\n"
    "  choice \"Source\" \"Object XYZ\"\n"
    "  spinner \"Offset X\" 0\n"
    "  spinner \"Offset Y\" 0\n"
    "  spinner \"Offset Z\" 0\n"
    "  spinner \"Tiling X\" 1\n"
    "  spinner \"Tiling Y\" 1\n"
    "  spinner \"Tiling Z\" 1\n"
    "  spinner \"Angle X\" 0\n"
    "  spinner \"Angle Y\" 0\n"
    "  spinner \"Angle Z\" 0\n"
    "time 0\n"
    "undo\n"
    "redo\n"
    "dialog open\n"
    "texture \"Origin Color\" 0x00000000, \"X Color\" 0x000000FF, \"Y Color\" 0x0000FF00, \"Z Color\" 0x00FF0000\n";

// The whole output is compared, not its shows, so a session that printed anything besides the
// panel would fail here.
TEST(TexhostEdit, TheDefaultPanel) {
  const ProcessResult r = RunTexhost({"edit"}, "show\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kDefaultPanel);
}

// The drag passes through 10,20,30 and ends on 40,50,60, yet leaves one "Param Change". The four
// shows are taken after the drag, after undo, after the paint that follows it, and after redo with
// its paint.
TEST(TexhostEdit, ADragIsOneUndoStepAndUndoReachesTheSwatchAtTheNextPaint) {
  const auto shows = Edit(
      "paint\n"
      "drag y 10,20,30 40,50,60\n"
      "show\n"
      "undo\n"
      "show\n"
      "paint\n"
      "show\n"
      "redo\n"
      "paint\n"
      "show\n",
      4);
  // The last colour of the drag counts: 40,50,60 is 28, 32, 3C in hexadecimal, and blue comes
  // first in the number, which gives 0x003C3228.
  EXPECT_EQ(Line(shows[0], "  swatch \"Y"), "  swatch \"Y Color\" 0x003C3228 map \"None\"");
  EXPECT_EQ(Line(shows[0], "undo"), "undo \"Param Change\"");
  EXPECT_THAT(Line(shows[0], "texture"), HasSubstr("\"Y Color\" 0x003C3228"));
  // Undo brings the old colour back into the texture at once...
  EXPECT_EQ(Line(shows[1], "undo"), "undo");
  EXPECT_EQ(Line(shows[1], "redo"), "redo \"Param Change\"");
  EXPECT_THAT(Line(shows[1], "texture"), HasSubstr("\"Y Color\" 0x0000FF00"));
  // The swatch still has the dragged colour while the texture line above already has the old one;
  // a show by itself does not refresh the swatches.
  EXPECT_EQ(Line(shows[1], "  swatch \"Y"), "  swatch \"Y Color\" 0x003C3228 map \"None\"");
  // ...and into the swatch at the next paint.
  EXPECT_EQ(Line(shows[2], "  swatch \"Y"), "  swatch \"Y Color\" 0x0000FF00 map \"None\"");
  EXPECT_EQ(Line(shows[3], "  swatch \"Y"), "  swatch \"Y Color\" 0x003C3228 map \"None\"");
}

// The same drag as separate commands, so that a show can look in while it is open. The X drag is
// kept and the Z drag after it is cancelled; the undo line tells the two apart.
TEST(TexhostEdit, ADragInStepsFollowsEachMoveAndIsOneUndoStepOrNoneWhenCancelled) {
  const auto shows = Edit(
      "press x\n"
      "move x 10,20,30\n"
      "show\n"
      "move x 40,50,60\n"
      "release x\n"
      "show\n"
      "press z\n"
      "move z 1,2,3\n"
      "release z cancel\n"
      "show\n",
      3);
  // No paint comes before this show: a move reaches the swatch and the texture directly. 10,20,30
  // is 0A, 14, 1E, hence 0x001E140A.
  EXPECT_EQ(Line(shows[0], "  swatch \"X"), "  swatch \"X Color\" 0x001E140A map \"None\"");
  EXPECT_THAT(Line(shows[0], "texture"), HasSubstr("\"X Color\" 0x001E140A"));
  EXPECT_EQ(Line(shows[0], "undo"), "undo") << "the step is open until the release";
  EXPECT_THAT(Line(shows[1], "texture"), HasSubstr("\"X Color\" 0x003C3228"));
  EXPECT_EQ(Line(shows[1], "undo"), "undo \"Param Change\"");
  // The one label is that of the X drag. A cancelled drag that left a step would make it two.
  EXPECT_EQ(Line(shows[2], "undo"), "undo \"Param Change\"");
  // The move had set Z to 1,2,3; the cancel put back its blue.
  EXPECT_THAT(Line(shows[2], "texture"), HasSubstr("\"Z Color\" 0x00FF0000"));
}

TEST(TexhostEdit, ACancelledDragLeavesTheTextureUnchanged) {
  const auto shows = Edit("drag z 1,2,3 4,5,6 cancel\nshow\n", 1);
  // Comparing the whole panel covers the swatch, the texture and the undo line in one go.
  EXPECT_EQ(shows[0], kDefaultPanel);
}

TEST(TexhostEdit, APickIsItsOwnUndoStepAndThePageDoesNotReloadForIt) {
  const auto shows = Edit("paint\npick origin 255,128,0\npick x 1,2,3\nshow\n", 1);
  // Two picks give two labels, where a drag through several colours gives one.
  EXPECT_EQ(Line(shows[0], "undo"), "undo \"Param Change\" \"Param Change\"");
  // 255,128,0 is FF, 80, 00 and so 0x000080FF. The swatch has the picked colour although no paint
  // follows the pick.
  EXPECT_EQ(Line(shows[0], "  swatch \"Origin"), "  swatch \"Origin Color\" 0x000080FF map \"None\"");
  EXPECT_THAT(Line(shows[0], "texture"), HasSubstr("\"Origin Color\" 0x000080FF, \"X Color\" 0x00030201"));
}

// The set command changes the texture without going through the swatch, so the two disagree until
// a paint: 0,0,128 is 0x00800000 in the texture, while the swatch still shows the red 0x000000FF.
TEST(TexhostEdit, AChangeFromElsewhereReloadsThePageAtTheNextPaint) {
  const auto shows = Edit("paint\nset x 0,0,128\nshow\npaint\nshow\n", 2);
  EXPECT_THAT(Line(shows[0], "texture"), HasSubstr("\"X Color\" 0x00800000"));
  EXPECT_EQ(Line(shows[0], "  swatch \"X"), "  swatch \"X Color\" 0x000000FF map \"None\"");
  EXPECT_EQ(Line(shows[1], "  swatch \"X"), "  swatch \"X Color\" 0x00800000 map \"None\"");
}

// With animate on, the pick at 6000 adds a key beside the colour set at time 0, instead of
// replacing it. The script has no paint, so it is the time command that brings the new colour into
// the swatch.
TEST(TexhostEdit, TimeReloadsAnAnimatedColourAtTheNewTime) {
  const auto shows = Edit(
      "animate on\n"
      "set z 0,0,255\n"
      "time 6000\n"
      "pick z 255,255,0\n"
      "animate off\n"
      "time 3000\n"
      "show\n"
      "time 6000\n"
      "show\n",
      2);
  EXPECT_EQ(Line(shows[0], "time"), "time 3000");
  // 3000 is halfway between blue 0,0,255 at time 0 and yellow 255,255,0 at 6000. Each channel is
  // halfway between 0 and 255, which shows as 0x80.
  EXPECT_EQ(Line(shows[0], "  swatch \"Z"), "  swatch \"Z Color\" 0x00808080 map \"None\"");
  EXPECT_EQ(Line(shows[1], "  swatch \"Z"), "  swatch \"Z Color\" 0x0000FFFF map \"None\"");
}

TEST(TexhostEdit, MapLabelsTheButtonWithTheSubMapsNameAndNoneAgainWhenCleared) {
  // The options after the checker's colon set up the map but are no part of its label. X is never
  // given a map and shows that its button is left alone.
  const auto shows = Edit("map y trihue\nmap z checker:size=2:color1=1,1,1\nshow\nmap y none\nshow\n", 2);
  EXPECT_EQ(Line(shows[0], "  swatch \"Y"), "  swatch \"Y Color\" 0x0000FF00 map \"Trihue\"");
  EXPECT_EQ(Line(shows[0], "  swatch \"Z"), "  swatch \"Z Color\" 0x00FF0000 map \"Checker\"");
  EXPECT_EQ(Line(shows[0], "  swatch \"X"), "  swatch \"X Color\" 0x000000FF map \"None\"");
  EXPECT_EQ(Line(shows[1], "  swatch \"Y"), "  swatch \"Y Color\" 0x0000FF00 map \"None\"");
}

// A sub-map's name comes from the scene file: show quotes it as scene show
// does, so that it cannot end its line or forge the lines after it.
TEST(TexhostEdit, ShowEscapesTheMapNamesThatASceneGives) {
  const TempFolder folder;
  const std::string path = folder.File("named.txs");
  SceneRecords records;
  // The last entry in the first object's list, 1, is the index of the second object, which show
  // then finds as the map of X Color; the -1 entries name no object. The second object's name
  // holds a quote, a line feed, a control byte, the byte 0xFF and a backslash.
  records.objects = {ObjectRecord{kTexmapSuperClass, kTestTrihueID, "Trihue", {}, {-1, -1, -1, 1}},
                     ObjectRecord{kTexmapSuperClass, kTestTrihueID, "Trihue",
                                  TrihueDataNamed("x\"\n  swatch \"Y Color\" 0x00000000 map \"forged\x01\xFF\\"), {}}};
  WriteRecords(records, path);
  const ProcessResult r = RunTexhost({"edit", "--scene", path}, "show\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The quote and the backslash get a backslash before them, the line feed and the byte 1 become
  // \x0A and \x01, and the byte 0xFF passes as it is. The kind follows in parentheses because the
  // map has a name of its own.
  EXPECT_EQ(Line(r.out, "  swatch \"X"),
            "  swatch \"X Color\" 0x000000FF map \"x\\\"\\x0A  swatch \\\"Y Color\\\" 0x00000000 map "
            "\\\"forged\\x01\xFF\\\\ (Trihue)\"");
  EXPECT_EQ(Line(r.out, "  swatch \"Y"), "  swatch \"Y Color\" 0x0000FF00 map \"None\"");
  // A line feed that got through would add a line to the panel. The sizeof counts the array's
  // closing zero as well, which is no newline and does not change the count.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), std::count(kDefaultPanel, kDefaultPanel + sizeof kDefaultPanel, '\n'));
}

TEST(TexhostEdit, AfterCloseThePagesAreInert) {
  const auto shows = Edit("close\nset origin 9,9,9\npaint\nshow\n", 1);
  EXPECT_EQ(Line(shows[0], "dialog"), "dialog closed");
  // The set after the close changes the texture but leaves no undo step.
  EXPECT_EQ(Line(shows[0], "undo"), "undo");
  EXPECT_EQ(Line(shows[0], "texture"),
            "texture \"Origin Color\" 0x00090909, \"X Color\" 0x000000FF, \"Y Color\" 0x0000FF00, \"Z Color\" 0x00FF0000");
  // Nothing reloads the swatches any more, nor labels the map buttons.
  EXPECT_EQ(Line(shows[0], "  swatch \"Origin"), "  swatch \"Origin Color\" 0x00000000 map \"None\"");
  EXPECT_EQ(Line(shows[0], "  swatch \"Z"), "  swatch \"Z Color\" 0x00FF0000 map \"None\"");
}

// A swatch of an inert page shows no colour that nothing takes, and its map
// button puts nothing in a slot: every action on them is refused, and says
// why.
TEST(TexhostEdit, AfterCloseTheSwatchesAndMapButtonsRefuseEveryAction) {
  const struct {
    const char* action;
    const char* error;
  } cases[] = {
      {"pick x 1,2,3", "the swatch of x refused: it is not active"},
      {"drag y 4,5,6", "the swatch of y refused: it is not active"},
      {"press z", "the swatch of z refused: it is not active"},
      {"drag z 4,5,6 cancel", "the swatch of z refused: it is not active"},
      {"map z trihue", "the map button of z refused: its page no longer acts (the dialog is closed)"},
      {"map origin none", "the map button of origin refused: its page no longer acts (the dialog is closed)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    const ProcessResult r = RunTexhost({"edit"}, std::string("close\n") + c.action + "\nshow\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr(std::string("standard input line 2: ") + c.error));
    // A show follows the refused action, so empty output means that the session stopped at the
    // failed line.
    EXPECT_EQ(r.out, "");
  }
  for (const char* action : {"open z", "parent", "kind noise", "name Floor"}) {
    SCOPED_TRACE(action);
    const ProcessResult r = RunTexhost({"edit"}, std::string("map z trihue\nclose\n") + action + "\nshow\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("standard input line 3: "));
    EXPECT_THAT(r.err, HasSubstr("no dialog is open"));
    EXPECT_EQ(r.out, "");
  }
}

TEST(TexhostEdit, RetargetShowsTheNewTexture) {
  const auto shows = Edit("pick x 1,2,3\nretarget\nshow\n", 1);
  // The picked 1,2,3 went with the old texture, and the swatch has the new one's red without a
  // paint.
  EXPECT_EQ(Line(shows[0], "  swatch \"X"), "  swatch \"X Color\" 0x000000FF map \"None\"");
  EXPECT_EQ(Line(shows[0], "dialog"), "dialog open");
}

// Whatever ends or re-targets the dialog in the middle of a drag cancels the
// drag first, as Escape in its picker does; the new texture is made after, so
// that the cancel takes back nothing of it, and a save writes what shows.
TEST(TexhostEdit, RetargetOrCloseDuringADragCancelsTheDragFirst) {
  const TempFolder folder;
  const std::string saved = folder.File("saved.txs");
  // The eval output of an untouched texture at two points. A saved scene that kept anything of a
  // cancelled drag should evaluate differently from it.
  const std::string defaults = RunTexhost({"eval", "10,10,10", "-3,4,-5"}).out;
  for (const char* slot : {"origin", "x", "y", "z"}) {
    // No move, one move and several moves: the cancel must work from a press alone as well. With
    // four slots and two endings this makes 24 sessions.
    for (const std::string steps : {"", "move SLOT 10,20,30\n", "move SLOT 10,20,30\nmove SLOT 40,50,60\n"}) {
      for (const char* end : {"retarget", "close"}) {
        std::string drag = "press SLOT\n" + steps;
        // Puts the slot's name in place of every SLOT. The loop ends because no slot's name
        // contains the capitals it searches for.
        for (size_t at; (at = drag.find("SLOT")) != std::string::npos;) drag.replace(at, 4, slot);
        SCOPED_TRACE(drag + end);
        const auto shows = Edit(drag + end + "\nshow\nsave " + saved + "\n", 1);
        EXPECT_EQ(Line(shows[0], "texture"), Line(kDefaultPanel, "texture"));
        EXPECT_EQ(Line(shows[0], "undo"), "undo");
        for (const char* swatch : {"  swatch \"Origin", "  swatch \"X", "  swatch \"Y", "  swatch \"Z"}) {
          // The swatches are compared too, since after close nothing would reload them: the cancel
          // itself has to put their colours back.
          EXPECT_EQ(Line(shows[0], swatch), Line(kDefaultPanel, swatch));
        }
        // Each session saves to the same path and it is read back before the next one runs, so the
        // scene evaluated here is that of this case.
        EXPECT_EQ(RunTexhost({"eval", "--scene", saved, "10,10,10", "-3,4,-5"}).out, defaults);
      }
    }
  }
}

TEST(TexhostEdit, ScriptFilesAndOptions) {
  const std::string path = testing::TempDir() + "edit_script.txt";
  // The stream is a temporary and closes at the end of the statement, so the script is complete
  // before the program reads it. Its comment and its blank line must be skipped.
  std::ofstream(path) << "# a comment\n\nshow\n";
  const ProcessResult r = RunTexhost({"edit", "--script", path, "--color", "x=0,0,1"});
  // The file is removed before the first ASSERT, which could leave the test early.
  std::remove(path.c_str());
  ASSERT_EQ(r.status, 0) << r.err;
  // --color takes fractions from 0 to 1 where the script's colours are 0 to 255: 0,0,1 is full
  // blue, 0x00FF0000.
  EXPECT_EQ(Line(r.out, "  swatch \"X"), "  swatch \"X Color\" 0x00FF0000 map \"None\"");
}

TEST(TexhostEdit, SavedEditsComeBackInTheNextSession) {
  const std::string path = testing::TempDir() + "edit_saved.txs";
  const ProcessResult saved = RunTexhost({"edit"}, "pick y 255,255,0\nmap z checker:size=4\nsave " + path + "\n");
  ASSERT_EQ(saved.status, 0) << saved.err;
  const ProcessResult reopened = RunTexhost({"edit", "--scene", path}, "show\n");
  ASSERT_EQ(reopened.status, 0) << reopened.err;
  EXPECT_EQ(Line(reopened.out, "  swatch \"Y"), "  swatch \"Y Color\" 0x0000FFFF map \"None\"");
  EXPECT_EQ(Line(reopened.out, "  swatch \"Z"), "  swatch \"Z Color\" 0x00FF0000 map \"Checker\"");
  // The scene evaluates as the same texture set up on the command line.
  const ProcessResult fromScene = RunTexhost({"eval", "--scene", path, "1,2,3"});
  // The same texture in the command line's terms: y=1,1,0 is the script's 255,255,0, and the
  // checker has the same size=4.
  const ProcessResult direct = RunTexhost({"eval", "--color", "y=1,1,0", "--map", "z=checker:size=4", "1,2,3"});
  std::remove(path.c_str());
  ASSERT_EQ(fromScene.status, 0) << fromScene.err;
  EXPECT_EQ(fromScene.out, direct.out);
}

// Everything below the top is saved as it is, and opens again where it was:
// a nested Trihue's colours, its generator, a checker below it and the names.
TEST(TexhostEdit, EditsAtEveryLevelComeBackInTheNextSession) {
  const std::string path = testing::TempDir() + "edit_levels.txs";
  // The script goes down two levels, from Marble into Veins and from there into its checker, and
  // edits each. The two parent lines bring it back to the top before the save, so that the next
  // session starts at Marble.
  const ProcessResult saved = RunTexhost(
      {"edit"}, "name Marble\nmap z trihue\nopen z\nname Veins\npick x 0,0,255\nspin offset.x 2.5\nmap y checker\n"
                "open y\nspin size 4\npick color1 255,255,0\nparent\nparent\nsave " + path + "\n");
  ASSERT_EQ(saved.status, 0) << saved.err;
  const ProcessResult reopened = RunTexhost({"edit", "--scene", path}, "show\nopen z\nshow\nopen y\nshow\n");
  // The same file is listed by scene show as well, and so must be read before the remove below.
  const ProcessResult slots = RunTexhost({"scene", "show", path});
  std::remove(path.c_str());
  ASSERT_EQ(reopened.status, 0) << reopened.err;
  const auto shows = Shows(reopened.out);
  ASSERT_EQ(shows.size(), 3u) << reopened.out;
  EXPECT_EQ(Line(shows[0], "path"), "path \"Marble\"");
  // Veins was renamed, so its label is the name with the kind in parentheses; the checker further
  // down kept its name and is labelled with the kind alone.
  EXPECT_EQ(Line(shows[0], "  swatch \"Z"), "  swatch \"Z Color\" 0x00FF0000 map \"Veins (Trihue)\"");
  EXPECT_EQ(Line(shows[1], "path"), "path \"Marble > Z Color: Veins (Trihue)\"");
  EXPECT_EQ(Line(shows[1], "name"), "name \"Veins\"");
  EXPECT_EQ(Line(shows[1], "  swatch \"X"), "  swatch \"X Color\" 0x00FF0000 map \"None\"");
  EXPECT_EQ(Line(shows[1], "  swatch \"Y"), "  swatch \"Y Color\" 0x0000FF00 map \"Checker\"");
  EXPECT_EQ(Line(shows[1], "  spinner \"Offset X"), "  spinner \"Offset X\" 2.5");
  // A path step is the title of the slot and the label of the map in it, and the steps are joined
  // by " > ".
  EXPECT_EQ(Line(shows[2], "path"), "path \"Marble > Z Color: Veins (Trihue) > Y Color: Checker\"");
  EXPECT_EQ(Line(shows[2], "  spinner \"Size"), "  spinner \"Size\" 4");
  EXPECT_EQ(Line(shows[2], "  swatch \"Color 1"), "  swatch \"Color 1\" 0x0000FFFF");
  // The top texture is the file's object 0, and its slot has the texture's name.
  EXPECT_THAT(slots.out, HasSubstr("slot \"Marble\": object 0\n"));
}

TEST(TexhostEdit, SnapshotDrawsThePanel) {
  const EditSnapshot snapshot = SnapshotAfter("map x trihue\npick origin 255,128,0\n", "edit_snapshot.svg");
  ASSERT_EQ(snapshot.run.status, 0) << snapshot.run.err;
  const std::string& svg = snapshot.svg;
  // How wide the pages are in pixels is the system's font's business.
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", 0), 0u) << svg.substr(0, 200);
  // SVG writes colours as red, green, blue, the other way round from show: the picked 255,128,0 is
  // #ff8000 here. The other three fills are the default X, Y and Z. Text is matched with the tags'
  // brackets, so that it must fill its element.
  for (const char* part : {">About<", ">Parameters<", ">Coordinates<", ">Trihue, Version 1.0<", ">Origin:<",
                           ">Maps<", ">Trihue<", ">None<", "fill=\"#ff8000\"", "fill=\"#ff0000\"", "fill=\"#00ff00\"",
                           "fill=\"#0000ff\"", "shape-rendering=\"crispEdges\"", ">Tiling:<", ">Object XYZ<", ">1<", "<polygon"}) {
    EXPECT_THAT(svg, HasSubstr(part));
  }
}

// A script for standard input and a part of the message it must end in.
struct BadScript {
  const char* script;
  const char* error;
};

// The cases cover unknown words, wrong operands, numbers out of range and commands refused in the
// present state, such as a move without a press. Some expected texts leave out the line number and
// check the wording alone.
TEST(TexhostEdit, BadCommandsAreErrorsNamingTheLine) {
  const BadScript cases[] = {
      {"show\nfrobnicate\n", "standard input line 2: unknown command 'frobnicate'"},
      {"pick w 1,2,3\n", "standard input line 1: pick: 'w' is not one of origin, x, y, z"},
      {"pick x 1,2,256\n", "colour 1,2,256: whole numbers 0..255 expected"},
      {"pick x 1.5,2,3\n", "whole numbers 0..255 expected"},
      {"pick x\n", "expected 'pick SLOT R,G,B'"},
      {"drag x cancel\n", "expected 'drag SLOT R,G,B [R,G,B ...] [cancel]'"},
      {"move x 1,2,3\n", "standard input line 1: the swatch of x refused"},
      {"press x\npress x\n", "standard input line 2: the swatch of x refused"},
      {"release y\n", "the swatch of y refused"},
      {"release y keep\n", "expected 'release SLOT [cancel]'"},
      {"map x checker3000\n", "'checker3000' is not one of none, checker, noise, trihue"},
      {"map x checker:size=big\n", "standard input line 1: map x checker:size=big: 'big' is not a finite number"},
      {"map y checker:size=1:bogus=3\n", "line 1: map y checker:size=1:bogus=3: a checker map takes color1=R,G,B"},
      {"locate x\n", "line 1: locate is a command of the editor's window, which texhost.exe, the Windows build, "
                     "opens: texhost.exe edit --window"},
      {"show\nobject dodecahedron\n", "line 2: object dodecahedron: no such object; a model file ends in .obj"},
      {"time soon\n", "time soon"},
      {"show\nspin offset.x 1e9\n", "line 2: spin offset.x: 1e+09 is outside the spinner's limits -100000..100000"},
      {"type tiling.x abc\n", "line 1: type tiling.x abc: 'abc' is not a number; the field shows 1 again"},
      {"animate maybe\n", "expected 'animate on' or 'animate off'"},
      {"snapshot /nonexistent-dir/x.svg\n", "cannot write /nonexistent-dir/x.svg"},
  };
  for (const BadScript& c : cases) {
    SCOPED_TRACE(c.script);
    const ProcessResult r = RunTexhost({"edit"}, c.script);
    // A line that fails gives status 1, as does a script file that cannot be read; a wrong command
    // line, the extra operand below, gives 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("texhost: error: "));
    EXPECT_THAT(r.err, HasSubstr(c.error));
  }
  const ProcessResult missing = RunTexhost({"edit", "--script", "/nonexistent-script"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_THAT(missing.err, HasSubstr("cannot read the script /nonexistent-script"));
  const ProcessResult operand = RunTexhost({"edit", "extra"});
  EXPECT_EQ(operand.status, 2);
}

// What a script line gives can neither forge a line of the message nor act
// on the terminal, nor make the message long: each piece quoted is escaped
// and cut as eval quotes its input, a file's name is escaped, and a line is
// bounded as eval's lines are.
TEST(TexhostEdit, WhatTheScriptGivesIsEscapedAndCutInErrorsAndItsLinesAreBounded) {
  // std::string members, because one script has a zero byte in it: its length is given as 5, where
  // a plain literal would end at the zero.
  const struct {
    std::string script;
    std::string error;
  } cases[] = {
      {std::string("fo\0o\n", 5), "standard input line 1: unknown command 'fo\\x00o'"},
      {"\x1B[2J" + std::string(4000, 'w') + "\n",
       "standard input line 1: unknown command '\\x1B[2Jwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww...'"},
      {"pick x 1,2\x1B[31m,3\n", "standard input line 1: colour 1,2\\x1B[31m,3: '2\\x1B[31m' is not a finite number"},
      {"time \a99\n", "standard input line 1: time \\x0799: '\\x0799' is not a whole number"},
      {"snapshot /nonexistent-dir/\x1B[2J.svg\n", "standard input line 1: cannot write /nonexistent-dir/\\x1B[2J.svg"},
      {"show\n" + std::string(10 << 20, 'a') + "\n",
       "standard input line 2: the line is longer than 4096 bytes: 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...'"},
      {"#" + std::string(4096, 'c') + "\r\n", "standard input line 1: the line is longer than 4096 bytes: '#ccc"},
  };
  for (const auto& c : cases) {
    // One script is a line of 10 MiB, so the trace shows its first 60 bytes.
    SCOPED_TRACE(c.script.substr(0, 60));
    const ProcessResult r = RunTexhost({"edit"}, c.script);
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("texhost: error: " + c.error));
    // The length 4 makes the zero byte one of the characters searched for; without it the set
    // would end before the zero.
    EXPECT_EQ(r.err.find_first_of(std::string("\x1B\a\r\0", 4)), std::string::npos) << r.err;
    // The first newline must be the last byte, so the message is one line however many the input
    // tried to add.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_LT(r.err.size(), 200u) << r.err;
  }
  // At the limit a line is taken, with a carriage return after it too.
  const ProcessResult atTheLimit = RunTexhost({"edit"}, "#" + std::string(4095, 'c') + "\r\nshow\n");
  EXPECT_EQ(atTheLimit.status, 0) << atTheLimit.err;
  EXPECT_EQ(atTheLimit.out, kDefaultPanel);
}

// Undo and redo take no step while the drag's step is open, and a script
// that ends in the middle of a drag has it cancelled: each is an error that
// names its line, the press's for the drag, as any failed line is.
TEST(TexhostEdit, UndoDuringADragAndADragLeftOpenAreErrorsNamingTheirLines) {
  // The message from its colon on; the cases put the number of the line before it.
  const std::string undo =
      ": undo during a drag: the drag's undo step is open until its release (or its picker's OK or Cancel)\n";
  const std::string open = ": the script ends with the drag still open, so it is cancelled (a release line keeps a drag, "
                           "'release SLOT cancel' drops it)\n";
  const struct {
    std::string script;
    std::string error;  // after "texhost: error: standard input line "
    size_t shows;
  } cases[] = {
      {"press x\nundo\nshow\n", "2" + undo, 0},
      {"pick y 1,2,3\npress y\nmove y 4,5,6\nredo\n", "4: redo" + undo.substr(6), 0},
      {"show\npress z\nmove z 1,2,3\nshow\n\n# the end\n", "2: press z" + open, 2},
      {"press x\npress y\n", "2: press y" + open, 0},
      {"press x\nrelease x\npress origin\nmove origin 9,9,9\n", "3: press origin" + open, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const ProcessResult r = RunTexhost({"edit"}, c.script);
    EXPECT_EQ(r.status, 1);
    // The whole of standard error is compared here, so a second message would fail the test.
    EXPECT_EQ(r.err, "texhost: error: standard input line " + c.error);
    // Shows that came before the error stay in the output: both in the case that fails at the end
    // of its script, and none where an undo or redo stops the session before its show.
    EXPECT_EQ(Shows(r.out).size(), c.shows);
  }
  // Ways for a drag to end before the script does: a release, a close, a retarget and a cancel.
  // The first also shows that undo and redo work again once the drag is released.
  for (const char* ended : {"press x\nrelease x\nundo\nredo\n", "press x\nclose\n", "press y\nretarget\n",
                            "press z\nrelease z cancel\n"}) {
    SCOPED_TRACE(ended);
    const ProcessResult r = RunTexhost({"edit"}, ended);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
  }
}

TEST(TexhostEdit, HelpDescribesTheCommandsAndTheOutput) {
  const ProcessResult r = RunTexhost({"edit", "--help"});
  ASSERT_EQ(r.status, 0);
  for (const char* part : {"usage: texhost edit", "pick SLOT R,G,B", "drag SLOT", "press SLOT", "move SLOT R,G,B",
                           "release SLOT [cancel]", "map SLOT KIND", "snapshot FILE.svg", "--window",
                           "--color NAME=R,G,B", "swatch \"TITLE\" 0x00BBGGRR"}) {
    EXPECT_THAT(r.out, HasSubstr(part));
  }
  // The program's own help has to mention the command too.
  EXPECT_THAT(RunTexhost({"--help"}).out, HasSubstr("edit"));
}

}  // namespace
