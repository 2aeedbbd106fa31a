#pragma once
// Owns the sound back end, loads clips and runs every player's sounds on a clock of real time.
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

class AudioPlayer;

// One call of Play or PlayOneShot that made a sound.
struct AudioPlayRecord {
    std::string player;
    std::string clip;
    float volume = 1;
    bool loop = false;
};

class AudioSystem {
  public:
    // No device: sounds exist only on the clock stepped by Update.
    static std::unique_ptr<AudioSystem> CreateHeadless();
    // SDL_mixer on the sound device, or on the dummy driver without a sound card, opened in the
    // background; silent (with an error in the log) if no driver opens at all.
    static std::unique_ptr<AudioSystem> CreateMixer();

    explicit AudioSystem(std::unique_ptr<AudioOutput> output);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Mixer from the start, while its device opens; Headless once no driver opened.
    AudioBackend Backend() const { return output_->Backend(); }

    // A clip named after the file's stem ("sounds/BuySound.wav" is "BuySound"), loaded once per
    // path. Null, with a warning in the log, when the file is missing or unreadable.
    std::shared_ptr<const AudioClip> LoadClip(const std::filesystem::path& file);

    // Called once per frame with unscaled real time, so a stopped game time does not stop sound.
    void Update(double realSeconds);

    // While the application is away from the screen every sound holds where it is, and sounds
    // started meanwhile wait; back, each goes on unless its player paused it.
    void SetSuspended(bool suspended);
    bool Suspended() const { return suspended_; }

    // Names of the clips sounding now, one entry per sound (none while suspended).
    std::vector<std::string> PlayingClips() const;
    // The latest plays, oldest first (the most recent kHistoryLimit are kept).
    const std::deque<AudioPlayRecord>& PlayHistory() const { return history_; }
    void ClearPlayHistory() { history_.clear(); }

    static constexpr std::size_t kHistoryLimit = 256;

  private:
    friend class AudioPlayer;

    void Register(AudioPlayer* player) { players_.push_back(player); }
    void Unregister(AudioPlayer* player);
    // Starts a voice on the output and records the play; returns the voice's number.
    int StartVoice(const AudioPlayer& player, const AudioClip& clip, bool loop, float volume);
    AudioOutput& Output() { return *output_; }

    std::unique_ptr<AudioOutput> output_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::vector<AudioPlayer*> players_;
    std::deque<AudioPlayRecord> history_;
    int nextVoice_ = 1;
    bool suspended_ = false;
};

}  // namespace engine
