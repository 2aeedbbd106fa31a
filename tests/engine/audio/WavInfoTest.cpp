/*
 * Tests ReadWavInfo on WAV bytes built in memory from a WavSpec, so no sound files are needed.
 * Good headers must give the right channels, rate and length; bad input must give no result and a
 * message in the error string.
 */
#include "engine/audio/WavInfo.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"

namespace engine {
namespace {

using audiotest::WavBytes;
using audiotest::WavSpec;

struct GoodCase {
    const char* name;
    WavSpec wav;
    int channels;
    int sampleRate;
    // In seconds, frames divided by sample rate: the stereo case has 22050 frames at 44100 a
    // second, so 0.5. The channel count does not enter into it.
    double length;
};

TEST(WavInfoTest, ReadsFormatAndLengthFromTheHeader) {
    const GoodCase cases[] = {
        {"mono", WavSpec(), 1, 22050, 1.0},
        {"stereo", WavSpec().Channels(2).Rate(44100).Frames(22050), 2, 44100, 0.5},
        {"extra chunk", WavSpec().Frames(11025).Extra("INFOabc"), 1, 22050, 0.5},
        {"streamed size", WavSpec().Frames(2205).Declared(0xFFFFFFFF), 1, 22050, 0.1},
        {"float", WavSpec().Format(3).Bits(32).Frames(44100), 1, 22050, 2.0},
    };
    // The streamed case declares a data size of 0xFFFFFFFF but holds 2205 frames, so 0.1 seconds
    // is only reached by measuring the bytes that are there.
    for (const auto& c : cases) {
        std::string error;
        const auto info = ReadWavInfo(WavBytes(c.wav), error);
        ASSERT_TRUE(info) << c.name << ": " << error;
        EXPECT_EQ(info->channels, c.channels) << c.name;
        EXPECT_EQ(info->sampleRate, c.sampleRate) << c.name;
        EXPECT_DOUBLE_EQ(info->Length(), c.length) << c.name;
    }
}

TEST(WavInfoTest, RejectsFilesItCannotMeasure) {
    const std::string good = WavBytes(WavSpec());
    std::string noData = WavBytes(WavSpec().Frames(0));
    // A chunk header is a four-byte id and a four-byte size.
    noData.resize(noData.size() - 8);  // drop the empty data chunk's header
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "this is not a sound at all"},
        {"compressed", WavBytes(WavSpec().Format(2))},
        {"zero channels", WavBytes(WavSpec().Channels(0))},
        {"no data", noData},
        {"cut in the header", good.substr(0, 30)},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadWavInfo(c.bytes, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

}  // namespace
}  // namespace engine
