/*
 * Walks the chunks of a RIFF/WAVE file to find the sample format and the size of the sample data.
 * ParseFormat has to accept the format before a data chunk counts, so a returned info has a
 * positive rate and channel count and samples of whole bytes, which Length() divides by.
 */
#include "engine/audio/WavInfo.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kFormatBytes = 16;

// Goes from the highest byte down: the bytes 0x22 0x56 give 0x5622, which is 22050. The caller
// makes sure that `count` bytes, at most 4, exist at `at`.
std::uint32_t ReadLittle(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool ParseFormat(std::string_view fmt, WavInfo& info, std::string& error) {
    if (fmt.size() < kFormatBytes) {
        error = "format chunk is too short";
        return false;
    }
    const auto tag = ReadLittle(fmt, 0, 2);
    if (tag != kFormatPcm && tag != kFormatFloat && tag != kFormatExtensible) {
        error = "samples are compressed (format " + std::to_string(tag) + ")";
        return false;
    }
    info.channels = static_cast<int>(ReadLittle(fmt, 2, 2));
    // A rate beyond the int range turns negative here and is refused below.
    info.sampleRate = static_cast<int>(ReadLittle(fmt, 4, 4));
    info.bitsPerSample = static_cast<int>(ReadLittle(fmt, 14, 2));
    const bool sizeKnown = info.bitsPerSample == 8 || info.bitsPerSample == 16 ||
                           info.bitsPerSample == 24 || info.bitsPerSample == 32;
    if (info.channels <= 0 || info.sampleRate <= 0 || !sizeKnown) {
        error = "format chunk is invalid";
        return false;
    }
    return true;
}

}  // namespace

std::optional<WavInfo> ReadWavInfo(std::string_view bytes, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a WAV file";
        return std::nullopt;
    }
    WavInfo info;
    bool hasFormat = false;
    std::size_t at = 12;
    // `at` stays within the file, so this unsigned subtraction cannot wrap.
    while (bytes.size() - at >= kChunkHeaderBytes) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = ReadLittle(bytes, at + 4, 4);
        at += kChunkHeaderBytes;
        // Writers that stream leave the data size open; the file itself tells how much there is.
        const std::size_t available = std::min(size, bytes.size() - at);
        if (id == "fmt ") {
            if (!ParseFormat(bytes.substr(at, available), info, error)) return std::nullopt;
            hasFormat = true;
        } else if (id == "data") {
            if (!hasFormat) break;
            info.dataBytes = available;
            return info;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6. One that runs past the
        // file ends the search.
        if (size + (size & 1) > bytes.size() - at) break;
        at += size + (size & 1);
    }
    error = hasFormat ? "no sample data" : "no format chunk before the samples";
    return std::nullopt;
}

}  // namespace engine
