#pragma once
// A fresh in-memory store and a scene with a sound manager, for tests of the player records and
// the sounds their setters play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/Harness.h"
#include "game/collection/AchievementData.h"
#include "game/save/PrefData.h"
#include "game/sound/SoundManagerBuilder.h"

class RecordsWithSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs().OpenInMemory();
        h.Scenes().Register(
            {0, "Tests/Save/WithSound", [](engine::World& w) { AddSoundManager(w); }});
        h.LoadScene(0);
        h.GetEngine().Audio().ClearPlayHistory();
    }
    void TearDown() override { engine::Prefs().OpenInMemory(); }

    std::vector<std::string> Sounds() {
        std::vector<std::string> clips;
        for (const auto& record : h.GetEngine().Audio().PlayHistory()) clips.push_back(record.clip);
        return clips;
    }

    // The counter of the achievement that unlocking a character feeds.
    static int UnlockCounter() {
        return PrefData::GetInt(AchievementData::Instance().GetAchievement(4)->PrefKey);
    }

    engine::testing::Harness h;
};
