#pragma once
// Pictures written as PNG files, completely or not at all.
#include <string>

#include "engine/render/DrawList.h"

struct SDL_Surface;

namespace engine {

// Encoded in memory first, then written through a synced temporary file, so a full disk leaves
// any earlier file and never a cut-off one. False, with a log line, when it fails.
bool WritePng(SDL_Surface* picture, const std::string& path);
// An RGBA8 picture; anything else is refused.
bool WriteImagePng(const Image& image, const std::string& path);

}  // namespace engine
