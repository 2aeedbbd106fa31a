/*
 * Plays voices through SDL_mixer on a device that a worker thread opens. Until that worker is
 * joined, Start only records voices in `waiting_`; Update or FinishOpening joins it, tries the
 * dummy driver if it failed, and then plays the recorded voices that are not paused. From then on
 * `channels_` maps a played voice to its mixer channel, and the control calls look in `waiting_`
 * first and in `channels_` second. A voice keeps its channel after its sound has ended, until Stop
 * or Release.
 */
#include "engine/audio/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <memory>

#include "engine/audio/WavInfo.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The game's sounds are all made in this format (tools/make-sounds.sh). Mixing in it keeps every
// clip as its file holds it: converted on loading, the sounds took eight times their size, in
// float at twice the rate in stereo. SDL converts the mix for the device as it plays.
constexpr int kFrequency = 22050;
constexpr Uint16 kFormat = AUDIO_S16SYS;
constexpr int kOutputChannels = 1;
constexpr int kBufferFrames = 512;  // about 23 ms, as 1024 frames at 44.1 kHz

// The file's bytes until the clip first plays on the open device, then the decoded samples only.
class MixerClipData final : public AudioClipData {
  public:
    // Copies the bytes, since decoding comes later and the caller's view need not last that long.
    explicit MixerClipData(std::string_view bytes) : bytes_(bytes) {}
    ~MixerClipData() override {
        if (chunk_) Mix_FreeChunk(chunk_);
    }

    // Needs the open device. Null when the mixer cannot decode the file, which is logged once.
    Mix_Chunk* Chunk(const std::string& clipName) const {
        // Decode empties `bytes_` even when it fails, so a bad clip is tried once and gives null
        // from then on.
        if (!chunk_ && !bytes_.empty()) Decode(clipName);
        return chunk_;
    }

  private:
    void Decode(const std::string& clipName) const {
        // The stream reads `bytes_` in place, so they must stay until the decoding below is done.
        // The 1 passed there makes the mixer close the stream.
        SDL_RWops* source = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
        chunk_ = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
        if (!chunk_) LogWarning("[AudioSystem] Cannot decode {}: {}", clipName, Mix_GetError());
        std::string().swap(bytes_);
    }

    // Decoding waits for the first play, the first time the device is sure to be open.
    mutable std::string bytes_;
    mutable Mix_Chunk* chunk_ = nullptr;
};

// Scales 0 to 1 onto the mixer's 0 to 128, rounding to the nearest step: 0.5 gives 64.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

bool MixerAudioOutput::OpenDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    constexpr int kNoChanges = 0;  // the device takes the mixer's format as it is
    if (Mix_OpenAudioDevice(kFrequency, kFormat, kOutputChannels, kBufferFrames, nullptr,
                            kNoChanges) == 0)
        return true;
    error = Mix_GetError();
    // Left initialised, the audio subsystem would keep its current driver, and a retry with
    // another driver hint would not change it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

MixerAudioOutput::MixerAudioOutput(DeviceOpener open) : open_(std::move(open)) {
    // Started in the body, when all members are initialised, since the worker may use them at
    // once.
    worker_ = SDL_CreateThread(&MixerAudioOutput::Probe, "SoundDevice", this);
    if (worker_) return;
    probeError_ = SDL_GetError();
    // A worker that could not start counts as a failed probe: the next Update joins a null thread,
    // which SDL ignores, and goes on to the dummy driver.
    probed_.store(true, std::memory_order_release);
}

int MixerAudioOutput::Probe(void* output) {
    auto& self = *static_cast<MixerAudioOutput*>(output);
    self.probeOpened_ = self.open_(self.probeError_);
    self.probed_.store(true, std::memory_order_release);
    return 0;
}

