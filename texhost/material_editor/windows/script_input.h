// Where the window's script comes from: a file, read whole before the window
// opens, or standard input, read line by line as the lines arrive, so that a
// person or a test can interleave commands with what they do in the window.
#ifndef TRIHUE_TEXHOST_WINDOWS_SCRIPT_INPUT_H
#define TRIHUE_TEXHOST_WINDOWS_SCRIPT_INPUT_H

#include <memory>
#include <string>

#include "material_editor/windows/script_inbox.h"

namespace texhost {

// Every line of the file, then the end. Throws CommandError when the file
// cannot be read.
void ReadScriptFile(const std::string& path, ScriptInbox& inbox);

// A thread of its own waits on standard input and adds each line as it comes,
// then the end. It is never joined: at the program's end it may still be
// waiting for a line that never comes.
void ReadStandardInputInBackground(std::shared_ptr<ScriptInbox> inbox);

}  // namespace texhost

#endif
