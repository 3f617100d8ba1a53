// RunProcess by a command line as Windows passes it, in UTF-16, for what no
// UTF-8 argument can spell.
#ifndef TRIHUE_TESTS_SUPPORT_RUN_PROCESS_WINDOWS_H
#define TRIHUE_TESTS_SUPPORT_RUN_PROCESS_WINDOWS_H

#include <string>

#include "support/run_process.h"

ProcessResult RunCommandLine(const std::wstring& program, std::wstring line, const std::string& input = "",
                             OutputSink sink = OutputSink::kPipe);

#endif
