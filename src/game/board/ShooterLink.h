#pragma once
// What the board and its eggs ask of the shooter and its loader. The shooter registers itself
// while it is active; with none registered nothing has been shot, nothing is loaded, the launch
// speed is 0 and the board's own rules choose the cells.
#include "engine/core/Math.h"
#include "game/board/Node.h"

class Egg;

class ShooterLink {
  public:
    // The cell a landing shot takes and its local position in the board; the cell is
    // Node::NoCell() when none can take the egg.
    struct ChosenCell {
        Node cell = Node::NoCell();
        engine::Vec2 position;
    };

    virtual ~ShooterLink() = default;

    // The player has launched an egg in this play.
    virtual bool HasShot() const = 0;
    // Launch impulse per unit of direction.
    virtual float LaunchSpeed() const = 0;
    // The egg in the slingshot, or the next one when the slingshot is empty.
    virtual Egg* LoadedOrNextEgg() const = 0;
    // The egg prepared after the next one.
    virtual Egg* PreparedEgg() const = 0;
    virtual ChosenCell ChooseCellAgainstEgg(Egg& touched, engine::Vec2 hit) = 0;
    virtual ChosenCell ChooseCellAgainstWallTop(engine::Vec2 hit) = 0;

    static ShooterLink* Current() { return current; }
    static void Register(ShooterLink* link) { current = link; }
    static void Unregister(ShooterLink* link) {
        if (current == link) current = nullptr;
    }

    // Convenience reads for callers that must work without a shooter.
    static bool FirstShoot() { return current && current->HasShot(); }
    static float Speed() { return current ? current->LaunchSpeed() : 0.0f; }
    static Egg* CurrentOrNextEgg() { return current ? current->LoadedOrNextEgg() : nullptr; }
    static Egg* ReadyNextEgg() { return current ? current->PreparedEgg() : nullptr; }
    static ChosenCell CellAgainstEgg(Egg& touched, engine::Vec2 hit);
    static ChosenCell CellAgainstWallTop(engine::Vec2 hit);

  private:
    static inline ShooterLink* current = nullptr;
};
