#pragma once
// Where sound goes: a back end loads clip data and mirrors the players' voices on its device.
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class AudioBackend { Headless, Mixer };

struct LoadedClipData {
    double length = 0;
    std::unique_ptr<AudioClipData> data;
};

// Voices are numbered by the audio system; their timing lives there, on its clock.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    virtual AudioBackend Backend() const = 0;
    // Called once a frame, on the thread that makes every other call.
    virtual void Update() = 0;
    // Takes a clip from its file's `bytes`; an empty result comes with the reason in `error`.
    virtual std::optional<LoadedClipData> Load(std::string_view bytes, std::string& error) = 0;
    // The clip outlives the voice, which lasts until its Stop or Release.
    virtual void Start(int voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    // The voice has ended on the clock; the device may still be playing its last samples.
    virtual void Release(int voice) = 0;
};

}  // namespace engine
