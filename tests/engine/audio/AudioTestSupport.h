#pragma once
// Small WAV files written on the spot and a capture of the log, for the audio tests.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace audiotest {

// The defaults give one second of 16-bit mono PCM, tag 1 being PCM. The setters return the spec
// itself, so a test can chain just what differs, as in WavSpec().Format(3).Frames(11025).
struct WavSpec {
    std::uint16_t formatTag = 1;
    int channels = 1;
    int sampleRate = 22050;
    int bitsPerSample = 16;
    int frames = 22050;
    // A chunk the reader must skip, placed before the samples.
    std::optional<std::string> extraChunk;
    // What the header claims, when it differs from the samples written.
    std::optional<std::uint32_t> declaredDataBytes;

    WavSpec& Format(std::uint16_t tag) { return formatTag = tag, *this; }
    WavSpec& Channels(int count) { return channels = count, *this; }
    WavSpec& Rate(int hertz) { return sampleRate = hertz, *this; }
    WavSpec& Bits(int bits) { return bitsPerSample = bits, *this; }
    WavSpec& Frames(int count) { return frames = count, *this; }
    WavSpec& Extra(std::string chunk) { return extraChunk = std::move(chunk), *this; }
    WavSpec& Declared(std::uint32_t bytes) { return declaredDataBytes = bytes, *this; }
};

// WAV numbers are stored lowest byte first: 22050 is 0x5622, so two bytes give 22 56 and four give
// 22 56 00 00. At most 4 bytes may be asked for, the width of the value.
inline void PutLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The id has to be four characters long. The size field leaves out the padding: a 3-byte body is
// declared as 3 but followed by a zero byte, because chunks start at even offsets.
inline void PutChunk(std::string& out, const std::string& id, const std::string& body) {
    out += id;
    PutLittle(out, static_cast<std::uint32_t>(body.size()), 4);
    out += body;
    if (body.size() % 2) out.push_back('\0');
}

inline std::string WavBytes(const WavSpec& wav) {
    // Bytes per frame over all channels: 1 * 16 / 8 = 2 by default, so 22050 frames take 44100
    // bytes.
    const int blockAlign = wav.channels * wav.bitsPerSample / 8;
    std::string fmt;
    PutLittle(fmt, wav.formatTag, 2);
    PutLittle(fmt, wav.channels, 2);
    PutLittle(fmt, wav.sampleRate, 4);
    PutLittle(fmt, wav.sampleRate * blockAlign, 4);
    PutLittle(fmt, blockAlign, 2);
    PutLittle(fmt, wav.bitsPerSample, 2);

    // "WAVE" belongs to the body because the RIFF size counts it: 4 + 24 for the format chunk + 8
    // + 44100 = 44136 with the defaults.
    std::string body = "WAVE";
    PutChunk(body, "fmt ", fmt);
    if (wav.extraChunk) PutChunk(body, "LIST", *wav.extraChunk);
    const std::string samples(static_cast<std::size_t>(wav.frames) * blockAlign, '\0');
    // Written by hand instead of with PutChunk, which would put in the true size and leave no way
    // to declare a false one.
    body += "data";
    PutLittle(body, wav.declaredDataBytes.value_or(static_cast<std::uint32_t>(samples.size())), 4);
    body += samples;

    std::string file = "RIFF";
    PutLittle(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

// In a folder of this process: ctest runs the cases of one test in processes side by side, and
// one reading the file while another writes it would read half a clip. The name stays as given:
// a clip is named after its file.
inline std::filesystem::path WriteTempFile(const std::string& name, const std::string& bytes) {
    const auto folder =
        std::filesystem::path(::testing::TempDir()) / ("audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A file that cannot be opened gives an empty string.
inline std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Collects what is logged while it lives.
class LogCapture {
  public:
    // The observer holds a pointer to this object, so the destructor has to remove it and the
    // object must not be copied.
    LogCapture()
        : id_(engine::AddLogObserver([this](engine::LogLevel level, const std::string& text) {
              if (level == engine::LogLevel::Warning) warnings.push_back(text);
              if (level == engine::LogLevel::Error) errors.push_back(text);
          })) {}
    ~LogCapture() { engine::RemoveLogObserver(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> warnings;
    std::vector<std::string> errors;

  private:
    // Declared after the vectors because its initialiser registers the observer, which may write
    // to them from then on.
    int id_;
};

}  // namespace audiotest
