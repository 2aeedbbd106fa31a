/*
 * Plays sound effects and background music by name, and keeps their switches and volumes in the
 * saved preferences. PlayAudioClip looks a name up in a table that gives the clip and the way to
 * play it: on the shared effect player, behind a busy flag, or as music. Effects that must overlap
 * get pooled extra players, which OnFrame returns once they fall silent. Music starts pass through
 * StartMusic, and pauses and stops through EndMusic. Fades run as sequences over several frames
 * and hold their player weakly.
 */
#include "game/sound/SoundManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/flow/ObjectPoolExtensions.h"
#include "game/save/SecurePlayerPrefs.h"
#include "game/sound/AudioClipDefine.h"

namespace {

// These are the keys of saved settings; renaming one would make the player's stored choice fall
// back to its default.
constexpr const char* kSoundEffectEnable = "SoundEffectEnable";
constexpr const char* kBackgroundMusicHomeEnable = "BackgroundMusicHomeEnable";
constexpr const char* kBackgroundMusicInGameEnable = "BackgroundMusicInGameEnable";
constexpr const char* kBackgroundMusicEnable = "BackgroundMusicEnable";
constexpr const char* kBackgroundMusicVolume = "BackgroundMusicVolume";
constexpr const char* kSoundEffectVolume = "SoundEffectVolume";

// Effect rows follow their PlaySoundType, Guarded rows drop repeats while their flag is set, and
// the two music kinds differ in which saved switch they obey.
enum class How { Effect, Guarded, HomeMusic, InGameMusic };

// One line of PlayAudioClip's name table.
struct Route {
    const char* name;
    // A pointer to a member lets the constant table name a clip field; the clip itself is read
    // from the manager at each call.
    SoundManager::Clip SoundManager::*clip;
    How how;
    PlaySoundType type = PlaySoundType::None;
    // A Guarded row must name a flag, because PlayAudioClip dereferences this pointer for that
    // kind. Other rows leave it null.
    bool SoundManager::*busy = nullptr;
};

using SM = SoundManager;
using AC = AudioClipDefine;
constexpr PlaySoundType kDuplicate = PlaySoundType::Duplicate;
constexpr PlaySoundType kOverride = PlaySoundType::Override;

constexpr Route kRoutes[] = {
    {AC::FAIL, &SM::fail, How::Effect, kDuplicate},
    {AC::START, &SM::start, How::Effect, kDuplicate},
    {AC::BOMBSOUND, &SM::bombSound, How::Effect, kDuplicate},
    {AC::ALLEGGSFALLDOWN, &SM::AllEggsFallDown, How::Effect, kDuplicate},
    {AC::SOUND_KLB, &SM::soundKLB, How::Effect, kDuplicate},
    {AC::SOUND_ADD_SCORE, &SM::soundAddScore, How::Effect, kDuplicate},
    {AC::BUY, &SM::buy, How::Effect, kOverride},
    {AC::SETCURBGRANDCHAR, &SM::setCurBgrAndChar, How::Effect, kOverride},
    {AC::REVIVAL, &SM::revival, How::Effect, kOverride},
    {AC::SHOW_POPUP, &SM::showPopUp, How::Effect, kOverride},
    {AC::MAP_MOVE, &SM::mapMove, How::Effect, kOverride},
    {AC::ADD_EGG, &SM::addEgg, How::Effect, kOverride},
    {AC::COLLECTACHIEVEMENT, &SM::collectAchievement, How::Effect, kOverride},
    {AC::NEWCHARACTERPIECE, &SM::newCharacterPiece, How::Effect, kOverride},
    {AC::SOUND_SHOOT, &SM::soundShoot, How::Effect, kOverride},
    {AC::SOUND_CHAR_COMBO_1, &SM::soundCombo1, How::Effect, kOverride},
    {AC::SOUND_CHAR_COMBO_2, &SM::soundCombo2, How::Effect, kOverride},
    {AC::SOUND_CHAR_COMBO_3, &SM::soundCombo3, How::Effect, kOverride},
    {AC::SOUND_CHAR_COMBO_5, &SM::soundCombo5, How::Effect, kOverride},
    {AC::SOUND_CHAR_COMBO_7, &SM::soundCombo7, How::Effect, kOverride},
    {AC::EGGTOUCH, &SM::eggTouch, How::Guarded, PlaySoundType::None, &SM::isBusyLaser},
    {AC::EGGISBROKEN, &SM::eggIsBroken, How::Guarded, PlaySoundType::None, &SM::isBusyBroken},
    {AC::WARNING, &SM::warning, How::Guarded, PlaySoundType::None, &SM::isBusyWarning},
    {AC::CLOCK, &SM::clock, How::Guarded, PlaySoundType::None, &SM::isBusyClock},
    {AC::BACKGROUNDMUSICINGAME, &SM::backGroundMusicIngame, How::InGameMusic},
    {AC::BACKGROUNDMUSICHOME, &SM::backGroundMusicHome, How::HomeMusic},
};

const Route* FindRoute(const std::string& name) {
    const auto* found =
        std::ranges::find_if(kRoutes, [&](const Route& r) { return name == r.name; });
    return found == std::end(kRoutes) ? nullptr : found;
}

// NaN reads as silence.
float ClampVolume(float value) {
    // NaN fails the comparison and becomes 0, whereas std::min alone would pass it through. A
    // value of 1.7 becomes 1, and -0.2 becomes 0.
    return value > 0 ? std::min(value, 1.0f) : 0.0f;
}

bool FlagOn(const char* key, bool defaultValue, float volume) {
    // Zero volume counts as switched off, although the stored switch keeps its value and applies
    // again once the volume is raised.
    return SecurePlayerPrefs::GetBool(key, defaultValue) && volume > 0;
}

// The extra effect players are copies of a plain effect player, pooled under this template.
engine::Template& EffectCopyTemplate() {
    // The static reference registers the template once, on first use.
    static engine::Template& tpl = engine::Resources::RegisterTemplate(
        SoundManager::kEffectCopyPath,
        [](engine::SceneObject& object) { object.AddComponent<SoundPlayer>(object.Name()); });
    return tpl;
}

}  // namespace

