#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/testing/Harness.h"

namespace {

namespace fs = std::filesystem;

// The sets of a frame are saved together when it ends.
constexpr int32_t kSetsPerFrame = 7;
constexpr int32_t kRecords = 100000;

std::string Key(int32_t record) {
    return "record-" + std::to_string(record);
}

int32_t IntValue(int32_t record) {
    return record * 7919 - 500000;
}
float FloatValue(int32_t record) {
    return static_cast<float>(record) * -0.25f;
}
// Long texts make each write take a while.
std::string TextValue(int32_t record) {
    return std::string(1000, static_cast<char>('a' + record % 26));
}

// Records cycle through the three types.
void SetRecord(engine::PreferenceStore& store, int32_t record) {
    switch (record % 3) {
        case 0:
            store.SetInt(Key(record), IntValue(record));
            break;
        case 1:
            store.SetFloat(Key(record), FloatValue(record));
            break;
        default:
            store.SetString(Key(record), TextValue(record));
            break;
    }
}

void ExpectRecord(const engine::PreferenceStore& store, int32_t record) {
    switch (record % 3) {
        case 0:
            EXPECT_EQ(store.GetInt(Key(record), 1), IntValue(record));
            break;
        case 1:
            EXPECT_EQ(store.GetFloat(Key(record), 1), FloatValue(record));
            break;
        default:
            EXPECT_EQ(store.GetString(Key(record)), TextValue(record));
            break;
    }
}

// Runs in the child: engine frames that each set a few records, as the game does, reporting the
// records of a frame once it has ended.
[[noreturn]] void PlayFrames(const fs::path& folder, int progress) {
    engine::Prefs().Open(folder);
    engine::testing::Harness harness;
    int32_t next = 0;
    harness.GetEngine().AddHook(engine::FramePhase::AfterFrame, [&next] {
        for (int32_t i = 0; i < kSetsPerFrame; ++i) SetRecord(engine::Prefs(), next++);
    });
    for (int32_t reported = 0; next < kRecords;) {
        harness.Step();
        for (; reported < next; ++reported)
            if (write(progress, &reported, sizeof reported) != sizeof reported) _exit(1);
    }
    _exit(0);
}

// Takes what the writer has reported so far without waiting.
void TakeReports(int progress, std::vector<int32_t>& reported) {
    int32_t record = 0;
    while (read(progress, &record, sizeof record) == sizeof record) reported.push_back(record);
}

// Once a record is reported, a reader at any moment sees a whole file holding at least that many.
void ExpectWholeFile(const fs::path& file, size_t reportedBefore) {
    if (reportedBefore == 0) return;
    const auto json = nlohmann::json::parse(prefs_test::ReadFile(file), nullptr, false);
    ASSERT_TRUE(json.is_object()) << "a reader saw a broken file";
    ASSERT_GE(json.size(), reportedBefore);
}

TEST(PreferenceStoreKillTest, KilledGameKeepsEveryRecordOfItsEndedFramesAndAValidFile) {
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        prefs_test::TempFolder folder;
        const fs::path file = folder.Path() / engine::PreferenceStore::kFileName;
        int pipeEnds[2];
        ASSERT_EQ(pipe2(pipeEnds, O_NONBLOCK), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            PlayFrames(folder.Path(), pipeEnds[1]);
        }
        close(pipeEnds[1]);

        std::vector<int32_t> reported;
        const size_t killAfter = 5 + 11 * round;
        while (reported.size() < killAfter && !::testing::Test::HasFatalFailure()) {
            TakeReports(pipeEnds[0], reported);
            ExpectWholeFile(file, reported.size());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(137 * round));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        TakeReports(pipeEnds[0], reported);
        close(pipeEnds[0]);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";

        const auto json = nlohmann::json::parse(prefs_test::ReadFile(file), nullptr, false);
        ASSERT_TRUE(json.is_object());
        // The frame in flight when the kill came may or may not have landed.
        EXPECT_GE(json.size(), reported.size());
        EXPECT_LE(json.size(), reported.size() + kSetsPerFrame);

        prefs_test::LogCapture log;
        const engine::PreferenceStore store(folder.Path());
        EXPECT_TRUE(log.Errors().empty());
        for (const int32_t record : reported) ExpectRecord(store, record);
    }
}

}  // namespace
