#pragma once
// A scene object's audio player: what the sound manager's music, effect and extra players are.
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/scene/Component.h"

class SoundPlayer : public engine::Component {
  public:
    // The player is known to the audio system (and its play history) by `name`.
    explicit SoundPlayer(std::string name);

    engine::AudioPlayer& Player() { return player_; }
    const engine::AudioPlayer& Player() const { return player_; }
    const std::string& Name() const { return player_.Name(); }

  protected:
    // A switched-off object makes no sound.
    void OnDeactivate() override { player_.Stop(); }

  private:
    engine::AudioPlayer player_;
};