MixerAudioOutput::~MixerAudioOutput() {
    // The worker uses this object, so it must end before the members go. Joining also settles
    // `state_`, so that a device it has just opened is closed below.
    if (state_ == DeviceState::Opening) JoinWorker();
    if (state_ != DeviceState::Open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend MixerAudioOutput::Backend() const {
    return state_ == DeviceState::Closed ? AudioBackend::Headless : AudioBackend::Mixer;
}

void MixerAudioOutput::Update() {
    if (state_ == DeviceState::Opening && probed_.load(std::memory_order_acquire)) FinishOpening();
}

void MixerAudioOutput::FinishOpening() {
    // Once the state is settled a further call does nothing, so this may follow an Update that
    // already finished the opening.
    if (state_ != DeviceState::Opening) return;
    JoinWorker();
    if (state_ == DeviceState::Closed) FallBackToDummy();
    if (state_ != DeviceState::Open) {
        waiting_.clear();
        return;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    LogInfo("[AudioSystem] Sound on driver {} at {} Hz", SDL_GetCurrentAudioDriver(), frequency);
    StartWaitingVoices();
}

void MixerAudioOutput::JoinWorker() {
    SDL_WaitThread(worker_, nullptr);
    worker_ = nullptr;
    state_ = probeOpened_ ? DeviceState::Open : DeviceState::Closed;
}

void MixerAudioOutput::FallBackToDummy() {
    LogWarning("[AudioSystem] Sound device unavailable ({}), using the dummy driver", probeError_);
    // Override priority is needed to win over a driver named in the environment, which beats a
    // hint of normal priority.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string error;
    if (open_(error)) {
        state_ = DeviceState::Open;
        return;
    }
    LogError("[AudioSystem] Dummy sound driver unavailable: {}", error);
    LogError("[AudioSystem] No sound driver opened, the game plays silently");
}

void MixerAudioOutput::StartWaitingVoices() {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        // A paused voice stays in the map, where Resume finds it and plays it.
        if (it->second.paused) {
            ++it;
            continue;
        }
        Play(it->first, it->second);
        it = waiting_.erase(it);
    }
}

std::optional<LoadedClipData> MixerAudioOutput::Load(std::string_view bytes, std::string& error) {
    const auto info = ReadWavInfo(bytes, error);
    if (!info) return std::nullopt;
    // Without a device the bytes would never be decoded.
    auto data = state_ == DeviceState::Closed ? nullptr : std::make_unique<MixerClipData>(bytes);
    return LoadedClipData{info->Length(), std::move(data)};
}

void MixerAudioOutput::Start(int voice, const AudioClip& clip, bool loop, float volume) {
    // Only a pointer to the clip is kept, so the clip must outlive the voice's wait.
    const WaitingVoice started{.clip = &clip, .loop = loop, .volume = volume};
    if (state_ == DeviceState::Open)
        Play(voice, started);
    else if (state_ == DeviceState::Opening)
        waiting_[voice] = started;
}

void MixerAudioOutput::SetVolume(int voice, float volume) {
    if (const auto found = waiting_.find(voice); found != waiting_.end())
        found->second.volume = volume;
    else if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixerVolume(volume));
}

void MixerAudioOutput::Pause(int voice) {
    if (const auto found = waiting_.find(voice); found != waiting_.end())
        found->second.paused = true;
    else if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Pause(channel);
}

void MixerAudioOutput::Resume(int voice) {
    if (const auto found = waiting_.find(voice); found != waiting_.end()) {
        found->second.paused = false;
        // While the device is still opening, clearing the flag is enough: StartWaitingVoices will
        // play the voice.
        if (state_ != DeviceState::Open) return;
        Play(voice, found->second);
        // Erased after Play, which reads this entry through a reference.
        waiting_.erase(found);
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Resume(channel);
    }
}

void MixerAudioOutput::Stop(int voice) {
    waiting_.erase(voice);
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
    channels_.erase(voice);
}

// Unlike Stop, this leaves the sound playing; FreeChannel can hand out the channel again once it
// falls silent.
void MixerAudioOutput::Release(int voice) {
    waiting_.erase(voice);
    channels_.erase(voice);
}

void MixerAudioOutput::Play(int voice, const WaitingVoice& waiting) {
    // Null when the clip was loaded without a device or its data belongs to another back end; the
    // voice then stays silent.
    const auto* data = dynamic_cast<const MixerClipData*>(waiting.clip->Data());
    Mix_Chunk* chunk = data ? data->Chunk(waiting.clip->Name()) : nullptr;
    if (!chunk) return;
    const int channel = FreeChannel();
    // Set before playing, so that the sound does not begin at the volume the channel's last voice
    // left.
    Mix_Volume(channel, MixerVolume(waiting.volume));
    if (Mix_PlayChannel(channel, chunk, waiting.loop ? -1 : 0) < 0) {
        LogWarning("[AudioSystem] Cannot play {}: {}", waiting.clip->Name(), Mix_GetError());
        return;
    }
    channels_[voice] = channel;
}

// A channel counts as taken while it sounds or a voice still owns it, so a late Stop for an ended
// voice cannot cut off another one. With 8 channels all taken, the mixer grows to 16 and channel
// 8, the first new one, is returned.
int MixerAudioOutput::FreeChannel() {
    const int count = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < count; ++channel) {
        bool taken = Mix_Playing(channel) != 0;
        for (const auto& entry : channels_) taken = taken || entry.second == channel;
        if (!taken) return channel;
    }
    Mix_AllocateChannels(count * 2);
    return count;
}

int MixerAudioOutput::ChannelOf(int voice) const {
    const auto found = channels_.find(voice);
    return found == channels_.end() ? -1 : found->second;
}

}  // namespace engine
