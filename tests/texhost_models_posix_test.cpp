// Model files that are no regular files, or that a path cannot reach, by the
// POSIX system's own reasons: a FIFO is refused without waiting for a writer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/model_files.h"
#include "support/model_probe.h"
#include "support/temp_folder.h"

namespace {

TEST(ModelFilesOnPosix, AFifoIsRefusedWithoutWaitingAndAPathThroughAFileIsNoFile) {
  TempFolder folder;
  ASSERT_EQ(mkfifo(folder.File("fifo.obj").c_str(), 0600), 0);
  WriteBytes(folder.File("file.obj"), "v 0 0 0\n");
  EXPECT_EQ(RefusalOf(folder.File("fifo.obj")),
            folder.File("fifo.obj") + ": is not a regular file (a device, a FIFO or the like)");
  EXPECT_EQ(RefusalOf(folder.File("file.obj") + "/inside.glb"),
            folder.File("file.obj") + "/inside.glb: cannot open (Not a directory)");
}

}  // namespace
