#include "game/bot/TableWatch.h"

#include <unordered_set>

#include "engine/physics/Rigidbody2D.h"
#include "game/board/Board.h"
#include "game/board/EggLayers.h"

namespace {

// A falling egg is under gravity; a breaking one drops at a fixed speed on the default layer.
bool Fell(const Egg& egg) {
    return egg.mRigid && egg.mRigid->GravityScale() > 0;
}
bool Broke(const Egg& egg) {
    return egg.Object().Layer() == EggLayers::Default && !Fell(egg);
}

}  // namespace

void TableWatch::Look(const Board& board) {
    std::unordered_set<const Egg*> present;
    present.reserve(board.dictionNode.size());
    for (const auto& [cell, egg] : board.dictionNode) present.insert(egg);
    for (const engine::Weak<Egg>& handle : last) {
        const Egg* egg = handle.Get();
        if (!egg || present.contains(egg) || !egg->isFallDown) continue;
        if (Fell(*egg))
            ++fallen;
        else if (Broke(*egg))
            ++broken;
    }
    last.clear();
    for (const auto& [cell, egg] : board.dictionNode) last.emplace_back(egg);
}
