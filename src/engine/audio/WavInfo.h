#pragma once
// The format and size of a WAV file, read from its header without decoding the samples.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::uint64_t dataBytes = 0;

    double Length() const {
        return static_cast<double>(dataBytes) / (sampleRate * channels * (bitsPerSample / 8));
    }
};

// An empty result comes with the reason in `error`.
std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file, std::string& error);

}  // namespace engine
