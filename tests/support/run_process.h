// Runs a program to its end, feeding its standard input and collecting its
// standard output, standard error and exit status.
#ifndef TRIHUE_TESTS_SUPPORT_RUN_PROCESS_H
#define TRIHUE_TESTS_SUPPORT_RUN_PROCESS_H

#include <string>
#include <vector>

struct ProcessResult {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "");

// texhost from the build (TEXHOST_PROGRAM, its file), with the given arguments.
inline ProcessResult RunTexhost(const std::vector<std::string>& args, const std::string& input = "") {
  return RunProcess(TEXHOST_PROGRAM, args, input);
}

#endif
