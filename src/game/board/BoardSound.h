#pragma once
#include <string>

// Plays a sound by name through the sound manager when the scene has one.
void PlayBoardSound(const std::string& name);
