/*
 * Checks what rating and sharing do when the game calls GameHelper while a SharePlugin exists.
 * Each test creates the plug-in with a store address, makes the static call, and then looks at the
 * commands recorded by the launcher, the SDL clipboard, the log or the notice drawn on screen. The
 * plug-in has to exist before the call; the last test shows the call without one.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/device/RecordingLauncher.h"

#include "engine/testing/Harness.h"
#include "game/services/GameHelper.h"
#include "host/HostTestSupport.h"
#include "host/SharePlugin.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SharePluginTest : public ::testing::Test {
  protected:
    RecordingLauncher launcher;
    // One argument list per command, the program's name first.
    std::vector<std::vector<std::string>>& spawned = launcher.spawned;
};

TEST_F(SharePluginTest, RateOpensTheConfiguredStorePageWithoutAShell) {
    // A shell would act on the & and the $(...); here the address has to arrive unchanged as a
    // single argument.
    host::SharePlugin share("https://example.invalid/store?id=egg&x=$(reboot)");
    GameHelper::RateApp();
    EXPECT_THAT(spawned, ElementsAre(ElementsAre(
                             "xdg-open", "https://example.invalid/store?id=egg&x=$(reboot)")));
}

TEST_F(SharePluginTest, AStorePageThatIsNotAWebAddressIsRefused) {
    host::SharePlugin share("file:///etc/shadow");
    engine::testing::LogCapture log;
    GameHelper::RateApp();
    EXPECT_THAT(spawned, IsEmpty());
    EXPECT_TRUE(log.Contains("Refused to open"));
}

TEST_F(SharePluginTest, ShareAppPutsTheInvitationOnTheClipboard) {
    // The clipboard belongs to SDL's video part; the offscreen driver provides it without a
    // display and must be chosen before the start below.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block ends the plug-in's life before the video part is shut down.
        host::SharePlugin share("https://example.invalid/eggsling");
        GameHelper::ShareApp();
        char* text = SDL_GetClipboardText();
        EXPECT_STREQ(text, "Play eggsling! https://example.invalid/eggsling");
        // SDL hands over an allocated copy, which the caller frees.
        SDL_free(text);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

struct NoticeCase {
    std::string language;
    std::string notice;
};

class ShareNoticeTest : public ::testing::TestWithParam<NoticeCase> {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        engine::Device().language = GetParam().language;
    }
    void TearDown() override {
        // The language is global, so it is put back for later tests.
        engine::Device().language = "English";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

TEST_P(ShareNoticeTest, ASharedInvitationIsSaidOnScreenForAMoment) {
    host::SharePlugin share("https://example.invalid/eggsling");
    // Each drawing gets a fresh target, so HasText speaks for that drawing alone.
    host_test::PaintTarget before;
    share.Draw(before.paint);
    EXPECT_FALSE(before.HasText());

    GameHelper::ShareApp();
    EXPECT_EQ(share.Notice(), GetParam().notice);
    host_test::PaintTarget shown;
    share.Draw(shown.paint);
    EXPECT_TRUE(shown.HasText());

    // Leaves 0.1 s of the notice; the 0.2 s below ends it. The margins on both sides keep rounding
    // from deciding the result.
    share.Update(host::SharePlugin::kNoticeSeconds - 0.1f);
    EXPECT_TRUE(share.Notice().has_value());
    share.Update(0.2f);
    EXPECT_FALSE(share.Notice().has_value());
    host_test::PaintTarget after;
    share.Draw(after.paint);
    EXPECT_FALSE(after.HasText());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ShareNoticeTest,
    ::testing::Values(NoticeCase{"English", "Invitation copied to the clipboard"},
                      NoticeCase{"Vietnamese", "Đã chép lời mời vào bộ nhớ tạm"}),
    [](const auto& info) { return info.param.language; });

TEST_F(SharePluginTest, WithoutTheRegisteredClassNothingHappensButAWarning) {
    engine::testing::LogCapture log;
    GameHelper::ShareApp();
    EXPECT_TRUE(log.Contains("com.games.helper.game.GameHelper not found"));
}

}  // namespace
