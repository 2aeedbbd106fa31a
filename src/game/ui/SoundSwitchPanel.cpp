/*
 * Writes a sound setting and then redraws both switches from the settings as they now read, not
 * from the button pressed. The effects setting goes through SoundManager; the music setting goes
 * through the subclass's MusicEnabled and SetMusicEnabled.
 */
#include "game/ui/SoundSwitchPanel.h"

#include "engine/scene/SceneObject.h"
#include "game/sound/SoundManager.h"

void ShowSwitch(const engine::Weak<engine::UiButton>& on, const engine::Weak<engine::UiButton>& off,
                bool enabled) {
    if (on) on->Object().SetActive(enabled);
    if (off) off->Object().SetActive(!enabled);
}

void SoundSwitchPanel::SoundUIUpdate() {
    ShowSwitch(buttonMusicEffectOn, buttonMusicEffectOff, SoundManager::SoundEffectEnable());
    ShowSwitch(buttonMusicBgrOn, buttonMusicBgrOff, MusicEnabled());
}

void SoundSwitchPanel::TurnOnMusicEffect() {
    // Without a SoundManager nothing is stored, and the refresh shows the unchanged setting.
    if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundEffectEnable(true);
    SoundUIUpdate();
}

void SoundSwitchPanel::TurnOffMusicEffect() {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundEffectEnable(false);
    SoundUIUpdate();
}

void SoundSwitchPanel::TurnOnMusicBgr() {
    SetMusicEnabled(true);
    SoundUIUpdate();
}

void SoundSwitchPanel::TurnOffMusicBgr() {
    SetMusicEnabled(false);
    SoundUIUpdate();
}
