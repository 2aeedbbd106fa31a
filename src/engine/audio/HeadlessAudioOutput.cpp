/*
 * Checks a clip's WAV header and reports its length with no sample data, so timing works without a
 * sound device.
 */
#include "engine/audio/HeadlessAudioOutput.h"

#include "engine/audio/WavInfo.h"

namespace engine {

std::optional<LoadedClipData> HeadlessAudioOutput::Load(std::string_view bytes,
                                                        std::string& error) {
    const auto info = ReadWavInfo(bytes, error);
    if (!info) return std::nullopt;
    return LoadedClipData{info->Length(), nullptr};
}

}  // namespace engine
