// What the command line makes of the ad stand-ins: a player's start has no ad network, so the game
// goes on as with one that has nothing to show; only a developer's --ads brings the stand-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TestCaseNames.h"
#include "app/Options.h"
#include "game/collection/TextInGame.h"
#include "game/ui/EndOfPlayTestSupport.h"
#include "game/ui/GameOverPopup.h"
#include "game/ui/GameOverPopupWithAds.h"
#include "game/ui/NotificationText.h"
#include "game/ui/RevivalPopup.h"
#include "host/DesktopPlugins.h"
#include "host/HostTestSupport.h"

namespace {

using endofplay_test::Showing;

struct CommandLine {
    std::string name;
    std::vector<std::string> arguments;
    bool standIns;  // the stand-ins have ads to show
    std::string Name() const { return name; }
    friend void PrintTo(const CommandLine& c, std::ostream* os) { *os << c.name; }
};

// The stand-ins' settings the program starts with for these arguments.
host::HostOptions StandInsFor(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "eggsling");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    const app::ParseResult parsed = app::ParseOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(parsed.options.has_value());
    return app::StandInOptions(parsed.options.value_or(app::Options{}));
}

bool NoVideoNoticeShown() {
    NotificationText* notice = NotificationText::Instance();
    return notice && notice->text && notice->text->Object().ActiveInHierarchy() &&
           notice->text->text == TextInGame::NO_VIDEO_REWARD_EN;
}

bool ResultShown() {
    return Showing<GameOverPopup>() != nullptr || Showing<GameOverPopupWithAds>() != nullptr;
}

class StandInAdsChoiceTest : public ::testing::TestWithParam<CommandLine> {};

TEST_P(StandInAdsChoiceTest, TheBannerShowsOnlyWithTheStandIns) {
    host_test::HostFixture f(StandInsFor(GetParam().arguments));
    f.StartAds();
    f.ads->ShowBanner(0);
    f.Settle();
    EXPECT_EQ(f.AdsShown().bannerVisible, GetParam().standIns);
    EXPECT_EQ(f.ads->GetHeightBanner() > 0, GetParam().standIns);
}

// An endless game lost for the first time, with the revival offer up.
class StandInAdsGameTest : public StandInAdsChoiceTest {
  protected:
    void SetUp() override {
        PrefData::SetReviveCount(0);
        play.StepSeconds(1);
        ASSERT_NO_FATAL_FAILURE(endofplay_test::PushPastTheLine(play.GetBoard()));
        play.StepSeconds(2.1);
        offer = Showing<RevivalPopup>();
        ASSERT_NE(offer, nullptr);
    }

    gameplay_test::GamePlay play;
    // Goes before the engine does.
    std::unique_ptr<host::DesktopPlugins> plugins = std::make_unique<host::DesktopPlugins>(
        play.Harness().GetEngine(), StandInsFor(GetParam().arguments), std::filesystem::path{});
    RevivalPopup* offer = nullptr;
};

TEST_P(StandInAdsGameTest, TheRevivalOfferPlaysAVideoOrSaysThereIsNone) {
    endofplay_test::Tap(play, offer->btnRevive.Get());
    plugins->Callbacks().WaitIdle();
    play.Step();
    const auto& video = plugins->Ads().FullScreen();
    EXPECT_EQ(video.has_value(), GetParam().standIns);
    if (video) {
        EXPECT_EQ(video->kind, host::AdsPlugin::Kind::Rewarded);
    }
    EXPECT_EQ(NoVideoNoticeShown(), !GetParam().standIns);
}

TEST_P(StandInAdsGameTest, AnInterstitialComesBeforeTheResultOnlyWithTheStandIns) {
    // The offer runs out, and the result is due 2.5 s after.
    play.StepSeconds(8.2 + 2.6);
    const auto& interstitial = plugins->Ads().FullScreen();
    EXPECT_EQ(interstitial.has_value(), GetParam().standIns);
    if (interstitial) {
        EXPECT_EQ(interstitial->kind, host::AdsPlugin::Kind::Interstitial);
    }
    EXPECT_EQ(ResultShown(), !GetParam().standIns);
}

const auto kCommandLines = ::testing::Values(CommandLine{"PlayersStart", {}, false},
                                             CommandLine{"AdsNever", {"--ads", "never"}, false},
                                             CommandLine{"AdsAlways", {"--ads", "always"}, true});
INSTANTIATE_TEST_SUITE_P(CommandLines, StandInAdsChoiceTest, kCommandLines, PrintedCaseName());
INSTANTIATE_TEST_SUITE_P(CommandLines, StandInAdsGameTest, kCommandLines, PrintedCaseName());

}  // namespace
