/*
 * Exercises sequences, coroutines that a component starts and that stepped frames resume. Most
 * tests step in frames of 0.1 seconds and read the host's journal, where the coroutine's marks sit
 * between the host's own frame entries and so show at which point of a frame it resumed. A
 * sequence belongs to the component that started it: deactivating the object ends it, and an
 * inactive component cannot start one. An exception ends only the sequence that threw it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace {

using engine::Sequence;

class Host : public engine::Component {
  public:
    std::vector<std::string> journal;

  protected:
    void OnFrame() override { journal.push_back("frame"); }
};

class SequenceTest : public ::testing::Test {
  protected:
    engine::testing::Harness harness;
    // Needs the harness above it to be initialised first. The world owns the component, so the
    // pointer holds only while the host object lives.
    Host* host = harness.GetWorld().CreateObject("host").AddComponent<Host>();
    static constexpr double kDt = 0.1;
};

// The coroutine keeps a reference to the journal across its wait, so the journal must outlive the
// sequence; seconds is copied into the coroutine frame.
Sequence Waits(std::vector<std::string>& journal, double seconds) {
    journal.push_back("begin");
    co_await engine::Wait(seconds);
    journal.push_back("after wait");
}

TEST_F(SequenceTest, RunsAtOnceToItsFirstWaitThenResumesWhenTimeHasPassed) {
    host->StartSequence(Waits(host->journal, 0.25));
    EXPECT_EQ(host->journal, (std::vector<std::string>{"begin"}));
    // Two frames make 0.2 seconds, short of 0.25; the third makes 0.3 and lets the wait end.
    harness.Step(2, kDt);
    EXPECT_EQ(host->journal.back(), "frame");
    harness.Step(1, kDt);
    // Sequences resume after the frame's OnFrame.
    EXPECT_EQ(host->journal,
              (std::vector<std::string>{"begin", "frame", "frame", "frame", "after wait"}));
}

TEST_F(SequenceTest, ScaledWaitsStopWithTheTimeScaleButRealtimeWaitsDoNot) {
    bool scaledDone = false, realDone = false;
    // A coroutine lambda's captures live in the lambda object, not in the coroutine frame. The
    // lambda is therefore held in a local variable that outlives the steps.
    auto scaled = [&]() -> Sequence {
        co_await engine::Wait(0.2);
        scaledDone = true;
    };
    auto real = [&]() -> Sequence {
        co_await engine::WaitRealtime(0.2);
        realDone = true;
    };
    host->StartSequence(scaled());
    host->StartSequence(real());
    engine::Time::SetTimeScale(0);
    // Five frames make 0.5 seconds of real time, past the 0.2 waited for, while scaled time stands
    // still.
    harness.Step(5, kDt);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    engine::Time::SetTimeScale(1);
    harness.Step(3, kDt);
    EXPECT_TRUE(scaledDone);
}

TEST_F(SequenceTest, NextFrameAndEndOfFrameResumeAtTheirPoints) {
    auto steps = [this]() -> Sequence {
        co_await engine::NextFrame();
        host->journal.push_back("next frame");
        // Awaited during a frame, this resumes at the end of that same frame. Awaited again from
        // there, it resumes at the end of the following one.
        co_await engine::EndOfFrame();
        host->journal.push_back("end of frame");
        co_await engine::EndOfFrame();
        host->journal.push_back("end of next frame");
    };
    host->StartSequence(steps());
    harness.Step(1, kDt);
    harness.Step(1, kDt);
    EXPECT_EQ(host->journal, (std::vector<std::string>{"frame", "next frame", "end of frame",
                                                       "frame", "end of next frame"}));
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
    auto inner = [this]() -> Sequence {
        host->journal.push_back("inner");
        co_await engine::Wait(0.1);
        host->journal.push_back("inner done");
    };
    auto outer = [&, this]() -> Sequence {
        // The inner sequence starts at once as part of the outer, before any frame. When it
        // finishes, the outer goes on in the same frame.
        co_await inner();
        host->journal.push_back("outer done");
    };
    host->StartSequence(outer());
    harness.Step(1, kDt);
    EXPECT_EQ(host->journal,
              (std::vector<std::string>{"inner", "frame", "inner done", "outer done"}));
}

TEST_F(SequenceTest, DeactivatingTheOwnerStopsItsSequences) {
    auto sequence = Waits(host->journal, 0.1);
    const auto id = host->StartSequence(std::move(sequence));
    auto& sequencer = harness.GetWorld().Sequences();
    EXPECT_TRUE(sequencer.IsRunning(id));
    host->Object().SetActive(false);
    EXPECT_FALSE(sequencer.IsRunning(id));
    // Reactivating the object does not revive a stopped sequence, so its last mark never appears.
    host->Object().SetActive(true);
    harness.Step(3, kDt);
    EXPECT_EQ(std::count(host->journal.begin(), host->journal.end(), "after wait"), 0);
}

TEST_F(SequenceTest, InactiveComponentCannotStartASequence) {
    host->Object().SetActive(false);
    // Calling Waits only creates the coroutine; its body begins in StartSequence. A refused start
    // gives id 0 and leaves even the first mark unwritten.
    EXPECT_EQ(host->StartSequence(Waits(host->journal, 0.1)), 0u);
    EXPECT_TRUE(host->journal.empty());
}

TEST_F(SequenceTest, ASequenceMayDeactivateItsOwnObject) {
    int after = 0;
    auto selfStop = [&, this]() -> Sequence {
        co_await engine::NextFrame();
        // Stops the very sequence that is running this line. It must not resume after its next
        // wait, and the sequencer must end up holding nothing.
        host->Object().SetActive(false);
        co_await engine::NextFrame();
        ++after;
    };
    host->StartSequence(selfStop());
    harness.Step(3, kDt);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(harness.GetWorld().Sequences().Count(), 0u);
}

TEST_F(SequenceTest, AnErrorInsideASequenceIsLoggedAndEndsOnlyThatSequence) {
    engine::testing::LogCapture log;
    auto failing = []() -> Sequence {
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    };
    host->StartSequence(failing());
    host->StartSequence(Waits(host->journal, 0.05));
    // The first frame covers both the throw and the 0.05 second wait, so the second sequence
    // finishes beside the failing one. The second frame shows that the host still runs, which is
    // why frame comes last.
    harness.Step(2, kDt);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(host->journal.back(), "frame");
    EXPECT_NE(std::find(host->journal.begin(), host->journal.end(), "after wait"),
              host->journal.end());
}

}  // namespace
