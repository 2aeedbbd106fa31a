#pragma once
// The SDL_mixer back end: every voice plays on a mixer channel of its own. Probing the sound
// driver can take a tenth of a second, so the device opens on a worker thread while clips load
// from their headers and voices wait; the first frame never waits for it.
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioOutput.h"

struct SDL_Thread;

namespace engine {

class MixerAudioOutput final : public AudioOutput {
  public:
    // Opens the mixer on the current sound driver; false with the reason in `error`.
    using DeviceOpener = std::function<bool(std::string& error)>;
    static bool OpenDevice(std::string& error);

    // Starts `open` on a worker thread; the other calls come from the thread that made the output.
    // When it fails the dummy driver is tried on that thread, after the worker has ended: SDL 2
    // changes its hints without a lock, and opening a driver reads them.
    explicit MixerAudioOutput(DeviceOpener open = OpenDevice);
    // Waits for a worker still opening the device, then closes the device.
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    // Mixer while the device opens and once it is open; Headless when no driver opened.
    AudioBackend Backend() const override;
    // Takes the device into use once the worker has opened it.
    void Update() override;
    // Waits for the worker and takes the device into use (or gives up on sound) at once.
    void FinishOpening();

    std::optional<LoadedClipData> Load(std::string_view bytes, std::string& error) override;
    void Start(int voice, const AudioClip& clip, bool loop, float volume) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    void Release(int voice) override;

  private:
    enum class DeviceState { Opening, Open, Closed };

    // A voice that has not sounded yet: the device was not open, or it was paused before.
    struct WaitingVoice {
        const AudioClip* clip = nullptr;
        bool loop = false;
        float volume = 1;
        bool paused = false;
    };

    // The worker's body. An SDL thread, so that SDL frees what it keeps for the thread.
    static int Probe(void* output);
    // Waits for the worker; the state then says whether its device opened.
    void JoinWorker();
    void FallBackToDummy();
    void StartWaitingVoices();
    void Play(int voice, const WaitingVoice& waiting);
    int FreeChannel();
    // Mixer channel of a voice, or -1 when it has none.
    int ChannelOf(int voice) const;

    DeviceOpener open_;
    // Written by the worker before `probed_` is set, read only after it is joined.
    bool probeOpened_ = false;
    std::string probeError_;
    std::atomic<bool> probed_ = false;
    SDL_Thread* worker_ = nullptr;

    DeviceState state_ = DeviceState::Opening;
    std::map<int, WaitingVoice> waiting_;  // by voice number, so they start in the order played
    std::unordered_map<int, int> channels_;
};

}  // namespace engine
