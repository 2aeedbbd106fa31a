#include "engine/audio/HeadlessAudioOutput.h"

#include "engine/audio/WavInfo.h"

namespace engine {

std::optional<LoadedClipData> HeadlessAudioOutput::Load(const std::filesystem::path& file,
                                                        std::string& error) {
    const auto info = ReadWavInfo(file, error);
    if (!info) return std::nullopt;
    return LoadedClipData{info->Length(), nullptr};
}

}  // namespace engine
