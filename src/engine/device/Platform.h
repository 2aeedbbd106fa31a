#pragma once
// Desktop services that the program and the host stand-ins reach without knowing the platform.
#include <string>

namespace engine {

enum class ClipboardResult { Copied, NoWindowSystem, Failed };

// Puts `text` on the system clipboard. Runs without a window have none; on failure `error`
// (when given) says why.
ClipboardResult CopyToClipboard(const std::string& text, std::string* error = nullptr);

// Opens audio on a silent driver from now on: for runs that make pictures and must not probe
// for a sound card.
void UseSilentAudioDriver();

}  // namespace engine
