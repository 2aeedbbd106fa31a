#pragma once
// Places the sound manager in a scene with its two players and every clip.
namespace engine {
class World;
}
class SoundManager;

// A manager built while another is alive is turned away by the singleton and removed.
SoundManager& AddSoundManager(engine::World& world);
