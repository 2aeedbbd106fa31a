#pragma once
// The settings of the home screen: sound effects, home music and the colour-blind aid, which
// are stored at once; the leaderboards and sharing. Game time stands still while it is up.
#include "engine/scene/Weak.h"
#include "engine/ui/UiButton.h"
#include "game/ui/SoundSwitchPanel.h"

class SettingPopup : public SoundSwitchPanel {
  public:
    engine::Weak<engine::UiButton> buttonColorBlindOn;
    engine::Weak<engine::UiButton> buttonColorBlindOff;

    using Panel::Hide;
    void Hide();
    // Closed any other way (the back key), game time runs again too.
    void Hide(const std::any& data) override;
    void OpenLeaderBoard();
    void OpenShare();
    void TurnOnColorBlind();
    void TurnOffColorBlind();
    void SoundUIUpdate() override;

  protected:
    void OnActivate() override;
    bool MusicEnabled() const override;
    void SetMusicEnabled(bool value) override;
};
