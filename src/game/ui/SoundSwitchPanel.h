#pragma once
// A popup with the sound-effects switch and a music switch, each a pair of buttons of which the
// one matching the setting shows. Which music setting is the popup's choice.
#include "engine/scene/Weak.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/ui/Panel.h"

class SoundSwitchPanel : public Panel {
  public:
    engine::Weak<engine::UiButton> buttonMusicEffectOn;
    engine::Weak<engine::UiButton> buttonMusicEffectOff;
    engine::Weak<engine::UiButton> buttonMusicBgrOn;
    engine::Weak<engine::UiButton> buttonMusicBgrOff;
    engine::Weak<engine::UiText> txtTitle;

    void TurnOnMusicEffect();
    void TurnOffMusicEffect();
    void TurnOnMusicBgr();
    void TurnOffMusicBgr();
    virtual void SoundUIUpdate();

  protected:
    virtual bool MusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool value) = 0;
};

// Shows `on` while `enabled`, `off` otherwise.
void ShowSwitch(const engine::Weak<engine::UiButton>& on, const engine::Weak<engine::UiButton>& off,
                bool enabled);
