/*
 * Each look sorts the eggs now in the board's table, then walks the weak handles kept from the
 * previous look and sorts out those that left it. The handles are then replaced by the current
 * table, so a departure is judged at one look only.
 */
#include "game/bot/TableWatch.h"

#include <algorithm>

#include "engine/physics/Rigidbody2D.h"
#include "game/board/Board.h"
#include "game/board/EggLayers.h"

namespace {

// A falling egg is under gravity; a breaking one drops at a fixed speed on the default layer.
bool Fell(const Egg& egg) {
    return egg.mRigid && egg.mRigid->GravityScale() > 0;
}
bool Broke(const Egg& egg) {
    return egg.isFallDown && egg.Object().Layer() == EggLayers::Default && !Fell(egg);
}
bool IsItem(EggStyle style) {
    return style != EggStyle::None && style != EggStyle::Charater;
}

}  // namespace

void TableWatch::CountItem(const Egg& egg) {
    if (IsItem(egg.mEggStyle)) ++items[static_cast<size_t>(egg.mEggStyle)];
}

void TableWatch::ShotLanded(const Egg& shot) {
    if (Broke(shot) && shot.landedCell != Node::NoCell()) CountItem(shot);
}

void TableWatch::Look(const Board& board) {
    present.clear();
    for (const auto& [cell, egg] : board.dictionNode) present.push_back(egg);
    std::sort(present.begin(), present.end());
    for (const engine::Weak<Egg>& handle : last) {
        const Egg* egg = handle.Get();
        // Skips an egg that no longer exists, is still in the table, or left it without isFallDown
        // set. The binary search relies on the sort above.
        if (!egg || std::binary_search(present.begin(), present.end(), egg) || !egg->isFallDown)
            continue;
        if (Fell(*egg)) {
            ++fallen;
        } else if (Broke(*egg)) {
            ++broken;
            CountItem(*egg);
        }
    }
    last.clear();
    for (const auto& [cell, egg] : board.dictionNode) last.emplace_back(egg);
}
