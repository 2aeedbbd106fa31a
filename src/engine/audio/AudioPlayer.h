#pragma once
// A source of sound: plays its clip (once or looping) and one-shot clips over it, at one volume.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSystem;

class AudioPlayer {
  public:
    // The system must outlive the player.
    explicit AudioPlayer(AudioSystem& system, std::string name = {});
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    const std::string& Name() const { return name_; }

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // A different clip silences what the player plays of its previous clip.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    bool Loop() const { return loop_; }
    // Takes effect on the next Play.
    void SetLoop(bool loop) { loop_ = loop; }

    float Volume() const { return volume_; }
    // Clamped to 0..1; applies at once to everything the player plays.
    void SetVolume(float volume);

    // The player's clip from its start, replacing an earlier play of it; nothing without a clip.
    void Play();
    // Plays a clip once over whatever the player plays, at Volume() × volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    void Pause();
    void UnPause();
    // Ends the clip and every one-shot.
    void Stop();

    // True while any of its sounds plays and is not paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the current play of the player's clip (wraps when looping); 0 when none.
    double Time() const;

  private:
    friend class AudioSystem;

    struct Voice {
        int id = 0;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool oneShot = false;
        float volumeScale = 1;
        double position = 0;
        bool paused = false;
    };

    void Start(std::shared_ptr<const AudioClip> clip, bool loop, bool oneShot, float volumeScale);
    void StopClipVoice();
    // Moves unpaused sounds along the clock; sounds that reach their end are dropped.
    void Advance(double seconds);

    AudioSystem& system_;
    std::string name_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    std::vector<Voice> voices_;
};

}  // namespace engine
