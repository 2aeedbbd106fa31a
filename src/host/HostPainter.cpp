/*
 * Turns filled rectangles and text into draw commands appended to a list, so later calls land
 * after earlier ones. Text is rasterized once per size and wording, then reused as a tinted
 * texture.
 */
#include "host/HostPainter.h"

#include <fmt/format.h>

#include "engine/device/Device.h"
#include "engine/render/Textures.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFonts.h"

namespace host {

const engine::TextureInfo& HostTexts::Get(const std::string& text, int pixelSize,
                                          engine::Textures& textures) {
    const auto key = std::make_pair(pixelSize, text);
    if (auto found = pictures_.find(key); found != pictures_.end()) return found->second;
    engine::TextureInfo picture;
    // A missing face has been logged by the font store; the screen then goes without text.
    if (TTF_Font* font = engine::UiFonts::Get(engine::UiFonts::kBold, pixelSize)) {
        const engine::TextBlock block = engine::LayoutText(font, text, 0, 1);
        const engine::Image image = engine::RasterizeText(font, block, 0.5f, 0);
        if (!block.Empty() && image.width > 0 && image.height > 0) {
            // Every new entry enlarges the map, even one without a picture, so the next name gets
            // a different number.
            const std::string name = fmt::format("host/text/{}", pictures_.size());
            textures.Register(name, image);
            picture = textures.Get(name);
        }
    }
    // Failures are stored too, so a missing font or empty text isn't tried again for that key.
    return pictures_.emplace(key, picture).first->second;
}

// Layout units assume a screen 1080 wide; 720 pixels give about 0.67 pixels per unit. Height plays
// no part.
float HostPainter::PixelsPerUnit() {
    return static_cast<float>(engine::Device().screenWidth) / 1080.0f;
}

void HostPainter::Fill(const engine::Rect& rect, engine::Color color) {
    engine::DrawCommand command;
    // Draw commands are placed by their center, while the rectangle gives its corner.
    command.center = {rect.x + rect.width / 2, rect.y + rect.height / 2};
    command.size = {rect.width, rect.height};
    command.color = color;
    list_.commands.push_back(command);
}

void HostPainter::Text(const std::string& text, engine::Vec2 center, int pixelSize,
                       engine::Color color) {
    const engine::TextureInfo& picture = texts_.Get(text, pixelSize, textures_);
    // Text without a picture is skipped, since a command with no texture would draw a plain block,
    // as the fill does.
    if (picture.id == engine::kNoTexture) return;
    engine::DrawCommand command;
    command.texture = picture.id;
    command.center = center;
    command.size = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
    command.color = color;
    list_.commands.push_back(command);
}

}  // namespace host
