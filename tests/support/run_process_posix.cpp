// RunProcess with fork, execv and poll over the three pipes.
#include "support/run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Does a single read, so the caller polls again for the rest. End of file or an error clears open;
// an interrupted read leaves it set for another try.
void ReadInto(int fd, std::string& out, bool& open) {
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) {
    out.append(buffer, size_t(n));
  } else if (n == 0 || errno != EINTR) {
    open = false;
  }
}

}  // namespace

std::string OutputSinkError(OutputSink sink) {
  return std::strerror(sink == OutputSink::kClosed ? EBADF : ENOSPC);
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input, OutputSink sink) {
  int in[2], out[2], err[2];
  if (pipe(in) || pipe(out) || pipe(err)) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // The copies on 0, 1 and 2 remain. If the child kept in[1], it would hold its own input open
    // and not see its end.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    if (sink == OutputSink::kClosed) close(1);
    if (sink == OutputSink::kRefused) {
      const int full = open("/dev/full", O_WRONLY);
      if (full < 0) _exit(127);
      dup2(full, 1);
      close(full);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and the stdio buffers copied
    // from the parent by fork; the caller sees status 127.
    _exit(127);
  }
  // The parent must drop its copies of the child's ends: with out[1] or err[1] still open here,
  // the reads below would not reach end of file.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // If the program ends before reading all its input, write then fails with EPIPE, handled below,
  // instead of a signal ending the tests. The setting stays in force for the whole process.
  signal(SIGPIPE, SIG_IGN);
  // A write of the input takes what the pipe has room for, so that the
  // program's output is read while it still has input to come.
  fcntl(in[1], F_SETFL, fcntl(in[1], F_GETFL) | O_NONBLOCK);
  ProcessResult result;
  size_t written = 0;
  bool inOpen = true, outOpen = true, errOpen = true;
  if (input.empty()) {
    close(in[1]);
    inOpen = false;
  }
  while (outOpen || errOpen) {
    pollfd fds[3];
    int count = 0;
    if (outOpen) fds[count++] = {out[0], POLLIN, 0};
    if (errOpen) fds[count++] = {err[0], POLLIN, 0};
    if (inOpen) fds[count++] = {in[1], POLLOUT, 0};
    if (poll(fds, nfds_t(count), -1) < 0 && errno != EINTR) break;
    for (int i = 0; i < count; ++i) {
      // Any event counts, not just POLLIN: a closed pipe can report POLLHUP alone, and the read
      // that follows is what notices the end.
      if (!fds[i].revents) continue;
      if (fds[i].fd == out[0]) ReadInto(out[0], result.out, outOpen);
      if (fds[i].fd == err[0]) ReadInto(err[0], result.err, errOpen);
      if (fds[i].fd == in[1]) {
        const ssize_t n = write(in[1], input.data() + written, input.size() - written);
        if (n > 0) written += size_t(n);
        // A full pipe (EAGAIN) or an interrupted write is tried again on a later pass. Closing
        // after the last byte gives the program its end of input.
        if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
          close(in[1]);
          inOpen = false;
        }
      }
    }
  }
  if (inOpen) close(in[1]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  // Waiting comes after the pipes are drained, since a program blocked on a full pipe could not
  // exit.
  waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}
