// texhost.exe takes its arguments from the wide command line; one that no
// UTF-8 can spell is refused before any command runs.
#include <gtest/gtest.h>

#include "files/windows_names.h"
#include "support/run_process_windows.h"

namespace {

TEST(TexhostArguments, AHalfOfASurrogatePairIsRefusedNamingTheArgument) {
  const std::wstring program = files::WideFromUtf8(TEXHOST_PROGRAM).value();
  const ProcessResult result = RunCommandLine(program, L"texhost.exe eval 1,2,\xD800");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "texhost: error: argument 2 is not valid Unicode: it has half of a surrogate pair\n");
}

}  // namespace
