// Runs a program to its end, feeding its standard input and collecting its
// standard output, standard error and exit status.
#ifndef TRIHUE_TESTS_SUPPORT_RUN_PROCESS_H
#define TRIHUE_TESTS_SUPPORT_RUN_PROCESS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct ProcessResult {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Where the program's standard output goes.
enum class OutputSink {
  kPipe,     // collected into ProcessResult::out
  kRefused,  // somewhere that fails every write: /dev/full, or on Windows a pipe nobody reads
  kClosed,   // nowhere: the program starts without a standard output
};

// The C library's text for why a write to `sink` fails ("No space left on
// device"); `sink` is not kPipe.
std::string OutputSinkError(OutputSink sink);

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "", OutputSink sink = OutputSink::kPipe);

// texhost from the build (TEXHOST_PROGRAM, its file), with the given arguments.
inline ProcessResult RunTexhost(const std::vector<std::string>& args, const std::string& input = "",
                                OutputSink sink = OutputSink::kPipe) {
  return RunProcess(TEXHOST_PROGRAM, args, input, sink);
}

// What `texhost eval ARGS` prints, expecting it to succeed.
inline std::string TexhostEval(const std::vector<std::string>& args) {
  std::vector<std::string> all{"eval"};
  all.insert(all.end(), args.begin(), args.end());
  const ProcessResult r = RunTexhost(all);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

#endif