bool SoundManager::SoundEffectEnable() {
    return FlagOn(kSoundEffectEnable, true, SoundEffectVolume());
}

bool SoundManager::BackgroundMusicHomeEnable() {
    return FlagOn(kBackgroundMusicHomeEnable, true, BackgroundVolume());
}

bool SoundManager::BackgroundMusicInGameEnable() {
    // The default is off here, unlike for home music and effects, so in-game music stays silent
    // until it is switched on.
    return FlagOn(kBackgroundMusicInGameEnable, false, BackgroundVolume());
}

bool SoundManager::BackgroundMusicEnable() {
    return FlagOn(kBackgroundMusicEnable, false, BackgroundVolume());
}

float SoundManager::BackgroundVolume() {
    return SecurePlayerPrefs::GetFloat(kBackgroundMusicVolume, 1);
}

float SoundManager::SoundEffectVolume() {
    return SecurePlayerPrefs::GetFloat(kSoundEffectVolume, 1);
}

void SoundManager::SetSoundEffectEnable(bool value) {
    // A playing effect is left to finish.
    SecurePlayerPrefs::SetBool(kSoundEffectEnable, value);
}

void SoundManager::SetBackgroundMusicHomeEnable(bool value) {
    SetMusicFlag(kBackgroundMusicHomeEnable, true, value, &SoundManager::PlayBackgroundHomeMusic);
}

void SoundManager::SetBackgroundMusicInGameEnable(bool value) {
    SetMusicFlag(kBackgroundMusicInGameEnable, false, value,
                 &SoundManager::PlayBackgroundInGameMusic);
}

