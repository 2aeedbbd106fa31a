/*
 * Names the playfield's layers and rebuilds their part of the collision matrix, first shutting off
 * each pair and then opening the few that must meet.
 */
#include "game/scenes/PlayfieldLayers.h"

#include <array>

#include "engine/physics/Physics2D.h"
#include "game/board/EggLayers.h"

namespace PlayfieldLayers {

void Configure(engine::Physics2D& physics) {
    EggLayers::Register();
    engine::Physics2D::SetLayerName(Wall, "Wall");
    engine::Physics2D::SetLayerName(PlayArea, "PlayArea");
    constexpr std::array kPlayfield{
        Wall,           EggLayers::Egg, PlayArea, EggLayers::EggShoot, EggLayers::ItemEggFly,
        EggLayers::Item};
    for (int layer : kPlayfield)
        for (int other = 0; other < engine::Physics2D::kLayerCount; ++other)
            physics.SetLayerCollision(layer, other, false);
    // Has to follow the loop above, which clears these layers too; the other way round, all six
    // pairs would end up off.
    for (int flying : {EggLayers::EggShoot, EggLayers::Item})
        for (int target : {EggLayers::Egg, Wall, EggLayers::ItemEggFly})
            physics.SetLayerCollision(flying, target, true);
}

}  // namespace PlayfieldLayers
