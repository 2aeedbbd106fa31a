#include "game/bot/GameWatch.h"

#include "game/board/Board.h"
#include "game/board/Egg.h"
#include "game/items/ItemController.h"

void GameWatch::Forget() {
    started = false;
    lastCarrying = false;
    lastEggPosition.reset();
    egg.reset();
}

void GameWatch::Look(const Board& board, const ItemController* items, float dt) {
    // Before its start the board has no colours yet; the game begins from its first look after.
    if (!started || lastColours < 0) {
        started = true;
        lastBombs = board.mCountUseItemBoom;
        lastColours = board.mNumber_Color_Random;
        lastCharacterEgg = board.hasEggChar;
        return;
    }
    if (board.mCountUseItemBoom > lastBombs) bombs += board.mCountUseItemBoom - lastBombs;
    const bool colourAdded = board.mNumber_Color_Random > lastColours;
    if (colourAdded) coloursAdded += board.mNumber_Color_Random - lastColours;
    // The character egg goes off the board only by winning its piece.
    if (lastCharacterEgg && !board.hasEggChar) ++piecesWon;
    lastBombs = board.mCountUseItemBoom;
    lastColours = board.mNumber_Color_Random;
    lastCharacterEgg = board.hasEggChar;
    WatchPteranodon(items, colourAdded, dt);
}

void GameWatch::WatchPteranodon(const ItemController* items, bool colourAdded, float dt) {
    const bool carrying = items && items->IsItemColorHasExist();
    // The egg is let go either way: at the top (a colour) or hit by a shot.
    if (lastCarrying && !carrying && !colourAdded) ++shotDown;
    if (!lastCarrying && carrying) ++flights;
    lastCarrying = carrying;
    const Egg* flying = carrying ? items->mEggFly.Get() : nullptr;
    if (!flying) {
        lastEggPosition.reset();
        egg.reset();
        return;
    }
    const engine::Vec2 position = flying->Object().Position();
    if (lastEggPosition && dt > 0)
        egg = FlyingEgg{position, (position - *lastEggPosition) * (1 / dt)};
    lastEggPosition = position;
}
