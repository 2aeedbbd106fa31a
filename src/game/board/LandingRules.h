#pragma once
// The cell a flying egg takes when it lands: against a grid egg, or (TimeTrail) against the top
// wall. Pure rules over the board's cells; positions are local to the board.
#include <functional>

#include "engine/core/Math.h"
#include "game/board/Node.h"

namespace LandingRules {

// True when the cell holds an egg.
using Occupied = std::function<bool(Node)>;

struct TouchedEgg {
    Node cell;
    bool isRow_Alternate = false;
    engine::Vec2 position;  // local to the board
};

struct Landing {
    bool found = false;          // false: no cell can take the egg
    Node cell = Node::NoCell();  // in the numbering after any renumbering
    engine::Vec2 position;       // local to the board
    // The cell lies below row 0: every row must be renumbered upwards (UpdateRowAllEgg) before
    // the egg takes `cell`.
    bool renumberRows = false;
    bool isRow_Alternate = false;  // whether the cell's row is shifted
};

// Columns a row may hold: 0..11, or 0..10 in a shifted row.
constexpr int kMaxColumn = 11;
bool ColumnInRange(int x, bool shifted);

// Against the grid egg `egg` at the board-local contact point `contact`; s is the egg radius
// and h the row spacing. A rule that lands on an occupied or out-of-range cell is replaced by
// the free in-range neighbour of `egg` nearest to the contact. A contact at the egg's centre
// counts as one from below. Nothing is found for a contact that is not finite or a grid whose
// s or h is not positive.
Landing AgainstEgg(const TouchedEgg& egg, engine::Vec2 contact, float s, float h,
                   const Occupied& occupied);

// Against the top wall, next to `topRight` (the last egg of the top row). An occupied or
// out-of-range cell is replaced by the free in-range cell of that row nearest to the contact
// (the left one of two as near). Nothing is found when the row is full, for a contact that is
// not finite, or when s is not positive.
Landing AgainstWallTop(const TouchedEgg& topRight, engine::Vec2 contact, float s,
                       const Occupied& occupied);

}  // namespace LandingRules
