#pragma once
// The physics layers of the playfield beside the four egg layers, and which of them touch.
namespace engine {
class Physics2D;
}

namespace PlayfieldLayers {
constexpr int Wall = 8;       // side walls and the top wall; the aim line's casts see it
constexpr int PlayArea = 10;  // the background box the finger is looked up on; touches nothing

// Names the layers and sets the collision matrix: flying eggs (plain or item) touch grid eggs,
// the walls and the Pteranodon's egg; nothing else of the playfield touches anything.
void Configure(engine::Physics2D& physics);
}  // namespace PlayfieldLayers
