/*
 * Checks that each sound in the table can be loaded and has a length and format that fit its use.
 * One parameterised test runs per entry: it builds the path under the device's asset folder, loads
 * the clip through a headless AudioSystem, then reads the same file again with ReadWavInfo to
 * check the format. A missing file therefore fails under its own test name and the other entries
 * still run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavInfo.h"
#include "engine/device/Device.h"

namespace engine {
namespace {

struct SoundFile {
    const char* name;
    // Chooses the accepted length: 20 to 40 seconds when true, 0.02 to 3 seconds when false.
    bool music;
};

// Every clip the sound manager plays, by the name it is asked for (and the click of its buttons).
const SoundFile kSounds[] = {
    {"fail", false},
    {"warning", false},
    {"start", false},
    {"bombsound(Itemboom)", false},
    {"BuySound", false},
    {"REVIVAL", false},
    {"CLOCK", false},
    {"SHOW_POPUP", false},
    {"MAP_MOVE", false},
    {"EGG_IS_BROKEN", false},
    {"EGGTOUCH", false},
    {"ADD_EGG", false},
    {"COLLECT_ACHIEVEMENT", false},
    {"SET_CUR_BGR_AND_CHAR", false},
    {"NEW_CHARACTER_PIECE", false},
    {"ALL_EGGS_FALL_DOWN", false},
    {"SOUND_KLB", false},
    {"SOUND_SHOOT", false},
    {"SOUND_ADD_SCORE", false},
    {"SOUND_CHAR_COMBO_1", false},
    {"SOUND_CHAR_COMBO_2", false},
    {"SOUND_CHAR_COMBO_3", false},
    {"SOUND_CHAR_COMBO_5", false},
    {"SOUND_CHAR_COMBO_7", false},
    {"clickEffect", false},
    {"backgroundmusicingame", true},
    {"backgroundmusichome", true},
};

// GoogleTest finds this through the argument's type and prints the name; without it a failure
// would show the struct's raw bytes.
void PrintTo(const SoundFile& sound, std::ostream* out) {
    *out << sound.name;
}

class SoundAssetsTest : public ::testing::TestWithParam<SoundFile> {};

TEST_P(SoundAssetsTest, ClipLoadsWithAPlausibleLength) {
    const SoundFile sound = GetParam();
    const auto file =
        std::filesystem::path(Device().assetPath) / "sounds" / (std::string(sound.name) + ".wav");
    auto system = AudioSystem::CreateHeadless();
    const auto clip = system->LoadClip(file);
    // Has to stop the test on failure, because clip is dereferenced from here on.
    ASSERT_TRUE(clip) << file;
    EXPECT_EQ(clip->Name(), sound.name);
    if (sound.music) {
        EXPECT_GE(clip->Length(), 20.0);
        EXPECT_LE(clip->Length(), 40.0);
    } else {
        EXPECT_GE(clip->Length(), 0.02);
        EXPECT_LE(clip->Length(), 3.0);
    }

    std::string error;
    const auto info = ReadWavInfo(audiotest::FileBytes(file), error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->bitsPerSample, 16);
}

INSTANTIATE_TEST_SUITE_P(AllSounds, SoundAssetsTest, ::testing::ValuesIn(kSounds),
                         [](const auto& info) {
                             // Test names may not hold characters such as brackets, so
                             // bombsound(Itemboom) becomes bombsoundItemboom. Entries must still
                             // differ once those characters are gone.
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace engine
