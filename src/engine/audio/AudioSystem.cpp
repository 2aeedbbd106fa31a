/*
 * Caches loaded clips by path and drives the registered players from one clock. Each Update first
 * serves the output, then advances every player, unless the system is suspended. Suspension is
 * kept apart from a voice's own paused flag: a voice sounds only when neither holds, so lifting
 * one must check the other. Players call back into StartVoice for a number that is then used for
 * all further calls to the output.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/HeadlessAudioOutput.h"
#include "engine/audio/MixerAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/files/DurableFile.h"

namespace engine {
namespace {

// The longest music is well under a minute of 16-bit mono at 22.05 kHz (about 2.6 MB).
constexpr size_t kMaxClipBytes = 16 << 20;

}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::CreateHeadless() {
    return std::make_unique<AudioSystem>(std::make_unique<HeadlessAudioOutput>());
}

std::unique_ptr<AudioSystem> AudioSystem::CreateMixer() {
    return std::make_unique<AudioSystem>(std::make_unique<MixerAudioOutput>());
}

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {}

AudioSystem::~AudioSystem() = default;

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(const std::filesystem::path& file) {
    // Normalizing is purely textual: "music/../a.wav" and "a.wav" share one entry, but a relative
    // and an absolute path to the same file do not.
    const std::string key = file.lexically_normal().string();
    if (const auto found = clips_.find(key); found != clips_.end()) return found->second;
    std::string bytes;
    std::string error;
    std::optional<LoadedClipData> loaded;
    if (const std::error_code failed = ReadRegularFile(file, kMaxClipBytes, bytes))
        error =
            failed == std::errc::no_such_file_or_directory ? "file not found" : failed.message();
    else
        loaded = output_->Load(bytes, error);
    // Failures are not cached, so the next request reads the file again.
    if (!loaded) {
        LogWarning("[AudioSystem] Cannot load clip {}: {}", key, error);
        return nullptr;
    }
    auto clip = std::make_shared<const AudioClip>(file.stem().string(), loaded->length,
                                                  std::move(loaded->data));
    clips_.emplace(key, clip);
    return clip;
}

void AudioSystem::Update(double realSeconds) {
    output_->Update();
    // Written as a negation so that NaN is turned away along with zero and negative time.
    if (suspended_ || !(realSeconds > 0)) return;
    for (AudioPlayer* player : players_) player->Advance(realSeconds);
}

void AudioSystem::SetSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    for (const AudioPlayer* player : players_) {
        for (const auto& voice : player->voices_) {
            // Voices their player paused are left alone, otherwise the end of a suspension would
            // start them again.
            if (voice.paused) continue;
            if (suspended)
                output_->Pause(voice.id);
            else
                output_->Resume(voice.id);
        }
    }
}

std::vector<std::string> AudioSystem::PlayingClips() const {
    std::vector<std::string> names;
    if (suspended_) return names;
    for (const AudioPlayer* player : players_) {
        for (const auto& voice : player->voices_) {
            if (!voice.paused) names.push_back(voice.clip->Name());
        }
    }
    return names;
}

// The list holds plain pointers, so a player must be taken out before it is gone; its destructor
// does this.
void AudioSystem::Unregister(AudioPlayer* player) {
    std::erase(players_, player);
}

int AudioSystem::StartVoice(const AudioPlayer& player, const AudioClip& clip, bool loop,
                            float volume) {
    const int voice = nextVoice_++;
    output_->Start(voice, clip, loop, volume);
    // The voice's paused flag stays false, so SetSuspended(false) will resume it.
    if (suspended_) output_->Pause(voice);
    history_.push_back({player.Name(), clip.Name(), volume, loop});
    // Drops the oldest record once the limit is passed, which keeps the history bounded however
    // long the program runs.
    if (history_.size() > kHistoryLimit) history_.pop_front();
    return voice;
}

}  // namespace engine
