#pragma once
// What the board and the eggs read from the shooter and its loader. Without a shooter in the
// scene nothing has been shot, nothing is loaded, and the board's own rules choose cells.
#include "engine/core/Math.h"
#include "game/board/Node.h"

class Egg;

namespace ShooterLink {

// The player has launched an egg in this play.
bool FirstShoot();
// Launch impulse per unit of direction.
float Speed();
// The egg in the slingshot, or the next one when the slingshot is empty.
Egg* CurrentOrNextEgg();
// The egg prepared after the next one.
Egg* ReadyNextEgg();

// The cell a landing shot takes and its local position in the board; the cell is
// Node::NoCell() when none can take the egg. Chosen by the shooter's cell operations.
struct ChosenCell {
    Node cell = Node::NoCell();
    engine::Vec2 position;
};
ChosenCell CellAgainstEgg(Egg& touched, engine::Vec2 hit);
ChosenCell CellAgainstWallTop(engine::Vec2 hit);

}  // namespace ShooterLink
