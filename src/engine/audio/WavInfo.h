#pragma once
// The format and size of a WAV file, read from its header without decoding the samples.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// Reads the header at the start of a WAV file's `bytes`; an empty result comes with the reason in
// `error`.
std::optional<WavInfo> ReadWavInfo(std::string_view bytes, std::string& error);

}  // namespace engine
