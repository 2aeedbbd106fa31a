/*
 * Checks that a folder has one lock holder at a time, within one process and across two, and that
 * the lock is free again once its holder lets go or dies. Take answers an error code, so a false
 * result means that the lock was taken.
 */
#include "engine/files/FolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/prefs/PrefsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using prefs_test::TempFolder;

constexpr std::errc kHeld = std::errc::resource_unavailable_try_again;

TEST(FolderLockTest, OneHolderAtATimeAndFreeOnceItLetsGo) {
    TempFolder folder;
    engine::FolderLock first;
    ASSERT_FALSE(first.Take(folder.Path()));
    EXPECT_TRUE(first.Held());

    engine::FolderLock second;
    EXPECT_EQ(second.Take(folder.Path()), kHeld);
    EXPECT_FALSE(second.Held());

    // The lock goes along with the move: the folder stays held although its first owner gave it
    // up. Assigning an empty lock then releases it.
    engine::FolderLock moved = std::move(first);
    EXPECT_EQ(second.Take(folder.Path()), kHeld);
    moved = engine::FolderLock();
    EXPECT_FALSE(second.Take(folder.Path()));
}

TEST(FolderLockTest, ALockFileThatIsALinkIsRefusedAndItsTargetLeftAlone) {
    TempFolder folder;
    TempFolder elsewhere;
    const fs::path target = elsewhere.Path() / "mine";
    prefs_test::WriteFile(target, "keep");
    fs::create_symlink(target, folder.Path() / engine::FolderLock::kFileName);

    engine::FolderLock lock;
    EXPECT_TRUE(lock.Take(folder.Path()));
    EXPECT_EQ(prefs_test::ReadFile(target), "keep");
}

// A game killed outright must not keep its folder from the next start.
TEST(FolderLockTest, TheSystemDropsTheLockOfAKilledProcess) {
    TempFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::FolderLock held;
        // _exit ends the child without the destructors and exit handlers it inherited from the
        // test process.
        if (held.Take(folder.Path())) _exit(1);
        pause();
        _exit(0);
    }
    engine::FolderLock probe;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The probe may get the lock before the child does. It then lets go and tries again after 5
    // ms, for 10 seconds at most.
    while (probe.Take(folder.Path()) != kHeld && std::chrono::steady_clock::now() < deadline) {
        probe = engine::FolderLock();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(probe.Held());
    kill(child, SIGKILL);
    int status = 0;
    // Returns once the child has ended, so the last Take cannot come before the system has dropped
    // the lock.
    waitpid(child, &status, 0);
    EXPECT_FALSE(probe.Take(folder.Path()));
}

}  // namespace
