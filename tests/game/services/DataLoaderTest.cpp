/*
 * Checks which of two configured hosts a load is sent to, how a failed load is retried, and which
 * callbacks the caller gets. The table cases set mDomainCorrect by hand and ask getCorrectUrl for
 * a rewritten link, with no request sent; the load cases go through LoadData or Fetch to loopback
 * servers and ports. Answers arrive while the game steps, so a test that expects one starts the
 * load, steps until its callback has run, and only then reads the counts. The site content is
 * declared before its server because the server answers from it and counts hits in it.
 */
#include "game/services/DataLoader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>

#include "TestCaseNames.h"
#include "game/services/RemoteNoticeTestSupport.h"

namespace {

using namespace notice_test;

constexpr const char* kHostA = "a.example.test";
constexpr const char* kHostB = "b.example.test";

// An attempt of 0 is the first try and 1 the retry. An empty domainCorrect means that no host has
// answered yet.
struct RewriteCase {
    const char* name;
    const char* domainCorrect;
    const char* link;
    int attempt;
    const char* result;
    // GoogleTest prints a parameter through this operator; without it a failing case would be
    // shown as raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const RewriteCase& c) {
        return out << c.name;
    }
};

class DataLoaderRewriteTest : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(DataLoaderRewriteTest, PicksTheHostForTheAttempt) {
    const RewriteCase& c = GetParam();
    NoticeGame game(Settings(kHostA, kHostB, 7982));
    game.Loader().mDomainCorrect = c.domainCorrect;
    EXPECT_EQ(game.Loader().getCorrectUrl(c.link, c.attempt), c.result);
}

// With a known good host, attempt 0 moves to it and attempt 1 moves away from it: with A known, a
// link to A gives A, then B. With none known, attempt 0 keeps the link and attempt 1 swaps A and
// B, while a link naming neither host stays as it is. KnownGoodFirstMovesToIt has the host in its
// query too and expects both places changed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataLoaderRewriteTest,
    ::testing::Values(RewriteCase{"KnownGoodFirstKeepsIt", kHostA, "http://a.example.test/x", 0,
                                  "http://a.example.test/x"},
                      RewriteCase{"KnownGoodFirstMovesToIt", kHostA,
                                  "http://b.example.test/x?h=b.example.test", 0,
                                  "http://a.example.test/x?h=a.example.test"},
                      RewriteCase{"KnownGoodIsHostB", kHostB, "http://a.example.test/x", 0,
                                  "http://b.example.test/x"},
                      RewriteCase{"KnownGoodRetryMovesAway", kHostA, "http://a.example.test/x", 1,
                                  "http://b.example.test/x"},
                      RewriteCase{"KnownGoodRetryOfOtherKeepsIt", kHostA, "http://b.example.test/x",
                                  1, "http://b.example.test/x"},
                      RewriteCase{"UnknownFirstKeepsIt", "", "http://b.example.test/x", 0,
                                  "http://b.example.test/x"},
                      RewriteCase{"UnknownRetryOfAGoesToB", "", "http://a.example.test/x", 1,
                                  "http://b.example.test/x"},
                      RewriteCase{"UnknownRetryOfBGoesToA", "", "http://b.example.test/x", 1,
                                  "http://a.example.test/x"},
                      RewriteCase{"UnknownRetryOfNeitherKeepsIt", "", "http://c.example.test/x", 1,
                                  "http://c.example.test/x"}),
    PrintedCaseName());

// Counts what a load reported.
struct Outcome {
    int started = 0;
    int failed = 0;
    int succeeded = 0;
    std::string body;

    // The callbacks hold this, so the Outcome must stay in place until the load has ended.
    void Load(DataLoader& loader, const std::string& link, bool isCheck) {
        loader.LoadData(
            link, [this] { ++started; }, [this] { ++failed; },
            [this](const std::string& bytes) {
                ++succeeded;
                body = bytes;
            },
            isCheck);
    }
    // A start alone does not count, so waiting on Done goes on until the load has succeeded or
    // failed.
    bool Done() const { return failed + succeeded > 0; }
};

std::string NoticeUrl(const std::string& host, int port) {
    return "http://" + host + ":" + std::to_string(port) + kNoticePath;
}

