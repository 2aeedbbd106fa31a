#pragma once
// Where an automatic player aims: at an egg of the loaded colour that the shot can reach in a
// straight line or off one side wall, preferring bigger groups and lower eggs; or ahead of a
// moving target, so that the shot meets it.
#include <optional>
#include <random>

#include "engine/core/Math.h"

namespace engine {
class Physics2D;
}
class Board;

struct AimPlan {
    engine::Vec2 direction;  // unit length, upwards
    bool matched = false;    // aimed at an egg of the loaded colour
    bool bounce = false;     // off a side wall
};

class BotAim {
  public:
    // `origin` is the slingshot in the world; `colourId` the loaded egg's colour.
    static AimPlan Choose(const Board& board, const engine::Physics2D& physics, engine::Vec2 origin,
                          int colourId, std::mt19937& rng);
    // The aim that meets a target now at `target`, moving at `velocity`, with a shot of `speed`
    // fired `delay` seconds from now; none when the meeting point is out of the firing window
    // or something stands in the way.
    static std::optional<AimPlan> Intercept(const Board& board, const engine::Physics2D& physics,
                                            engine::Vec2 origin, float speed, engine::Vec2 target,
                                            engine::Vec2 velocity, float delay);
};