void SoundManager::SetBackgroundMusicEnable(bool value) {
    SetMusicFlag(kBackgroundMusicEnable, false, value, &SoundManager::PlayBackgroundMusic);
}

void SoundManager::SetBackgroundVolume(float value) {
    value = ClampVolume(value);
    SecurePlayerPrefs::SetFloat(kBackgroundMusicVolume, value);
    if (SoundPlayer* music = backgroundMusic.Get()) music->Player().SetVolume(value);
}

void SoundManager::SetSoundEffectVolume(float value) {
    value = ClampVolume(value);
    SecurePlayerPrefs::SetFloat(kSoundEffectVolume, value);
    if (SoundPlayer* effect = soundEffect.Get()) effect->Player().SetVolume(value);
}

// `defaultValue` must match the one in the flag's getter, since it decides what counts as a change
// on the first write. In-game music defaults to false, so a first write of true starts it and a
// first write of false does nothing.
void SoundManager::SetMusicFlag(const char* key, bool defaultValue, bool value,
                                void (SoundManager::*play)(bool, bool, float)) {
    // Writing the same value must not restart the music.
    if (value == SecurePlayerPrefs::GetBool(key, defaultValue)) return;
    // Saved before playing, because the play method reads the switch back and would refuse to
    // start with the old value.
    SecurePlayerPrefs::SetBool(key, value);
    if (value)
        (this->*play)(false, false, 1);
    else
        PauseBackgroundMusic(false, 1);
}

void SoundManager::PlayAudioClip(const std::string& name) {
    const Route* route = FindRoute(name);
    if (!route) return;
    const Clip& clip = this->*(route->clip);
    switch (route->how) {
        case How::Effect:
            PlaySoundEffect(clip, route->type);
            break;
        case How::Guarded:
            PlayGuarded(clip, this->*(route->busy));
            break;
        case How::HomeMusic:
            // The clip is set first because starting the music plays whatever clip the player
            // holds.
            SetMusicClip(clip);
            PlayBackgroundHomeMusic(false, false, 1);
            break;
        case How::InGameMusic:
            SetMusicClip(clip);
            PlayBackgroundInGameMusic(false, false, 1);
            break;
    }
}

// The type matters only while the effect player is busy. Override cuts the running sound, None
// plays over it, and Duplicate tries an extra player.
void SoundManager::PlaySoundEffect(const Clip& clip, PlaySoundType type) {
    SoundPlayer* effect = soundEffect.Get();
    if (!clip || !effect || !SoundEffectEnable()) return;
    engine::AudioPlayer& player = effect->Player();
    if (player.IsPlaying()) {
        // If no extra player can be had, the effect falls through and plays over the current one,
        // so it is still heard.
        if (type == PlaySoundType::Duplicate && PlayOnExtraEffectPlayer(clip)) return;
        if (type == PlaySoundType::Override) player.Stop();
    }
    player.SetVolume(SoundEffectVolume());
    player.PlayOneShot(clip);
}

void SoundManager::PlayClickEffect() {
    PlaySoundEffect(clickEffect, PlaySoundType::Override);
}

// Drops a request while the same sound's flag is set. For a clip of 0.5 seconds, a repeat after
// 0.2 seconds is ignored and one after 0.6 seconds plays. The flag is set only after the other
// checks pass, so a refused request does not block later ones.
void SoundManager::PlayGuarded(const Clip& clip, bool& busy) {
    SoundPlayer* effect = soundEffect.Get();
    if (busy || !clip || !effect || !SoundEffectEnable()) return;
    busy = true;
    effect->Player().SetVolume(SoundEffectVolume());
    effect->Player().PlayOneShot(clip);
    StartSequence(ClearAfterRealtime(busy, clip->Length()));
}

// `flag` is held by reference across the wait, so it must outlive the sequence; the callers pass
// members of this manager.
engine::Sequence SoundManager::ClearAfterRealtime(bool& flag, double seconds) {
    co_await engine::WaitRealtime(seconds);
    flag = false;
}

