/*
 * Stops game time on activation, shows the stored settings as switch pairs and writes each change
 * before redrawing. The two music overrides point the switches of SoundSwitchPanel at the home
 * music setting.
 */
#include "game/ui/SettingPopup.h"

#include "engine/time/Time.h"
#include "game/collection/TextInGame.h"
#include "game/save/PrefData.h"
#include "game/services/GameHelper.h"
#include "game/sound/SoundManager.h"
#include "game/ui/DeferredHide.h"

void SettingPopup::OnActivate() {
    engine::Time::SetTimeScale(0);
    if (txtTitle)
        txtTitle->text =
            TextInGame::ByLanguage(TextInGame::txtTitleSetting_VI, TextInGame::txtTitleSetting_EN);
    SoundUIUpdate();
}

bool SettingPopup::MusicEnabled() const {
    return SoundManager::BackgroundMusicHomeEnable();
}

void SettingPopup::SetMusicEnabled(bool value) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetBackgroundMusicHomeEnable(value);
}

// Rereads the stored colour-blind value instead of being given one, so a setter must store first
// and call this after.
void SettingPopup::SoundUIUpdate() {
    SoundSwitchPanel::SoundUIUpdate();
    ShowSwitch(buttonColorBlindOn, buttonColorBlindOff, PrefData::ColorBlindAid());
}

// Hides a frame later and leaves the time scale to the sequence; the overload with data sets it to
// 1 itself and hides at once.
void SettingPopup::Hide() {
    StartSequence(DeferredHide<SettingPopup>(engine::NextFrame(), TimeScaleOnClose::Restore));
}

void SettingPopup::Hide(const std::any& data) {
    engine::Time::SetTimeScale(1);
    Panel::Hide(data);
}

void SettingPopup::OpenLeaderBoard() {
    GameHelper::ShowLeardBoard(-1);
}

void SettingPopup::OpenShare() {
    GameHelper::ShareApp();
}

void SettingPopup::TurnOnColorBlind() {
    PrefData::SetColorBlindAid(1);
    SoundUIUpdate();
}

void SettingPopup::TurnOffColorBlind() {
    PrefData::SetColorBlindAid(0);
    SoundUIUpdate();
}
