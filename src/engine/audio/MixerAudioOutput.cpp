#include "engine/audio/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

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

class MixerClipData final : public AudioClipData {
  public:
    explicit MixerClipData(Mix_Chunk* chunk) : chunk(chunk) {}
    ~MixerClipData() override { Mix_FreeChunk(chunk); }
    Mix_Chunk* const chunk;
};

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    constexpr int kNoChanges = 0;  // the device takes the mixer's format as it is
    if (Mix_OpenAudioDevice(kFrequency, kFormat, kOutputChannels, kBufferFrames, nullptr,
                            kNoChanges) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open() {
    if (!OpenDevice()) {
        LogWarning("[AudioSystem] Sound device unavailable ({}), using the dummy driver",
                   SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!OpenDevice()) {
            LogError("[AudioSystem] Dummy sound driver unavailable: {}", SDL_GetError());
            return nullptr;
        }
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    LogInfo("[AudioSystem] Sound on driver {} at {} Hz", SDL_GetCurrentAudioDriver(), frequency);
    const int bytesPerSecond =
        frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    return std::unique_ptr<MixerAudioOutput>(new MixerAudioOutput(bytesPerSecond));
}

MixerAudioOutput::~MixerAudioOutput() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<LoadedClipData> MixerAudioOutput::Load(std::string_view bytes, std::string& error) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) {
        error = Mix_GetError();
        return std::nullopt;
    }
    const double length = static_cast<double>(chunk->alen) / bytesPerSecond_;
    return LoadedClipData{length, std::make_unique<MixerClipData>(chunk)};
}

void MixerAudioOutput::Start(int voice, const AudioClip& clip, bool loop, float volume) {
    const auto* data = dynamic_cast<const MixerClipData*>(clip.Data());
    if (!data) return;
    const int channel = FreeChannel();
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, data->chunk, loop ? -1 : 0) < 0) {
        LogWarning("[AudioSystem] Cannot play {}: {}", clip.Name(), Mix_GetError());
        return;
    }
    channels_[voice] = channel;
}

void MixerAudioOutput::SetVolume(int voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixerVolume(volume));
}

void MixerAudioOutput::Pause(int voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void MixerAudioOutput::Resume(int voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void MixerAudioOutput::Stop(int voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
    channels_.erase(voice);
}

void MixerAudioOutput::Release(int voice) {
    channels_.erase(voice);
}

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
