/*
 * Keeps a list of voices, one per sound in progress, and passes each change on to the output under
 * the voice's number. At most one voice is not a one-shot: Play and SetClip remove it before
 * another can take its place. Positions are counted here from the seconds that AudioSystem hands
 * to Advance, not read back from the device, so Time and the end of a sound follow the system's
 * clock.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

// NaN reads as silence.
float ClampVolume(float volume) {
    // Any comparison with NaN is false, which is what sends it to 0; std::clamp would let it
    // through.
    return volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

}  // namespace

AudioPlayer::AudioPlayer(AudioSystem& system, std::string name)
    : system_(system), name_(std::move(name)) {
    system_.Register(this);
}

AudioPlayer::~AudioPlayer() {
    // Voices must be stopped while their clips are still held, since the output relies on a clip
    // outliving its voice.
    Stop();
    system_.Unregister(this);
}

void AudioPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    StopClipVoice();
    clip_ = std::move(clip);
}

void AudioPlayer::SetVolume(float volume) {
    volume_ = ClampVolume(volume);
    for (const auto& voice : voices_) {
        // The voice's own scale is applied afresh, so a one-shot started at scale 0.5 goes to 0.25
        // when the player's volume becomes 0.5.
        system_.Output().SetVolume(voice.id, ClampVolume(volume_ * voice.volumeScale));
    }
}

void AudioPlayer::Play() {
    if (!clip_) return;
    StopClipVoice();
    Start(clip_, loop_, false, 1);
}

void AudioPlayer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    Start(std::move(clip), false, true, ClampVolume(volumeScale));
}

void AudioPlayer::Pause() {
    for (auto& voice : voices_) {
        if (voice.paused) continue;
        voice.paused = true;
        system_.Output().Pause(voice.id);
    }
}

void AudioPlayer::UnPause() {
    for (auto& voice : voices_) {
        if (!voice.paused) continue;
        voice.paused = false;
        // During a suspension only the flag is cleared; AudioSystem::SetSuspended resumes the
        // voice later because it is no longer marked paused.
        if (!system_.Suspended()) system_.Output().Resume(voice.id);
    }
}

void AudioPlayer::Stop() {
    for (const auto& voice : voices_) system_.Output().Stop(voice.id);
    voices_.clear();
}

bool AudioPlayer::IsPlaying() const {
    return std::ranges::any_of(voices_, [](const Voice& voice) { return !voice.paused; });
}

bool AudioPlayer::IsPaused() const {
    return std::ranges::any_of(voices_, [](const Voice& voice) { return voice.paused; });
}

double AudioPlayer::Time() const {
    const auto found =
        std::ranges::find_if(voices_, [](const Voice& voice) { return !voice.oneShot; });
    return found == voices_.end() ? 0 : found->position;
}

void AudioPlayer::Start(std::shared_ptr<const AudioClip> clip, bool loop, bool oneShot,
                        float volumeScale) {
    const float volume = ClampVolume(volume_ * volumeScale);
    // Braced initializers run in order, so `*clip` is read here before the next member moves the
    // pointer away.
    Voice voice{.id = system_.StartVoice(*this, *clip, loop, volume),
                .clip = std::move(clip),
                .loop = loop,
                .oneShot = oneShot,
                .volumeScale = volumeScale};
    voices_.push_back(std::move(voice));
}

void AudioPlayer::StopClipVoice() {
    const auto found =
        std::ranges::find_if(voices_, [](const Voice& voice) { return !voice.oneShot; });
    if (found == voices_.end()) return;
    system_.Output().Stop(found->id);
    voices_.erase(found);
}

void AudioPlayer::Advance(double seconds) {
    for (auto& voice : voices_) {
        if (!voice.paused) voice.position += seconds;
        const double length = voice.clip->Length();
        // The remainder carries over: a 2 second loop at 1.9 advanced by 0.3 lands on 0.2. A loop
        // of zero length skips this, as fmod by 0 gives NaN.
        if (voice.loop && length > 0) voice.position = std::fmod(voice.position, length);
    }
    std::erase_if(voices_, [this](const Voice& voice) {
        const bool ended = !voice.loop && voice.position >= voice.clip->Length();
        // Release, unlike Stop, lets the device finish its last samples. It comes before the
        // erase, which may drop the last reference to the clip.
        if (ended) system_.Output().Release(voice.id);
        return ended;
    });
}

}  // namespace engine
