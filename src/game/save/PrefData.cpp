/*
 * Carries out what a write to certain PrefData records sets off: a sound for unlocking or
 * equipping, and one more on an achievement's counter for a character of the normal set. The
 * record table in the header names these functions as callbacks.
 */
#include "game/save/PrefData.h"

#include "engine/core/Log.h"
#include "engine/engine/Engine.h"
#include "game/collection/AchievementData.h"
#include "game/sound/AudioClipDefine.h"
#include "game/sound/SoundManager.h"

namespace {

// The achievement that counts unlocked characters.
constexpr int32_t kUnlockAchievementId = 4;

// Records are written by screens that may run without a sound manager (tools, tests).
void PlaySound(const char* name) {
    if (!engine::Engine::HasCurrent()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioClip(name);
}

void CountCharacterUnlock() {
    const AchievementInfor* achievement =
        AchievementData::Instance().GetAchievement(kUnlockAchievementId);
    if (!achievement) {
        engine::LogWarning("[PrefData] No achievement with Id {}, the unlock is not counted",
                           kUnlockAchievementId);
        return;
    }
    PrefData::SetInt(achievement->PrefKey, PrefData::GetInt(achievement->PrefKey) + 1);
}

}  // namespace

void PrefData::Unlocked(int32_t v) {
    if (v != 0) PlaySound(AudioClipDefine::BUY);
}

void PrefData::CharacterUnlocked(int32_t v) {
    if (v == 0) return;
    PlaySound(AudioClipDefine::BUY);
    // Nothing here asks whether the character was unlocked before, so each call with a non-zero
    // value adds one.
    CountCharacterUnlock();
}

void PrefData::Equipped(int32_t) {
    // Unlike the unlocks, no value is silent: equipping id 0 sounds too.
    PlaySound(AudioClipDefine::SETCURBGRANDCHAR);
}
