// The files that render and scene new write are named as they are written,
// and checked before any work: a folder is no file's name, a picture's name
// ends in .png, and a folder that cannot take the file is found at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_process.h"
#include "support/temp_folder.h"
#include "support/working_folder.h"

namespace {

struct Refusal {
  std::vector<std::string> args;
  int status;
  std::string message;
};

// Each is refused with its message, and nothing is written anywhere in the
// working folder, which holds the folder "sub" and nothing else.
void ExpectRefusals(const TempFolder& folder, const std::vector<Refusal>& refusals) {
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.message);
    const ProcessResult r = RunTexhost(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(folder.Names(), std::set<std::string>{"sub"});
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("sub")));
  }
}

TEST(OutputNames, AFolderIsRefusedAtOnceAsNoFilesName) {
  const TempFolder folder;
  std::filesystem::create_directory(folder.File("sub"));
  const WorkingFolder here(folder.Path());
  const std::string render = ": names a folder; give the name of the picture to write there, such as ";
  const std::string scene = ": names a folder; give the name of the scene file to write there, such as ";
  ExpectRefusals(folder, {
      {{"render", "--size", "4x4", "-o", "."}, 2, "texhost render: error: -o ." + render + "./picture.png"},
      {{"render", "--size", "4x4", "-o", ".."}, 2, "-o .." + render + "../picture.png"},
      {{"render", "--size", "4x4", "-o", "sub"}, 2, "-o sub" + render + "sub/picture.png"},
      {{"render", "--size", "4x4", "-o", "sub/"}, 2, "-o sub/" + render + "sub/picture.png"},
      {{"render", "--size", "4x4", "--output=sub/.."}, 2, "-o sub/.." + render + "sub/../picture.png"},
      {{"render", "--size", "4x4", "--frames", "3-3", "-o", "."}, 2, "-o ." + render},
      {{"render", "--size", "4x4", "--frames", "3-3", "-o", ".."}, 2, "-o .." + render},
      {{"render", "--size", "4x4", "--frames", "3-3", "-o", "sub/"}, 2, "-o sub/" + render},
      {{"scene", "new", "sub"}, 2, "texhost scene: error: scene new sub" + scene + "sub/scene.txs"},
      {{"scene", "new", "sub/"}, 2, "scene new sub/" + scene + "sub/scene.txs"},
      {{"scene", "new", "."}, 2, "scene new ." + scene},
  });
}

// render writes PNG pictures and nothing else: a name with another
// extension would say otherwise. A name without one is taken as it is.
TEST(OutputNames, APicturesNameEndsInPng) {
  const TempFolder folder;
  std::filesystem::create_directory(folder.File("sub"));
  const WorkingFolder here(folder.Path());
  const std::string message = ": the picture is a PNG file; give a name that ends in .png";
  ExpectRefusals(folder, {
      {{"render", "--size", "4x4", "-o", "a.jpg"}, 2, "-o a.jpg" + message},
      {{"render", "--size", "4x4", "-o", "sub/a.png.gz"}, 2, "-o sub/a.png.gz" + message},
      {{"render", "--size", "4x4", "--frames", "7-7", "-o", "archive.tar.gz"}, 2, "-o archive.tar.gz" + message},
      {{"render", "--size", "4x4", "--frames", "7-7", "-o", "v1.2"}, 2, "-o v1.2" + message},
  });
  for (const char* name : {"A.PNG", "picture", ".hidden"}) {
    SCOPED_TRACE(name);
    const ProcessResult r = RunTexhost({"render", "--size", "4x4", "-o", name});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(name));
  }
}

// The output is checked before anything else is done: before the plug-in
// is loaded (here it cannot be), a scene read or a frame rendered.
TEST(OutputNames, AFolderThatCannotTakeTheFileIsFoundBeforeAnyWork) {
  const TempFolder folder;
  std::filesystem::create_directory(folder.File("sub"));
  const WorkingFolder here(folder.Path());
  const std::vector<std::string> noPlugin = {"--plugin", folder.File("no-such-library.dlt")};
  const std::string cannotCreate = ": cannot create a temporary file in missing (";
  std::vector<Refusal> refusals = {
      {{"render", "--size", "4x4", "-o", "missing/x.png"}, 1,
       "texhost: error: cannot write missing/x.png" + cannotCreate},
      {{"render", "--size", "4x4", "--frames", "0-2", "-o", "missing/x.png"}, 1,
       "texhost: error: cannot write missing/x_0000.png" + cannotCreate},
      {{"render", "--size", "4x4", "--scene", "none.txs", "-o", "missing/x.png"}, 1,
       "cannot write missing/x.png" + cannotCreate},
      {{"scene", "new", "missing/x.txs"}, 1, "texhost: error: cannot write missing/x.txs" + cannotCreate},
      {{"scene", "new", "--scene", "none.txs", "missing/x.txs"}, 1, "cannot write missing/x.txs" + cannotCreate},
  };
  for (Refusal& c : refusals) {
    c.args.insert(c.args.begin() + (c.args[0] == "scene" ? 2 : 1), noPlugin.begin(), noPlugin.end());
  }
  ExpectRefusals(folder, refusals);
}

}  // namespace
