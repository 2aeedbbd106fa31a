/*
 * Draws a tinted picture that can turn and mirror, adding no command when it is fully transparent
 * or has no texture.
 */
#include "engine/animation/UiPartImage.h"

#include "engine/render/Textures.h"

namespace engine {

void UiPartImage::Draw(const UiPlacement& placement, UiDrawContext& context) {
    const Color tint = DrawColor();
    if (tint.a <= 0) return;
    DrawCommand command;
    command.texture = context.textures.Get(texture).id;
    if (command.texture == kNoTexture) return;
    command.color = tint;
    command.rotation = -rotation;  // draw commands turn clockwise on screen
    // Two mirrorings cancel out: flipX under a negative scale.x draws the picture unflipped.
    command.flipX = flipX != (placement.scale.x < 0);
    command.flipY = placement.scale.y < 0;
    context.Add(command, placement.Screen());
}

}  // namespace engine