TEST(DataLoaderTest, HostBFailingIsRetriedOnHostAWhichIsThenTriedFirst) {
    SiteContent site;
    site.notice = "{}";
    auto server = ServeSite(site);
    // Both hosts share one port, so the host name alone decides whether the server is reached.
    NoticeGame game(Settings(kServedHost, kRefusingHost, server->Port()));
    Outcome first;
    first.Load(game.Loader(), NoticeUrl(kRefusingHost, server->Port()), true);
    ASSERT_TRUE(game.StepUntil([&] { return first.Done(); }));
    // The load needed two tries, yet started is reported once for the load and not once for each
    // try.
    EXPECT_EQ(first.started, 1);
    EXPECT_EQ(first.succeeded, 1);
    EXPECT_EQ(first.body, "{}");
    EXPECT_EQ(game.Loader().mDomainCorrect, kServedHost);

    // Host B is not tried again: the load goes to host A at once.
    Outcome later;
    later.Load(game.Loader(), NoticeUrl(kRefusingHost, server->Port()), true);
    ASSERT_TRUE(game.StepUntil([&] { return later.Done(); }));
    EXPECT_EQ(later.succeeded, 1);
    // One hit comes from each load. A refused try on host B would leave no hit here, so the
    // getCorrectUrl check below is what shows that attempt 0 now goes to host A.
    EXPECT_EQ(site.noticeHits, 2);
    EXPECT_EQ(game.Loader().getCorrectUrl(NoticeUrl(kRefusingHost, 1), 0),
              NoticeUrl(kServedHost, 1));
}

TEST(DataLoaderTest, BothHostsFailingReportsOneFailure) {
    LoopbackPort refusing(LoopbackPort::Kind::Refusing);
    NoticeGame game(Settings(kServedHost, kRefusingHost, refusing.Port()));
    engine::testing::LogCapture log;
    Outcome outcome;
    outcome.Load(game.Loader(), NoticeUrl(kRefusingHost, refusing.Port()), true);
    ASSERT_TRUE(game.StepUntil([&] { return outcome.Done(); }));
    // A few more frames give a second, unwanted failure report the chance to show up.
    game.harness.Step(5);
    EXPECT_EQ(outcome.started, 1);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.succeeded, 0);
    // No host is remembered after a full failure, so the next load again starts with the host in
    // its own link.
    EXPECT_TRUE(game.Loader().mDomainCorrect.empty());
    EXPECT_EQ(log.Count("[DataLoader] Load failed"), 1);
}

TEST(DataLoaderTest, UncheckedLoadIsNotRetried) {
    SiteContent site;
    site.noticeStatus = 500;
    auto server = ServeSite(site);
    NoticeGame game(Settings(kServedHost, kRefusingHost, server->Port()));
    Outcome outcome;
    // With isCheck false the first bad answer is final: the status 500 goes straight to the
    // failure callback.
    outcome.Load(game.Loader(), NoticeUrl(kServedHost, server->Port()), false);
    ASSERT_TRUE(game.StepUntil([&] { return outcome.Done(); }));
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(site.noticeHits, 1);
}

// With one host named there is no other to try: the address is not rewritten to an empty host.
TEST(DataLoaderTest, CheckedLoadWithOneHostIsTriedOnce) {
    SiteContent site;
    site.noticeStatus = 500;
    auto server = ServeSite(site);
    NoticeGame game(Settings("", kServedHost, server->Port()));
    engine::testing::LogCapture log;
    Outcome outcome;
    const std::string url = NoticeUrl(kServedHost, server->Port());
    outcome.Load(game.Loader(), url, true);
    ASSERT_TRUE(game.StepUntil([&] { return outcome.Done(); }));
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(site.noticeHits, 1);
    EXPECT_EQ(log.Count("[DataLoader] Load failed: " + url), 1);
    // The line above counts failures for the unchanged address; this one counts them for any
    // address, so a line about a rewritten one would be caught.
    EXPECT_EQ(log.Count("[DataLoader] Load failed"), 1);
}

// Slow work on an answer never holds up a frame; the answer itself reaches the game on its thread.
TEST(DataLoaderTest, WorkOnTheAnswerRunsOffTheMainThreadAndTheAnswerOnIt) {
    SiteContent site;
    site.notice = "{}";
    auto server = ServeSite(site);
    NoticeGame game(Settings(kServedHost, kRefusingHost, server->Port()));
    // The test body steps the game itself, so its own thread is the game's main thread.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id workThread, doneThread;
    std::string seen;
    bool done = false;
    game.Loader().Fetch(
        {NoticeUrl(kServedHost, server->Port()), 10, DataLoader::kMaxLoadBytes},
        [&](const engine::HttpResponse& response) {
            doneThread = std::this_thread::get_id();
            seen = response.body;
            done = true;
        },
        [&](engine::HttpResponse& response) {
            workThread = std::this_thread::get_id();
            response.body += " worked";
        });
    ASSERT_TRUE(game.StepUntil([&] { return done; }));
    EXPECT_NE(workThread, mainThread);
    EXPECT_EQ(doneThread, mainThread);
    // The added text shows that the work ran first and that its change to the response reached the
    // final callback.
    EXPECT_EQ(seen, "{} worked");
}

TEST(DataLoaderTest, EmptyLinkDoesNothing) {
    NoticeGame game(Settings(kServedHost, kRefusingHost, 1));
    Outcome outcome;
    outcome.Load(game.Loader(), "", true);
    // There is no callback to wait for, not even started, so the test steps a fixed number of
    // frames.
    game.harness.Step(3);
    EXPECT_EQ(outcome.started, 0);
    EXPECT_FALSE(outcome.Done());
}

}  // namespace
