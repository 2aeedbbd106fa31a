#include "game/bot/BotAim.h"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "game/board/Board.h"
#include "game/board/Egg.h"
#include "game/flow/CameraController.h"

namespace {

// Shallower aims cannot fire; keep clear of the limit.
constexpr float kMinAimSine = 0.12f;
constexpr float kCastReach = 60;
// The cast is a little thinner than an egg so that grazing a neighbour does not rule a shot out.
constexpr float kCastShrink = 0.9f;

struct Target {
    engine::Vec2 position;
    int group = 0;
};

bool Fires(engine::Vec2 direction) {
    return direction.y > kMinAimSine;
}

const Egg* EggOf(const engine::PhysicsHit& hit) {
    return hit ? hit.object->GetComponent<Egg>() : nullptr;
}

bool Joins(const Egg* egg, int colourId) {
    return egg && egg->id == colourId && egg->mEggStyle != EggStyle::Charater;
}

// Sizes of the same-coloured groups, by cell, for the eggs of `colourId`.
std::unordered_map<Node, int> GroupSizes(const Board& board, int colourId) {
    std::unordered_map<Node, int> sizes;
    for (const auto& [cell, egg] : board.dictionNode) {
        if (!Joins(egg, colourId) || sizes.contains(cell)) continue;
        std::vector<Node> group{cell};
        sizes[cell] = 0;
        for (size_t i = 0; i < group.size(); ++i)
            for (Node n : board.GetListEggAroundShooter(group[i]))
                if (!sizes.contains(n) && Joins(board.EggAt(n), colourId)) {
                    sizes[n] = 0;
                    group.push_back(n);
                }
        for (Node member : group) sizes[member] = static_cast<int>(group.size());
    }
    return sizes;
}

class Planner {
  public:
    Planner(const engine::Physics2D& physics, engine::Vec2 origin, float radius, int colourId)
        : physics(physics),
          origin(origin),
          radius(radius * kCastShrink),
          colourId(colourId),
          eggs(engine::Physics2D::GetMask({"Egg"})),
          eggsAndWalls(engine::Physics2D::GetMask({"Egg", "Wall"})) {}

    std::optional<AimPlan> Direct(const Target& target) const {
        const engine::Vec2 d = (target.position - origin).Normalized();
        if (!Fires(d) ||
            !Joins(EggOf(physics.CircleCast(origin, radius, d, kCastReach, eggsAndWalls)),
                   colourId))
            return std::nullopt;
        return AimPlan{d, true, false};
    }

    // Off the wall on `side` (-1 left, +1 right), where the shot's centre turns at `bounceX`:
    // aim at the target's mirror image.
    std::optional<AimPlan> Bounce(const Target& target, float side, float bounceX) const {
        const float mirrorX = 2 * side * bounceX - target.position.x;
        const engine::Vec2 d = (engine::Vec2{mirrorX, target.position.y} - origin).Normalized();
        if (!Fires(d) || d.x * side <= 0) return std::nullopt;
        const float toWall = (side * bounceX - origin.x) / d.x;
        if (physics.CircleCast(origin, radius, d, toWall, eggs)) return std::nullopt;
        const engine::Vec2 bounce = origin + d * toWall;
        const engine::Vec2 back{-d.x, d.y};
        if (!Joins(EggOf(physics.CircleCast(bounce, radius, back, kCastReach, eggsAndWalls)),
                   colourId))
            return std::nullopt;
        return AimPlan{d, true, true};
    }

  private:
    const engine::Physics2D& physics;
    engine::Vec2 origin;
    float radius;
    int colourId;
    uint32_t eggs;
    uint32_t eggsAndWalls;
};

AimPlan Anywhere(std::mt19937& rng) {
    const float degrees = std::uniform_real_distribution<float>(40, 140)(rng);
    return {engine::Vec2::Rotate({1, 0}, degrees), false, false};
}

}  // namespace

AimPlan BotAim::Choose(const Board& board, const engine::Physics2D& physics, engine::Vec2 origin,
                       int colourId, std::mt19937& rng) {
    const float s = board.sizeBubble;
    const float bounceX = CameraController::width - s;
    const Planner planner(physics, origin, s, colourId);
    const std::unordered_map<Node, int> groups = GroupSizes(board, colourId);
    std::uniform_real_distribution<float> jitter(0, 0.5f);
    std::optional<AimPlan> best;
    float bestValue = -1e9f;
    for (const auto& [cell, group] : groups) {
        const Egg* egg = board.EggAt(cell);
        const Target target{egg->Object().Position(), group};
        if (target.position.y > CameraController::size) continue;  // above the view
        std::optional<AimPlan> plan = planner.Direct(target);
        if (!plan) plan = planner.Bounce(target, -1, bounceX);
        if (!plan) plan = planner.Bounce(target, 1, bounceX);
        if (!plan) continue;
        // Bigger groups break (two more make three); lower eggs are the danger.
        const float value = 4.0f * std::min(group, 3) - 0.15f * target.position.y -
                            (plan->bounce ? 0.5f : 0) + jitter(rng);
        if (value > bestValue) bestValue = value, best = plan;
    }
    return best ? *best : Anywhere(rng);
}
