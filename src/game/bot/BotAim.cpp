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
// What an item is worth against the size of a group, in its points; with the grid down at the
// game-over line the item is the push that lifts it, worth more than any group.
constexpr float kVibratingBonus = 10;
constexpr float kPushBonus = 20;
// Rounds of the meeting-time estimate; each closes most of the remaining error.
constexpr int kInterceptRounds = 4;

struct Group {
    int size = 0;
    bool vibrating = false;  // breaking it gives the next egg an item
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

// The same-coloured groups, by cell, for the eggs of `colourId`.
std::unordered_map<Node, Group> Groups(const Board& board, int colourId) {
    std::unordered_map<Node, Group> groups;
    for (const auto& [cell, egg] : board.dictionNode) {
        if (!Joins(egg, colourId) || groups.contains(cell)) continue;
        std::vector<Node> members{cell};
        groups[cell] = {};
        for (size_t i = 0; i < members.size(); ++i)
            for (Node n : board.GetListEggAroundShooter(members[i]))
                if (!groups.contains(n) && Joins(board.EggAt(n), colourId)) {
                    groups[n] = {};
                    members.push_back(n);
                }
        Group group{static_cast<int>(members.size()), false};
        for (Node member : members) group.vibrating |= board.EggAt(member)->IsVibrate();
        for (Node member : members) groups[member] = group;
    }
    return groups;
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

    std::optional<AimPlan> Direct(engine::Vec2 target) const {
        const engine::Vec2 d = (target - origin).Normalized();
        if (!Fires(d) ||
            !Joins(EggOf(physics.CircleCast(origin, radius, d, kCastReach, eggsAndWalls)),
                   colourId))
            return std::nullopt;
        return AimPlan{d, true, false};
    }

    // Off the wall on `side` (-1 left, +1 right), where the shot's centre turns at `bounceX`:
    // aim at the target's mirror image.
    std::optional<AimPlan> Bounce(engine::Vec2 target, float side, float bounceX) const {
        const float mirrorX = 2 * side * bounceX - target.x;
        const engine::Vec2 d = (engine::Vec2{mirrorX, target.y} - origin).Normalized();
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
    const std::unordered_map<Node, Group> groups = Groups(board, colourId);
    const float itemBonus = board.CheckRowMinInBottom() ? kPushBonus : kVibratingBonus;
    std::uniform_real_distribution<float> jitter(0, 0.5f);
    std::optional<AimPlan> best;
    float bestValue = -1e9f;
    for (const auto& [cell, group] : groups) {
        const engine::Vec2 target = board.EggAt(cell)->Object().Position();
        if (target.y > CameraController::size) continue;  // above the view
        std::optional<AimPlan> plan = planner.Direct(target);
        if (!plan) plan = planner.Bounce(target, -1, bounceX);
        if (!plan) plan = planner.Bounce(target, 1, bounceX);
        if (!plan) continue;
        // Bigger groups break (two more make three), shaking ones pay an item; lower eggs are
        // the danger.
        const bool breaks = group.size >= 2;
        const float value = 4.0f * std::min(group.size, 3) +
                            (breaks && group.vibrating ? itemBonus : 0) - 0.15f * target.y -
                            (plan->bounce ? 0.5f : 0) + jitter(rng);
        if (value > bestValue) bestValue = value, best = plan;
    }
    return best ? *best : Anywhere(rng);
}

std::optional<AimPlan> BotAim::Intercept(const Board& board, const engine::Physics2D& physics,
                                         engine::Vec2 origin, float speed, engine::Vec2 target,
                                         engine::Vec2 velocity, float delay) {
    if (speed <= 0) return std::nullopt;
    const engine::Vec2 start = target + velocity * delay;
    float t = engine::Vec2::Distance(start, origin) / speed;
    for (int round = 0; round < kInterceptRounds; ++round)
        t = engine::Vec2::Distance(start + velocity * t, origin) / speed;
    const engine::Vec2 meet = start + velocity * t;
    const engine::Vec2 d = (meet - origin).Normalized();
    if (!Fires(d) || meet.y > CameraController::size) return std::nullopt;
    const float reach = engine::Vec2::Distance(meet, origin) - board.sizeBubble;
    const uint32_t eggsAndWalls = engine::Physics2D::GetMask({"Egg", "Wall"});
    if (reach > 0 &&
        physics.CircleCast(origin, board.sizeBubble * kCastShrink, d, reach, eggsAndWalls))
        return std::nullopt;
    return AimPlan{d, false, false};
}