bool SoundManager::PlayOnExtraEffectPlayer(const Clip& clip) {
    engine::Template& tpl = EffectCopyTemplate();
    CreatePool(&tpl);
    engine::SceneObject* copy = Spawn(&tpl, &Object());
    SoundPlayer* extra = copy ? copy->GetComponent<SoundPlayer>() : nullptr;
    if (!extra) return false;
    extra->Player().SetVolume(SoundEffectVolume());
    extra->Player().PlayOneShot(clip);
    // The list is what lets OnFrame find the player again; without this entry it would never go
    // back to the pool.
    extraEffects_.emplace_back(extra);
    return true;
}

void SoundManager::OnFrame() {
    RecycleFinishedExtraPlayers();
}

void SoundManager::RecycleFinishedExtraPlayers() {
    // Back to the pool once silent, so overlapping effects never pile up players.
    std::vector<engine::Weak<SoundPlayer>> stillPlaying;
    for (const auto& extra : extraEffects_) {
        // A player destroyed in the meantime has nothing to recycle and simply drops off the list.
        if (!extra) continue;
        if (extra->Player().IsPlaying())
            stillPlaying.push_back(extra);
        else
            Recycle(&extra->Object());
    }
    extraEffects_ = std::move(stillPlaying);
}

void SoundManager::SetMusicClip(const Clip& clip) {
    if (SoundPlayer* music = backgroundMusic.Get()) music->Player().SetClip(clip);
}

void SoundManager::PlayBackgroundHomeMusic(bool resume, bool fadein, float fadeDuration) {
    StartMusic(BackgroundMusicHomeEnable(), resume, fadein, fadeDuration);
}

void SoundManager::PlayBackgroundInGameMusic(bool resume, bool fadein, float fadeDuration) {
    StartMusic(BackgroundMusicInGameEnable(), resume, fadein, fadeDuration);
}

void SoundManager::PlayBackgroundMusic(bool resume, bool fadein, float fadeDuration) {
    StartMusic(BackgroundMusicEnable(), resume, fadein, fadeDuration);
}

void SoundManager::StartMusic(bool enabled, bool resume, bool fadein, float fadeDuration) {
    SoundPlayer* music = backgroundMusic.Get();
    // A call while music is playing changes nothing, neither position nor volume. The checks come
    // before `backgroundPausing` is cleared, so a refused start keeps the pause mark.
    if (!music || !enabled || music->Player().IsPlaying()) return;
    backgroundPausing = false;
    if (resume)
        music->Player().UnPause();
    else
        music->Player().Play();
    // A fade-out leaves the player at volume 0, so each start must set the volume again, either
    // through a fade or directly.
    if (fadein)
        FadeInBackgroundMusic(fadeDuration);
    else
        music->Player().SetVolume(BackgroundVolume());
}

void SoundManager::PauseBackgroundMusic(bool fadeout, float fadeDuration) {
    EndMusic(fadeout, fadeDuration, true);
}

void SoundManager::StopBackgroundMusic(bool fadeout, float fadeDuration) {
    EndMusic(fadeout, fadeDuration, false);
}

void SoundManager::EndMusic(bool fadeout, float fadeDuration, bool pause) {
    SoundPlayer* music = backgroundMusic.Get();
    if (!music || !music->Player().IsPlaying()) return;
    // Marked at once, even when a fade delays the actual pause by `fadeDuration`.
    if (pause) backgroundPausing = true;
    // The action may run many frames later, so it holds the player weakly and checks that it still
    // exists.
    auto end = [player = engine::Weak<SoundPlayer>(music), pause] {
        if (!player) return;
        if (pause)
            player->Player().Pause();
        else
            player->Player().Stop();
    };
    if (fadeout)
        FadeOutSound(music, fadeDuration, end);
    else
        end();
}

void SoundManager::FadeInBackgroundMusic(float duration, Callback callback) {
    StartFade(backgroundMusic.Get(), 0, BackgroundVolume(), duration, std::move(callback));
}

