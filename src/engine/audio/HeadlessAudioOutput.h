#pragma once
// The back end without a sound device: clips are read from their WAV headers and nothing is heard.
#include "engine/audio/AudioOutput.h"

namespace engine {

class HeadlessAudioOutput final : public AudioOutput {
  public:
    AudioBackend Backend() const override { return AudioBackend::Headless; }
    void Update() override {}
    std::optional<LoadedClipData> Load(std::string_view bytes, std::string& error) override;
    void Start(int, const AudioClip&, bool, float) override {}
    void SetVolume(int, float) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void Stop(int) override {}
    void Release(int) override {}
};

}  // namespace engine
