#pragma once
// The pause during play: game time stops; resume (perhaps after an interstitial), replay (asked
// first) or home, and the sound and in-game music switches.
#include <cstdint>

#include "engine/sequence/Sequence.h"
#include "game/flow/GameState.h"
#include "game/ui/SoundSwitchPanel.h"

class PausePopup : public SoundSwitchPanel {
  public:
    using Panel::Hide;
    // Resume.
    void Hide();
    void Replay();
    void GoHome();
    void cbHideAds(int32_t state, int32_t type);

  protected:
    void OnActivate() override;
    bool MusicEnabled() const override;
    void SetMusicEnabled(bool value) override;

  private:
    void CloseNow();

    // What the game was doing when the pause came; closing gives it back.
    GameState stateFound = GameState::Playing;
    // An interstitial was asked for and has not reported its end; a second tap resumes anyway.
    bool waitingForAd = false;
};
