/*
 * Runs the texhost program as a separate process and checks its scene commands, and the --scene
 * option of eval and edit, by exit status, output and error text. Tests make scene files either
 * with "scene new" or, for contents that command would not write, directly from records, then read
 * them back with "scene show" or eval. Files live in a temporary folder that each test gets from
 * the fixture, so tests share no state. Status 1 stands for a failure while working on a file,
 * status 2 for a wrong command line.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "maps/solid_pattern_map.h"
#include "support/run_process.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"

namespace {

// The folder is a member of the fixture, and the test framework makes a new fixture for each test,
// so names such as "a.txs" cannot clash between tests.
class TexhostSceneTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test goes on to write to paths
  // without a folder.
  void SetUp() override { ASSERT_FALSE(temp.Path().empty()) << "no temporary folder"; }
  std::string File(const char* name) const { return temp.File(name); }

  const TempFolder temp;
};

TEST_F(TexhostSceneTest, NewThenShowPrintsTheGraph) {
  const std::string file = File("bricks.txs");
  // Both spellings of an option are used, "--animate VALUE" and "--animate=VALUE". The second key
  // has a negative time, which must sort before the key at 0.
  const ProcessResult made = RunTexhost({"scene", "new", "--name", "Bricks", "--color", "x=1,1,0", "--animate",
                                         "z=400:1,1,1", "--animate=origin=-200:0.5,0.5,0.5", file});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, "");
  const ProcessResult shown = RunTexhost({"scene", "show", file});
  ASSERT_EQ(shown.status, 0) << shown.err;
  // The whole text is compared, so order and number format count too. Animating a colour also
  // keeps its plain value as a key at 0: z=400:1,1,1 gives key 0 with 0 0 1 and key 400 with 1 1
  // 1, and the origin's key at -200 comes before its key at 0.
  EXPECT_EQ(shown.out,
            "slot \"Bricks\": object 0\n"
            "object 0: Trihue \"Bricks\"\n"
            "  reference 0 \"Coordinates\": object 1\n"
            "  reference 1 \"Parameters\": object 2\n"
            "  reference 2 \"Origin Color\": none\n"
            "  reference 3 \"X Color\": none\n"
            "  reference 4 \"Y Color\": none\n"
            "  reference 5 \"Z Color\": none\n"
            "object 1: XYZ Coordinates\n"
            "  reference 0 \"Parameters\": object 3\n"
            "object 2: Parameter Block\n"
            "  parameter 0 \"Origin Color\" colour: 0 0 0\n"
            "    key -200: 0.5 0.5 0.5\n"
            "    key 0: 0 0 0\n"
            "  parameter 1 \"X Color\" colour: 1 1 0\n"
            "  parameter 2 \"Y Color\" colour: 0 1 0\n"
            "  parameter 3 \"Z Color\" colour: 0 0 1\n"
            "    key 0: 0 0 1\n"
            "    key 400: 1 1 1\n"
            "object 3: Parameter Block\n"
            "  parameter 0 int: 0\n"
            "  parameter 1 point3: 0 0 0\n"
            "  parameter 2 point3: 1 1 1\n"
            "  parameter 3 point3: 0 0 0\n");
}

// Names beyond any one code page, as arguments, in a script and in scene
// text, go in and come out in UTF-8 as written; a full-width digit is no
// digit.
TEST_F(TexhostSceneTest, NamesBeyondAnyCodePageGoInAndComeOutAsWritten) {
  const std::string name = "\xCE\xA9\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC";  // Ωé日本
  const std::string scene = File("\xCE\xA9\xE6\x97\xA5\xE6\x9C\xAC.txs");
  const ProcessResult made = RunTexhost({"scene", "new", "--name", name, scene});
  ASSERT_EQ(made.status, 0) << made.err;
  // The second argument is the script that edit reads. It saves over the scene it came from, so
  // the name passes through a load and a save before it is shown.
  const ProcessResult edited = RunTexhost({"edit", "--scene", scene}, "pick x 1,2,3\nsave " + scene + "\n");
  ASSERT_EQ(edited.status, 0) << edited.err;
  const ProcessResult shown = RunTexhost({"scene", "show", scene});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out.rfind("slot \"" + name + "\": object 0\nobject 0: Trihue \"" + name + "\"\n", 0), 0u)
      << shown.out;
  // The picked bytes 1, 2 and 3 are stored as fractions of 255: 1 / 255 = 0.00392156886, 2 / 255 =
  // 0.00784313772 and 3 / 255 = 0.0117647061.
  EXPECT_NE(shown.out.find("parameter 1 \"X Color\" colour: 0.00392156886 0.00784313772 0.0117647061"),
            std::string::npos)
      << shown.out;
  // Exactly one name means that the save went to the same file, not to one with a converted name,
  // and that nothing temporary was left beside it.
  EXPECT_EQ(temp.Names(), std::set<std::string>{"\xCE\xA9\xE6\x97\xA5\xE6\x9C\xAC.txs"});

  // The separators are plain commas, so the argument splits into three parts and the error quotes
  // the first of them.
  const ProcessResult fullWidth = RunTexhost({"eval", "\xEF\xBC\x91,\xEF\xBC\x92,\xEF\xBC\x93"});  // １,２,３
  EXPECT_EQ(fullWidth.status, 2);
  EXPECT_EQ(fullWidth.out, "");
  EXPECT_NE(fullWidth.err.find("'\xEF\xBC\x91' is not a finite number"), std::string::npos) << fullWidth.err;
}

// The same options go once straight to eval and once through a saved file, so a colour or key lost
// in saving or loading shows up as a difference in the output.
TEST_F(TexhostSceneTest, EvalOfASceneMatchesEvalOfTheSameOptions) {
  const std::vector<std::string> options = {"--color", "y=0.25,0.5,1", "--animate", "x=600:0,1,0"};
  const std::string file = File("a.txs");
  // Here FILE comes before the options, while the first test puts it last; both orders are
  // accepted.
  std::vector<std::string> make = {"scene", "new", file};
  make.insert(make.end(), options.begin(), options.end());
  ASSERT_EQ(RunTexhost(make).status, 0);
  // The times cover the key at 600, the value at 0, a point halfway between and a time before 0.
  // "-50" also has to be read as the value of --time, not as an option.
  for (const char* time : {"0", "300", "600", "-50"}) {
    SCOPED_TRACE(time);
    std::vector<std::string> direct = {"eval", "--time", time};
    direct.insert(direct.end(), options.begin(), options.end());
    // The last point begins with a minus sign and must still be taken as a point.
    const std::vector<std::string> points = {"0,0,0", "10,-10,5", "-3,7,9"};
    direct.insert(direct.end(), points.begin(), points.end());
    std::vector<std::string> fromScene = {"eval", "--scene", file, "--time", time};
    fromScene.insert(fromScene.end(), points.begin(), points.end());
    const ProcessResult a = RunTexhost(direct), b = RunTexhost(fromScene);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(a.out, b.out);
  }
}

TEST_F(TexhostSceneTest, NewReplacesAnExistingFileAndStartsFromAScene) {
  const std::string file = File("s.txs");
  ASSERT_EQ(RunTexhost({"scene", "new", file}).status, 0);
  // Input and output are the same file, so the scene has to be read completely before it is
  // replaced.
  ASSERT_EQ(RunTexhost({"scene", "new", "--scene", file, "--color", "origin=1,0,0", file}).status, 0);
  const ProcessResult shown = RunTexhost({"scene", "show", file});
  EXPECT_NE(shown.out.find("parameter 0 \"Origin Color\" colour: 1 0 0\n"), std::string::npos) << shown.out;
}

TEST_F(TexhostSceneTest, ErrorsNameTheFileAndWhatIsWrong) {
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before texhost runs. The next line leaves an empty file in the same way.
  std::ofstream(File("junk.txs")) << "not a scene at all";
  std::ofstream(File("empty.txs"));
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"scene", "show", File("missing.txs")}, 1,
       "texhost: error: " + File("missing.txs") + ": cannot open (No such file or directory)"},
      {{"scene", "show", File("junk.txs")}, 1,
       "texhost: error: " + File("junk.txs") + ": offset 0, outside every chunk: not a scene file"},
      {{"eval", "--scene", File("empty.txs"), "0,0,0"}, 1, ": not a scene file"},
      {{"scene", "new", File("no/such/folder/x.txs")}, 1,
       "cannot create a temporary file in " + File("no/such/folder")},
      {{"scene"}, 2, "scene needs a subcommand: new or show"},
      {{"scene", "frob"}, 2, "unknown scene subcommand 'frob'"},
      {{"scene", "show"}, 2, "scene show takes one FILE, 0 given"},
      {{"scene", "new", "a", "b"}, 2, "scene new takes one FILE, 2 given"},
      {{"scene", "new", "--animate", "x=1,1,1", File("f")}, 2, "--animate x=1,1,1: NAME=T:R,G,B expected"},
      {{"scene", "new", "--animate", "x=t:1,1,1", File("f")}, 2, "'t' is not a whole number"},
      {{"scene", "new", "--animate", "w=0:1,1,1", File("f")}, 2, "'w' is not one of origin, x, y, z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProcessResult r = RunTexhost(c.args);
    EXPECT_EQ(r.status, c.status);
    // Messages are searched for anywhere in the error text, because several cases give just the
    // part that matters.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // The three --animate cases name this file as their output, so it would exist if the options
  // were checked after writing.
  EXPECT_FALSE(std::ifstream(File("f")).good()) << "a usage error writes nothing";
}

// A usage error points to the help of what was called: a subcommand's own.
TEST_F(TexhostSceneTest, UsageErrorsPointToTheHelpOfTheSubcommand) {
  // The full error text is compared, including the hint. Once a subcommand is recognised the hint
  // names it; with "scene" alone it names the help of scene itself.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"scene", "show"}, "texhost scene: error: scene show takes one FILE, 0 given\n(see 'texhost scene show --help')\n"},
      {{"scene", "show", "--frob"}, "texhost scene: error: unknown option --frob\n(see 'texhost scene show --help')\n"},
      {{"scene", "new", "--color", "q=1,1,1", "a.txs"},
       "texhost scene: error: --color q=1,1,1: 'q' is not one of origin, x, y, z\n(see 'texhost scene new --help')\n"},
      {{"scene"}, "texhost scene: error: scene needs a subcommand: new or show\n(see 'texhost scene --help')\n"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(message);
    const ProcessResult r = RunTexhost(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, message);
  }
}

// What a file gives, names and lists alike, can neither forge a line of the
// message nor act on the terminal, nor make the message long: names are
// escaped and cut as eval quotes its input, a long cycle is named by its
// first objects and how many more, the file's own name is escaped.
TEST_F(TexhostSceneTest, WhatTheFileGivesIsEscapedAndCutInErrors) {
  // The newline would start a line that looks like a message of texhost itself, and the escape
  // sequence would clear the terminal if it were printed raw.
  const std::string forged = "\ntexhost: error: forged\x1B[2J";
  SceneRecords unknownClass;
  // The name is cut after 40 of its own bytes, counted before escaping: "Marble" is 6, the newline
  // 1, the forged text 22, the escape byte 1, "[2J" 3, which leaves room for 7 of the 900 letters
  // m.
  unknownClass.objects = {
      ObjectRecord{kTexmapSuperClass, Class_ID(0x1234, 0x5678), "Marble" + forged + std::string(900, 'm'), {}, {}}};
  SceneRecords trihueNamedOtherwise;
  // Reference 2 names object 7 in a scene whose single object is number 0, so loading fails with
  // an error that has to print the stored class name.
  trihueNamedOtherwise.objects = {ObjectRecord{kTexmapSuperClass, kTestTrihueID, "Tri" + forged, {}, {-1, -1, 7}}};
  SceneRecords slotName;
  slotName.objects = {ObjectRecord{}};
  // The slot names object 3 of a scene with one object. The quote inside the name must be escaped
  // as well, or it would seem to end the quoted name early.
  slotName.slots = {{"lost\"" + forged, 3}};
  SceneRecords cycle;
  for (int32_t i = 0; i < 65536; ++i) {
    // Each object refers to the next and the modulo sends the last, 65535, back to 0. The message
    // names 4 objects and counts the rest: 65536 - 4 = 65532.
    cycle.objects.push_back(ObjectRecord{kTexmapSuperClass, kTestTrihueID, "Trihue", {}, {-1, -1, (i + 1) % 65536}});
  }
  const struct {
    const char* name;
    const SceneRecords* records;  // none: no such file
    std::string file;
    std::string message;
  } cases[] = {
      {"an unknown class", &unknownClass, "a.txs",
       "class 0xC10 0x00001234,0x00005678 (\"Marble\\x0Atexhost: error: forged\\x1B[2Jmmmmmmm...\") is offered by no "
       "loaded library"},
      {"a known class under another name", &trihueNamedOtherwise, "b.txs",
       "object 0 (Tri\\x0Atexhost: error: forged\\x1B[2J, class 0xC10 0x43070A1B,0x75D45F3B): object 0 reference 2"},
      {"a slot's name", &slotName, "c.txs", "slot \"lost\\\"\\x0Atexhost: error: forged\\x1B[2J\" names object 3"},
      {"a cycle of 65,536 objects", &cycle, "d.txs",
       "the references form a cycle: object 0 -> object 1 -> object 2 -> object 3 -> 65532 more -> object 0"},
      // Windows takes no such name for a file, so none is made.
      {"the file's own name", nullptr, "e" + forged + ".txs", "e\\x0Atexhost: error: forged\\x1B[2J.txs: cannot open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Records are written directly, because "scene new" has no option that produces broken
    // references or foreign class names.
    if (c.records) WriteRecords(*c.records, File(c.file.c_str()));
    const ProcessResult r = RunTexhost({"scene", "show", File(c.file.c_str())});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find_first_of("\x1B\r"), std::string::npos) << r.err;
    // The first newline has to be the last character, which rules out a second line anywhere in
    // the message.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    // The folder's path differs between machines, so its length is added to the limit; the message
    // itself gets 300 bytes.
    EXPECT_LT(r.err.size(), File("").size() + 300) << r.err;
  }
}

// The options that set a Trihue's colours and sub-maps have nothing to act on
// in a scene whose first texture is of another class.
TEST_F(TexhostSceneTest, TrihueOptionsAreRefusedForATextureOfAnotherClass) {
  const std::string checker = File("checker.txs");
  SceneRecords records;
  // The object has no parameters or references and the scene has no slot, so the Checker is the
  // first texture that texhost finds.
  records.objects = {ObjectRecord{kTexmapSuperClass, texhost::kCheckerPattern.classId, "Checker", {}, {}}};
  WriteRecords(records, checker);
  // This shows that the file loads and evaluates, so the failures below come from the added option
  // and not from the scene.
  ASSERT_EQ(RunTexhost({"eval", "--scene", checker, "5,5,5"}).out, "0 0 0 1 0\n") << "the scene alone evaluates";

  const std::string saved = File("saved.txs");
  const std::vector<std::string> options[] = {
      {"--color", "x=0,1,0"}, {"--animate", "y=400:1,1,1"}, {"--map", "z=noise"}};
  for (const std::vector<std::string>& option : options) {
    SCOPED_TRACE(option[0]);
    for (const char* command : {"eval", "new"}) {
      std::vector<std::string> args =
          command == std::string("eval") ? std::vector<std::string>{"eval"} : std::vector<std::string>{"scene", "new"};
      // Both commands get the same scene and option and differ in the last argument: a point for
      // eval, an output file for "scene new".
      args.insert(args.end(), {"--scene", checker, option[0], option[1]});
      args.push_back(command == std::string("eval") ? "5,5,5" : saved);
      const ProcessResult r = RunTexhost(args);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, "");
      EXPECT_NE(r.err.find("texhost: error: " + checker + ": its first texture is a Checker; " + option[0] +
                           " acts on a Trihue only"),
                std::string::npos)
          << r.err;
    }
  }
  // Only "scene new" was given this path, once for each option, so one check after the loop covers
  // all its runs.
  EXPECT_FALSE(std::ifstream(saved).good()) << "nothing is saved";

  // The editor shows the Checker's own pages.
  const ProcessResult edit = RunTexhost({"edit", "--scene", checker}, "show\n");
  EXPECT_EQ(edit.status, 0) << edit.err;
  EXPECT_NE(edit.out.find("page 1 \"Parameters\"\n  swatch \"Color 1\""), std::string::npos) << edit.out;
}

TEST_F(TexhostSceneTest, HelpForEverySceneCommand) {
  // The text is searched for within the help, so "scene --help" passes by containing the usage of
  // "scene new", and eval needs just to mention its --scene option.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"scene", "--help"}, "usage: texhost scene new [--plugin PATH]"},
      {{"scene", "new", "--help"}, "usage: texhost scene new [--plugin PATH]"},
      {{"scene", "show", "--help"}, "usage: texhost scene show [--plugin PATH] FILE"},
      {{"eval", "--help"}, "--scene FILE"},
  };
  for (const auto& [args, usage] : cases) {
    SCOPED_TRACE(args[1]);
    const ProcessResult r = RunTexhost(args);
    // Help that was asked for is a success and goes to standard output, unlike the hint after a
    // usage error.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(usage), std::string::npos) << r.out;
  }
}

}  // namespace
