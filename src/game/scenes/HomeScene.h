#pragma once
namespace engine {
class World;
}

// The home screen: title, the two play modes, shop, achievements or leaderboard, settings and
// tutorial; its panel stack; and the data manager that runs the start-up data step.
void BuildHomeScene(engine::World& world);
