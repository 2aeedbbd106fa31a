#pragma once
// The SDL_mixer back end: every voice plays on a mixer channel of its own.
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioOutput.h"

namespace engine {

class MixerAudioOutput final : public AudioOutput {
  public:
    // Opens the device, on the dummy driver when the default one fails; null when neither opens.
    static std::unique_ptr<MixerAudioOutput> Open();
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    std::optional<LoadedClipData> Load(std::string_view bytes, std::string& error) override;
    void Start(int voice, const AudioClip& clip, bool loop, float volume) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    void Release(int voice) override;

  private:
    explicit MixerAudioOutput(int bytesPerSecond) : bytesPerSecond_(bytesPerSecond) {}
    int FreeChannel();
    // Mixer channel of a voice, or -1 when it has none.
    int ChannelOf(int voice) const;

    int bytesPerSecond_;
    std::unordered_map<int, int> channels_;
};

}  // namespace engine
