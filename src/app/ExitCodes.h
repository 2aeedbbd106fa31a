#pragma once
// What the program's exit status means; the README's table says the same.

namespace app::exit_code {

constexpr int kOk = 0;
// The run could not start or finish: no window, an unusable data folder or device id, the
// plug-ins, a screenshot not written.
constexpr int kFailed = 1;
// The command line was refused.
constexpr int kRefused = 2;
// Another copy of the game runs with the same data folder.
constexpr int kAlreadyRunning = 3;

}  // namespace app::exit_code
