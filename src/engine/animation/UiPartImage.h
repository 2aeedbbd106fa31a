#pragma once
#include <string>

#include "engine/ui/UiGraphic.h"

namespace engine {

// An interface picture that can turn and mirror, as skeleton parts need.
class UiPartImage : public UiGraphic {
  public:
    explicit UiPartImage(std::string texture) : texture(std::move(texture)) {
        raycastTarget = false;
    }

    std::string texture;
    float rotation = 0;  // degrees, counter-clockwise, about the rectangle's centre
    bool flipX = false;

    void Draw(const UiPlacement& placement, UiDrawContext& context) override;
};

}  // namespace engine
