// texhost eval's standard streams where they fail: input that cannot be read
// and output that cannot be written; and every command's standard output
// into a pipe that its reader has closed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/run_process.h"

namespace {

// texhost with its standard input or output redirected by the shell.
ProcessResult RunTexhostRedirected(const std::string& redirections, const std::string& input = "") {
  return RunProcess("/bin/sh", {"-c", "\"$0\" eval " + redirections, TEXHOST_PROGRAM}, input);
}

TEST(TexhostEvalStreams, UnreadableStandardInputIsAnErrorWithTheReason) {
  const ProcessResult r = RunTexhostRedirected("< /");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "texhost: error: cannot read standard input: Is a directory\n");
  EXPECT_EQ(r.out, "");
}

TEST(TexhostEvalStreams, OutputThatCannotBeWrittenIsAnErrorWithTheReason) {
  std::string manyPoints;
  for (int i = 0; i < 100000; ++i) manyPoints += "1,2,3\n";
  for (const std::string& input : {std::string("0,0,0\n"), manyPoints}) {
    const ProcessResult r = RunTexhostRedirected("> /dev/full", input);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "texhost: error: cannot write standard output: No space left on device\n");
  }
  const ProcessResult operands = RunProcess("/bin/sh", {"-c", "\"$0\" eval 1,2,3 > /dev/full", TEXHOST_PROGRAM});
  EXPECT_EQ(operands.status, 1);
  EXPECT_EQ(operands.err, "texhost: error: cannot write standard output: No space left on device\n");
}

// How texhost ended with its standard output a pipe whose reader is gone,
// SIGPIPE as the caller leaves it: ignored, or as a shell leaves it.
struct PipeEnd {
  bool killedBySigpipe = false;
  int status = -1;  // the exit status when it exited
  std::string err;
};

PipeEnd RunIntoClosedPipe(const std::vector<std::string>& args, const std::string& input, bool ignoreSigpipe) {
  int out[2], err[2], in[2];
  if (pipe(out) || pipe(err) || pipe(in)) return {};
  // The reader is gone before the program starts, whenever it first writes.
  close(out[0]);
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGPIPE, ignoreSigpipe ? SIG_IGN : SIG_DFL);
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {out[1], err[0], err[1], in[0], in[1]}) close(fd);
    std::vector<char*> argv{const_cast<char*>(TEXHOST_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(TEXHOST_PROGRAM, argv.data());
    _exit(127);
  }
  for (int fd : {out[1], err[1], in[0]}) close(fd);
  // The input fits the pipe's room, so that this write does not wait.
  if (write(in[1], input.data(), input.size()) != ssize_t(input.size())) ADD_FAILURE() << "input not written";
  close(in[1]);
  PipeEnd end;
  char buffer[4096];
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) end.err.append(buffer, size_t(n));
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  end.killedBySigpipe = WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE;
  if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
  return end;
}

// As a filter does: in a shell (SIGPIPE as it comes) the signal ends
// texhost without a word, so that `texhost eval ... | head` is quiet; where
// SIGPIPE is ignored, the write's failure is an error with its reason.
TEST(TexhostStandardOutput, APipeWhoseReaderIsGoneEndsTexhostAsItEndsAFilter) {
  const struct {
    const char* label;
    std::vector<std::string> args;
    std::string input;
  } cases[] = {
      {"eval", {"eval", "1,2,3"}, ""},
      {"eval from standard input", {"eval"}, "1,2,3\n4,5,6\n"},
      {"info", {"info"}, ""},
      {"edit's show", {"edit"}, "show\nshow\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const PipeEnd byDefault = RunIntoClosedPipe(c.args, c.input, false);
    EXPECT_TRUE(byDefault.killedBySigpipe) << "status " << byDefault.status << ": " << byDefault.err;
    EXPECT_EQ(byDefault.err, "");
    const PipeEnd ignored = RunIntoClosedPipe(c.args, c.input, true);
    EXPECT_FALSE(ignored.killedBySigpipe);
    EXPECT_EQ(ignored.status, 1);
    EXPECT_EQ(ignored.err, "texhost: error: cannot write standard output: Broken pipe\n");
  }
}

}  // namespace
