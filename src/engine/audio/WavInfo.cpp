#include "engine/audio/WavInfo.h"

#include <array>
#include <fstream>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t ReadLittle(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

bool ReadBytes(std::istream& in, unsigned char* out, std::streamsize count) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out), count));
}

bool ParseFormat(std::istream& in, std::uint32_t size, WavInfo& info, std::string& error) {
    std::array<unsigned char, 16> fmt{};
    if (size < fmt.size() || !ReadBytes(in, fmt.data(), fmt.size())) {
        error = "format chunk is too short";
        return false;
    }
    const auto tag = ReadLittle(&fmt[0], 2);
    if (tag != kFormatPcm && tag != kFormatFloat && tag != kFormatExtensible) {
        error = "samples are compressed (format " + std::to_string(tag) + ")";
        return false;
    }
    info.channels = static_cast<int>(ReadLittle(&fmt[2], 2));
    info.sampleRate = static_cast<int>(ReadLittle(&fmt[4], 4));
    info.bitsPerSample = static_cast<int>(ReadLittle(&fmt[14], 2));
    const bool sizeKnown = info.bitsPerSample == 8 || info.bitsPerSample == 16 ||
                           info.bitsPerSample == 24 || info.bitsPerSample == 32;
    if (info.channels <= 0 || info.sampleRate <= 0 || !sizeKnown) {
        error = "format chunk is invalid";
        return false;
    }
    in.seekg(size - fmt.size() + (size & 1), std::ios::cur);
    return true;
}

}  // namespace

std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "file not found";
        return std::nullopt;
    }
    std::array<unsigned char, 12> riff{};
    if (!ReadBytes(in, riff.data(), riff.size()) ||
        std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
        std::string(riff.begin() + 8, riff.end()) != "WAVE") {
        error = "not a WAV file";
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const auto fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(riff.size());

    WavInfo info;
    bool hasFormat = false;
    std::array<unsigned char, 8> chunk{};
    while (ReadBytes(in, chunk.data(), chunk.size())) {
        const std::string id(chunk.begin(), chunk.begin() + 4);
        const auto size = ReadLittle(&chunk[4], 4);
        if (id == "fmt ") {
            if (!ParseFormat(in, size, info, error)) return std::nullopt;
            hasFormat = true;
        } else if (id == "data") {
            if (!hasFormat) break;
            // Writers that stream leave the size open; the file itself tells how much there is.
            const auto available = fileSize - static_cast<std::uint64_t>(in.tellg());
            info.dataBytes = std::min<std::uint64_t>(size, available);
            return info;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    error = hasFormat ? "no sample data" : "no format chunk before the samples";
    return std::nullopt;
}

}  // namespace engine
