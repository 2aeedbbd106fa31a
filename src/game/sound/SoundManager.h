#pragma once
// The one object that makes sound: maps sound names to clips, decides how a clip overlaps with
// what already plays, and honours the player's sound settings kept in the enciphered store.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Weak.h"
#include "engine/sequence/Sequence.h"
#include "game/flow/SingletonBind.h"
#include "game/sound/PlaySoundType.h"
#include "game/sound/SoundPlayer.h"

class SoundManager : public SingletonBindAlive<SoundManager> {
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    using Callback = std::function<void()>;

    // Effect clips, one per sound name (scene values; a missing one is silence).
    Clip fail, warning, start, bombSound, buy, revival, clock, showPopUp, mapMove, eggIsBroken,
        eggTouch, addEgg, collectAchievement, setCurBgrAndChar, newCharacterPiece, AllEggsFallDown,
        soundKLB, soundShoot, soundAddScore, soundCombo1, soundCombo2, soundCombo3, soundCombo5,
        soundCombo7, clickEffect;
    // Music clips; the music player holds whichever was requested last.
    Clip backGroundMusicIngame, backGroundMusicHome;

    // The looping music player and the effect player (scene values).
    engine::Weak<SoundPlayer> backgroundMusic;
    engine::Weak<SoundPlayer> soundEffect;

    // A guarded sound cannot restart until its previous play has ended.
    bool isBusyLaser = false;
    bool isBusyClock = false;
    bool isBusyBroken = false;
    bool isBusyWarning = false;

    // Extra looping players made by Loop, children of the manager.
    std::vector<engine::Weak<SoundPlayer>> loopAudios;
    bool backgroundPausing = false;

    // Settings, read from the store on every use. Each "enable" reads true only while its
    // volume is above 0.
    static bool SoundEffectEnable();
    static bool BackgroundMusicHomeEnable();
    static bool BackgroundMusicInGameEnable();
    static bool BackgroundMusicEnable();
    static float BackgroundVolume();
    static float SoundEffectVolume();
    void SetSoundEffectEnable(bool value);
    void SetBackgroundMusicHomeEnable(bool value);
    void SetBackgroundMusicInGameEnable(bool value);
    void SetBackgroundMusicEnable(bool value);
    void SetBackgroundVolume(float value);
    void SetSoundEffectVolume(float value);

    // Plays the sound of that name; any name outside the table does nothing.
    void PlayAudioClip(const std::string& name);
    void PlaySoundEffect(const Clip& clip, PlaySoundType type);
    void PlayClickEffect();

    void PlayBackgroundHomeMusic(bool resume, bool fadein, float fadeDuration);
    void PlayBackgroundInGameMusic(bool resume, bool fadein, float fadeDuration);
    // Gated by the general switch: what resumes the music after an advert.
    void PlayBackgroundMusic(bool resume, bool fadein, float fadeDuration);
    void PauseBackgroundMusic(bool fadeout, float fadeDuration);
    void StopBackgroundMusic(bool fadeout, float fadeDuration);

    void FadeInBackgroundMusic(float duration, Callback callback = {});
    void FadeOutBackgroundMusic(float duration, Callback callback = {});
    void FadeInSound(SoundPlayer* player, float toVolume, float duration, Callback callback = {});
    void FadeOutSound(SoundPlayer* player, float duration, Callback callback = {});

    // An extra looping player playing `clip`; null without a clip or a music player to copy.
    SoundPlayer* Loop(const Clip& clip);
    void StopLoop(SoundPlayer* player);

    void PauseEffectMusic();
    void UnPauseEffectMusic(bool resume, bool fadein);

    // Resource path of the template the extra effect players are pooled under.
    static constexpr const char* kEffectCopyPath = "Sounds/SoundEffectCopy";

  protected:
    void OnFrame() override;

  private:
    void PlayGuarded(const Clip& clip, bool& busy);
    void SetMusicClip(const Clip& clip);
    void StartMusic(bool enabled, bool resume, bool fadein, float fadeDuration);
    void EndMusic(bool fadeout, float fadeDuration, bool pause);
    void SetMusicFlag(const char* key, bool defaultValue, bool value,
                      void (SoundManager::*play)(bool, bool, float));
    bool PlayOnExtraEffectPlayer(const Clip& clip);
    void RecycleFinishedExtraPlayers();

    void StartFade(SoundPlayer* player, float from, float to, float duration, Callback callback);
    engine::Sequence Fade(engine::Weak<SoundPlayer> player, std::string name, float from, float to,
                          float duration, Callback callback);
    engine::Sequence ClearAfterRealtime(bool& flag, double seconds);

    // Extra effect players handed out by the pool and not yet given back.
    std::vector<engine::Weak<SoundPlayer>> extraEffects_;
};
