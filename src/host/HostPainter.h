#pragma once
// Solid quads and one-line texts for the host's own screens, which use none of the game's art.
// Rectangles are screen pixels with a top-left origin.
#include <map>
#include <string>
#include <utility>

#include "engine/backend/Backend.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {
class Textures;
}  // namespace engine

namespace host {

// Pictures of the host's texts in the interface's bold face, made on first use and kept: the
// host shows only a handful. Registered under names of their own, apart from the interface's.
class HostTexts {
  public:
    // No texture when the face is missing or the text draws nothing.
    const engine::TextureInfo& Get(const std::string& text, int pixelSize,
                                   engine::Textures& textures);

  private:
    std::map<std::pair<int, std::string>, engine::TextureInfo> pictures_;
};

class HostPainter {
  public:
    // The host's screens are laid out 1080 units wide, like the phone's: screen pixels per unit.
    static float PixelsPerUnit();

    HostPainter(engine::DrawList& list, engine::Textures& textures, HostTexts& texts)
        : list_(list), textures_(textures), texts_(texts) {}

    void Fill(const engine::Rect& rect, engine::Color color);
    // One line, `pixelSize` high, centred on `center`.
    void Text(const std::string& text, engine::Vec2 center, int pixelSize, engine::Color color);

  private:
    engine::DrawList& list_;
    engine::Textures& textures_;
    HostTexts& texts_;
};

}  // namespace host
