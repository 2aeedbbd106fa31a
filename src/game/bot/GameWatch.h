#pragma once
// Follows what a game does beyond its egg table, from one look per frame: the bombs the combo
// hands out, the Pteranodon's flights (shot down, or bringing a colour), the character pieces
// won, and where the Pteranodon's egg is going.
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

class Board;
class ItemController;

class GameWatch {
  public:
    // The carried egg as last seen, for a shot that has to meet it.
    struct FlyingEgg {
        engine::Vec2 position;
        engine::Vec2 velocity;  // world units per second
    };

    // `dt` is the game time of the frame looked at.
    void Look(const Board& board, const ItemController* items, float dt);
    // A new board: its counters start from where they are.
    void Forget();
    // The Pteranodon's egg while it flies and has been seen twice; none otherwise.
    std::optional<FlyingEgg> EggInFlight() const { return egg; }
    // Flights seen so far, the one under way included.
    int64_t Flights() const { return flights; }

    int64_t bombs = 0;
    int64_t shotDown = 0;
    int64_t coloursAdded = 0;
    int64_t piecesWon = 0;

  private:
    void WatchPteranodon(const ItemController* items, bool colourAdded, float dt);

    int64_t flights = 0;
    bool started = false;  // a first look at this board has been taken
    int lastBombs = 0;
    int lastColours = -1;
    bool lastCharacterEgg = false;
    bool lastCarrying = false;
    std::optional<engine::Vec2> lastEggPosition;
    std::optional<FlyingEgg> egg;
};
