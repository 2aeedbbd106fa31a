/*
 * Binds the numbers 9, 11, 12 and 13 to their layer names; Default, 0, is not named here.
 */
#include "game/board/EggLayers.h"

#include "engine/physics/Physics2D.h"

namespace EggLayers {

void Register() {
    engine::Physics2D::SetLayerName(Egg, "Egg");
    engine::Physics2D::SetLayerName(EggShoot, "EggShoot");
    engine::Physics2D::SetLayerName(ItemEggFly, "ItemEggFly");
    engine::Physics2D::SetLayerName(Item, "Item");
}

}  // namespace EggLayers
