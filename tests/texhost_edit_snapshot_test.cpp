// texhost edit's snapshot command on every platform: the file's name says
// which picture it takes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/run_process.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"
#include "support/xml_check.h"

namespace {

using testing::HasSubstr;

TEST(TexhostEditSnapshot, ANameOfNeitherKindIsRefusedAndWritesNothing) {
  // Only the end of the name counts: 'panel.svg.txt' has .svg inside it and is refused all the
  // same.
  for (const char* name : {"panel.bmp", "panel", "panel.svg.txt"}) {
    SCOPED_TRACE(name);
    // A folder for each name, so a file left by one case cannot hide in the next.
    TempFolder folder;
    const ProcessResult r = RunTexhost({"edit"}, "snapshot " + folder.File(name) + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("standard input line 1: snapshot "));
    EXPECT_THAT(r.err, HasSubstr("must end in .svg or .png"));
    EXPECT_EQ(folder.Names(), std::set<std::string>{});
  }
}

TEST(TexhostEditSnapshot, TheKindIsReadWithoutRegardToCase) {
  TempFolder folder;
  const ProcessResult r = RunTexhost({"edit"}, "snapshot " + folder.File("panel.SVG") + "\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // The file keeps the name as it was typed, capitals included.
  EXPECT_EQ(folder.Names(), std::set<std::string>{"panel.SVG"});
}

// Labels come from names in scene files; the picture stays well-formed XML
// whatever bytes they hold.
TEST(TexhostEditSnapshot, TheSvgIsWellFormedWhateverTheNamesHold) {
  const TempFolder folder;
  const std::string scene = folder.File("named.txs");
  SceneRecords records;
  // The first texture's last reference is 1, the index of the second record, so the second one's
  // name becomes a label on the panel.
  records.objects = {ObjectRecord{kTexmapSuperClass, kTestTrihueID, "Trihue", {}, {-1, -1, -1, 1}},
                     ObjectRecord{kTexmapSuperClass, kTestTrihueID, "Trihue",
                                  TrihueDataNamed("a<b>&\x01\x1B\xFF\xC3(\xE2\x82\xAC"), {}}};
  WriteRecords(records, scene);
  const std::string picture = folder.File("named.svg");
  const ProcessResult r = RunTexhost({"edit", "--scene", scene}, "snapshot " + picture + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(picture, std::ios::binary);
  const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(XmlCheck::ProblemOf(svg), "");
  // Markup characters are escaped. Four bytes become U+FFFD: 0x01 and 0x1B, which XML does not
  // allow, 0xFF, which is never UTF-8, and 0xC3, which lacks its second byte. The bracket after it
  // stays, as does the valid three-byte euro sign.
  EXPECT_THAT(svg, HasSubstr(">a&lt;b&gt;&amp;\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD(\xE2\x82\xAC (Trihue)<"));
}

}  // namespace
