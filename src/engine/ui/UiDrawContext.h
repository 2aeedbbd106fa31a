#pragma once
#include <optional>

#include "engine/render/DrawList.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class Textures;
class UiTextCache;

// What a graphic needs while the interface is turned into draw commands.
struct UiDrawContext {
    DrawList& list;
    Textures& textures;
    UiTextCache& texts;
    float screenHeight = 0;
    std::optional<Rect> clip;  // screen pixels, bottom-left origin

    // Adds a quad covering `screen` (pixels, bottom-left origin), unless it lies wholly
    // outside the clip; fills in the position, size and clip of `command`.
    void Add(DrawCommand command, const Rect& screen) {
        if (clip) {
            const Rect visible = Intersect(*clip, screen);
            if (visible.width <= 0 || visible.height <= 0) return;
            command.clip = ToTopLeft(*clip);
        }
        const Rect at = ToTopLeft(screen);
        command.center = {at.x + at.width / 2, at.y + at.height / 2};
        command.size = {at.width, at.height};
        list.commands.push_back(command);
    }

    Rect ToTopLeft(const Rect& r) const {
        return {r.x, screenHeight - (r.y + r.height), r.width, r.height};
    }
};

}  // namespace engine
