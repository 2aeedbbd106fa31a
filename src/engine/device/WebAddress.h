#pragma once
// Opening a web address in the desktop's browser, without a shell: the address is one argument
// of the opener and never becomes a command.
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Starts a program with these arguments (argv[0] is the program) without waiting for it.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// Only http, https and mailto addresses with no blanks or control characters are opened; anything
// else is refused with a log line. Returns whether the opener was started.
bool OpenWebAddress(const std::string& url);

// Replaces how the opener is started (tests); an empty function restores the real one. Safe from
// any thread.
void SetProgramLauncher(ProgramLauncher launcher);

}  // namespace engine