void SoundManager::FadeOutBackgroundMusic(float duration, Callback callback) {
    FadeOutSound(backgroundMusic.Get(), duration, std::move(callback));
}

void SoundManager::FadeInSound(SoundPlayer* player, float toVolume, float duration,
                               Callback callback) {
    StartFade(player, 0, toVolume, duration, std::move(callback));
}

void SoundManager::FadeOutSound(SoundPlayer* player, float duration, Callback callback) {
    // Starting from the current volume avoids a jump when the player is not at full volume. A null
    // player still goes on to Fade, which logs it.
    const float from = player ? player->Player().Volume() : 0;
    StartFade(player, from, 0, duration, std::move(callback));
}

void SoundManager::StartFade(SoundPlayer* player, float from, float to, float duration,
                             Callback callback) {
    // The name is copied now because the warning in Fade needs it when the player is already gone.
    std::string name = player ? player->Name() : "null";
    StartSequence(Fade(player, std::move(name), from, to, duration, std::move(callback)));
}

// The parameters are taken by value because the sequence outlives the call that started it. The
// player is tested again after each frame, and if it has vanished the callback is not run.
engine::Sequence SoundManager::Fade(engine::Weak<SoundPlayer> player, std::string name, float from,
                                    float to, float duration, Callback callback) {
    float t = 0;
    // A duration of zero or less skips the loop, so there is no division by zero and the target
    // volume is set at once.
    while (player && t < duration) {
        t += engine::Time::DeltaTime();
        // Fading from 0.8 to 0 over 2 seconds gives 0.6 after 0.5 seconds. The clamp covers the
        // last step, which can run past `duration`.
        player->Player().SetVolume(from + (to - from) * std::clamp(t / duration, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    if (!player) {
        engine::LogWarning("[SoundManager] Fade Sound Fall! Null audio {0}", name);
        co_return;
    }
    player->Player().SetVolume(to);
    if (callback) callback();
}

// Creates a separate looping player under this manager, named after the music player, and returns
// null without that player or a clip. The list only holds it weakly; StopLoop is what destroys it.
SoundPlayer* SoundManager::Loop(const Clip& clip) {
    SoundPlayer* music = backgroundMusic.Get();
    if (!music || !clip) return nullptr;
    engine::SceneObject& object =
        Object().GetWorld().CreateObject(music->Object().Name() + "Loop", &Object());
    auto* loop = object.AddComponent<SoundPlayer>(object.Name());
    loop->Player().SetLoop(true);
    loop->Player().SetVolume(BackgroundVolume());
    loop->Player().SetClip(clip);
    loop->Player().Play();
    loopAudios.emplace_back(loop);
    return loop;
}

void SoundManager::StopLoop(SoundPlayer* player) {
    if (!player) return;
    player->Player().Stop();
    // The entry is removed while the player still exists, and entries of players already gone are
    // cleared in the same pass. Destroying comes last because the steps before it use the player.
    std::erase_if(loopAudios, [player](const engine::Weak<SoundPlayer>& loop) {
        return !loop || loop.Get() == player;
    });
    player->Object().GetWorld().Destroy(player->Object());
}

void SoundManager::PauseEffectMusic() {
    SoundPlayer* effect = soundEffect.Get();
    if (effect && effect->Player().IsPlaying() && SoundEffectEnable()) effect->Player().Pause();
}

void SoundManager::UnPauseEffectMusic(bool resume, bool fadein) {
    SoundPlayer* effect = soundEffect.Get();
    if (!effect || !SoundEffectEnable()) return;
    engine::AudioPlayer& player = effect->Player();
    // A paused player is not "playing", yet it is exactly the one to resume.
    if (!player.IsPlaying() && !player.IsPaused()) return;
    // Resuming continues from the point of the pause, while Play starts the player anew.
    if (resume)
        player.UnPause();
    else
        player.Play();
    if (!fadein) player.SetVolume(SoundEffectVolume());
}
