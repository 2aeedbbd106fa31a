#pragma once
namespace engine {
class World;
}

// The playfield: camera, state machine, background box and walls.
void BuildGamePlayScene(engine::World& world);
