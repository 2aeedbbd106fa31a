#pragma once
// Counts the eggs that leave the board's egg table, by what the game did with them: broken in a
// group (or by a bomb), or fallen off because nothing held them any more; and the items that
// broken item eggs started.
#include <vector>

#include "engine/scene/Weak.h"
#include "game/board/Egg.h"
#include "game/bot/BotStats.h"

class Board;

class TableWatch {
  public:
    // Compares the table with the last look; eggs gone since then are counted.
    void Look(const Board& board);
    // A landed shot: one that broke at once never showed in the table, so its item counts here.
    void ShotLanded(const Egg& shot);
    // A new board: nothing of the old one is counted.
    void Forget() { last.clear(); }

    int broken = 0;
    int fallen = 0;
    BotStats::StyleCounts items{};

  private:
    void CountItem(const Egg& egg);

    std::vector<engine::Weak<Egg>> last;
    std::vector<const Egg*> present;  // sorted; kept, so a look allocates nothing
};
