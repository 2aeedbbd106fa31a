/*
 * Runs the home screen inside a whole shell and checks what a player meets there: captions by
 * language, button layout by device, music and title animation, and what each button opens. A test
 * sets its options, fake plug-ins and saved records before StartAtHome, then taps buttons by
 * object name and reads the outcome from the popup stack, the game mode, PrefData or the log.
 * Value-parameterized suites carry the tables of languages, devices, modes and popups. The layout
 * checks work in screen pixels, with lengths in reference units scaled to match.
 */
#include "game/flow/screens/HomeController.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/plugins/PluginBridge.h"
#include "game/collection/CharacterResource.h"
#include "game/collection/TextInGame.h"
#include "game/flow/Global.h"
#include "game/flow/ShellTestSupport.h"
#include "game/services/FakeAdsPlugin.h"
#include "game/services/GameHelper.h"
#include "game/ui/ChooseModePopup.h"
#include "game/ui/PopupUI.h"
#include "game/ui/TutorialPopup.h"

namespace {

using shell_test::Shell;
using shell_test::ShellOptions;

// A missing object fails the test but still yields an empty rectangle, because a fatal assertion
// cannot be used in a function that returns a value. A found object must carry a UiRect.
engine::Rect ScreenRect(Shell& shell, const std::string& name) {
    engine::SceneObject* object = shell.World().FindObject(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<engine::UiRect>()->ScreenRect() : engine::Rect{};
}

// Screen y grows upward, so the upper edge is y plus the height.
float Top(const engine::Rect& r) {
    return r.y + r.height;
}

struct CaptionCase {
    const char* language;
    std::vector<std::string> captions;  // achievement, themes, setting, tutorial, leaderboard

    friend void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.language; }
};

class HomeCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(HomeCaptionTest, CaptionsFollowTheDeviceLanguage) {
    ShellOptions options;
    options.screen.language = GetParam().language;
    Shell shell(options);
    shell.StartAtHome();
    HomeController& home = shell.Home();
    // The order must match CaptionCase::captions, as the two are compared index by index.
    const engine::UiText* labels[] = {home.txtButtonAchievement.Get(), home.txtButtonThemes.Get(),
                                      home.txtButtonSetting.Get(), home.txtButtonTutorial.Get(),
                                      home.txtButtonLeaderBoard.Get()};
    for (size_t i = 0; i < std::size(labels); ++i) {
        // A fatal check, because the label is dereferenced on the next line.
        ASSERT_NE(labels[i], nullptr) << i;
        EXPECT_EQ(labels[i]->text, GetParam().captions[i]);
        // Matching text is not enough: the label's font must also be able to draw each character,
        // which matters for the Vietnamese accents.
        EXPECT_TRUE(labels[i]->HasAllGlyphs()) << labels[i]->text;
    }
}

// French stands for a language without captions of its own and expects the English ones.
INSTANTIATE_TEST_SUITE_P(
    Languages, HomeCaptionTest,
    ::testing::Values(
        CaptionCase{"English",
                    {TextInGame::txtButtonAchievement_EN, TextInGame::txtButtonThemes_EN,
                     TextInGame::txtButtonSetting_EN, TextInGame::txtButtonTutorial_EN,
                     TextInGame::txtButtonLeaderBoard_EN}},
        CaptionCase{"Vietnamese",
                    {TextInGame::txtButtonAchievement_VI, TextInGame::txtButtonThemes_VI,
                     TextInGame::txtButtonSetting_VI, TextInGame::txtButtonTutorial_VI,
                     TextInGame::txtButtonLeaderBoard_VI}},
        CaptionCase{"French",
                    {TextInGame::txtButtonAchievement_EN, TextInGame::txtButtonThemes_EN,
                     TextInGame::txtButtonSetting_EN, TextInGame::txtButtonTutorial_EN,
                     TextInGame::txtButtonLeaderBoard_EN}}),
    [](const auto& info) { return std::string(info.param.language); });

class HomeUnlockTest : public ::testing::TestWithParam<bool> {};

TEST_P(HomeUnlockTest, LeaderboardTakesTheAchievementsPlaceOnceAllIsUnlocked) {
    Shell shell;
    // Set before home opens, so that the screen finds the flag when it chooses between the two
    // buttons.
    PrefData::Data::SetUnLockAllChar(GetParam() ? 1 : 0);
    shell.StartAtHome();
    HomeController& home = shell.Home();
    // The two checks are opposites, so exactly one of the buttons is active in either case.
    EXPECT_EQ(home.btnAchievement->Object().ActiveSelf(), !GetParam());
    EXPECT_EQ(home.btnLeaderBoard->Object().ActiveSelf(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(UnLockAllChar, HomeUnlockTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AllUnlocked" : "NotAllUnlocked";
                         });

// Sizes are in pixels; safeTop and safeBottom are the heights of the strips at the screen's edges
// that the layout must avoid.
struct LayoutCase {
    const char* name;
    int width, height, safeTop, safeBottom;
    int banner;  // pixels; 0: no banner loaded

    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class HomeLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Gaps in reference units, seen on screen: tutorial 20 below the banner, title 60 below the
// tutorial, bottom buttons 120 above the unsafe strip; nothing overlaps.
TEST_P(HomeLayoutTest, ButtonsKeepClearOfTheStripsTheBannerAndEachOther) {
    const LayoutCase& c = GetParam();
    ads_test::FakeAdsPlugin plugin;
    // The height has to be known before the shell starts, since home places its buttons below the
    // banner.
    plugin.bannerHeight = c.banner;
    ShellOptions options;
    options.screen.width = c.width;
    options.screen.height = c.height;
    options.screen.safeTop = c.safeTop;
    options.screen.safeBottom = c.safeBottom;
    Shell shell(options);
    shell.StartAtHome();

    // The layout is drawn for 1080 by 1920. The tablet gives 1536 / 1080 = 1.42 across and 2048 /
    // 1920 = 1.07 down, so its scale is 1.07; the notch phone gives 1 and 1.25, so its scale is 1.
    const float sx = c.width / 1080.0f, sy = c.height / 1920.0f;
    const float scale = sx < sy ? sx : sy;  // the canvas fits the narrower side
    const engine::Rect tutorial = ScreenRect(shell, "BtnTutorial");
    const engine::Rect title = ScreenRect(shell, "Title");
    const engine::Rect endless = ScreenRect(shell, "BtnEndless");
    const engine::Rect timed = ScreenRect(shell, "BtnTimeTrail");
    const engine::Rect bottom = ScreenRect(shell, "Bottom");
    // On the notch phone the top edge is expected at 2400 - 132 - 150 - 20 = 2098. Strip and
    // banner are already pixels, so the gap of 20 is the one part that is scaled.
    EXPECT_NEAR(Top(tutorial), c.height - c.safeTop - c.banner - 20 * scale, 0.5f);
    EXPECT_NEAR(Top(title), tutorial.y - 60 * scale, 0.5f);
    // This gap starts at the lower strip: 66 + 120 = 186 on the notch phone, and 0 + 60 on the
    // small one, whose scale is 0.5.
    EXPECT_NEAR(bottom.y, c.safeBottom + 120 * scale, 0.5f);
    EXPECT_NEAR(title.x + title.width / 2, c.width / 2.0f, 0.5f);
    // From here down, each object must start strictly above the top of the next, so even touching
    // edges fail. The tutorial button is left out because its gap to the title is checked above.
    EXPECT_GT(title.y, Top(endless));
    EXPECT_GT(endless.y, Top(timed));
    EXPECT_GT(timed.y, Top(bottom));
    // The tutorial button is also held inside the screen's left and right edges.
    EXPECT_GE(tutorial.x, 0);
    EXPECT_LE(tutorial.x + tutorial.width, c.width);
}

INSTANTIATE_TEST_SUITE_P(Devices, HomeLayoutTest,
                         ::testing::Values(LayoutCase{"phone_no_banner", 1080, 1920, 0, 0, 0},
                                           LayoutCase{"phone", 1080, 1920, 0, 0, 150},
                                           LayoutCase{"notch", 1080, 2400, 132, 66, 150},
                                           LayoutCase{"tablet", 1536, 2048, 0, 0, 213},
                                           LayoutCase{"small", 540, 960, 0, 0, 75}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HomeControllerTest, StartsTheHomeMusicAndTheTitleAnimation) {
    Shell shell;
    shell.StartAtHome();
    const std::vector<std::string> playing = shell.Harness().GetEngine().Audio().PlayingClips();
    // Other clips may be playing too; the home music just has to be among them.
    EXPECT_NE(std::find(playing.begin(), playing.end(), "backgroundmusichome"), playing.end());

    auto* title = shell.Home().mRectTitle->Object().GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->CurrentAnimation(0), "start");
    // 75 frames are 1.25 s, enough for the 1.1 s animation to end and the next to take over.
    shell.Step(75);  // "start" lasts 1.1 s
    EXPECT_EQ(title->CurrentAnimation(0), "idle");
    // Idle has to loop, or the title would stop moving after one pass.
    EXPECT_TRUE(title->CurrentEntry(0)->Loop());
}

struct ModeCase {
    const char* button;
    GameMode mode;

    friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.button; }
};

class HomeModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(HomeModeTest, PlayButtonsSetTheModeThenOfferTheDifficulties) {
    Shell shell;
    shell.StartAtHome();
    shell.Tap(GetParam().button);
    // The mode is already set when the popup appears, before any difficulty is chosen.
    EXPECT_EQ(Global::Instance()->GameData().GameMode(), GetParam().mode);
    auto* popup = shell.World().FindComponent<ChooseModePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(PopupUI::Instance()->Activing(popup));
    // The shell's default options leave the screen in English, hence the English title.
    EXPECT_EQ(popup->mTxtTile->text, TextInGame::txtTileChooseMode_EN);
}

INSTANTIATE_TEST_SUITE_P(Modes, HomeModeTest,
                         ::testing::Values(ModeCase{"BtnEndless", GameMode::Endless},
                                           ModeCase{"BtnTimeTrail", GameMode::TimeTrail}),
                         [](const auto& info) { return std::string(info.param.button); });

struct PopupCase {
    const char* button;
    const char* popup;
    bool built;  // its screen exists; otherwise the panel stack reports the missing template

    friend void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.button; }
};

class HomePopupTest : public ::testing::TestWithParam<PopupCase> {};

TEST_P(HomePopupTest, ButtonOpensItsPopupOrTheStackSaysItHasNone) {
    const PopupCase& c = GetParam();
    Shell shell;
    shell.StartAtHome();
    // Capture starts after home has loaded, so just the messages caused by the tap are searched.
    engine::testing::LogCapture log;
    shell.Tap(c.button);
    // The popup's name is both folder and file in the path, as in ShopPopup/ShopPopup. The message
    // must appear exactly when the popup has no screen.
    EXPECT_EQ(log.Contains(std::string("[Menu] Can't find prefab at path Resources/Prefabs/UI/"
                                       "Panels/") +
                           c.popup + "/" + c.popup),
              !c.built);
    // A count of 1 also shows that home had no popup of its own open before the tap.
    EXPECT_EQ(PopupUI::Instance()->ActivingCount(), c.built ? 1 : 0);
    if (!c.built) return;
    // The device back action (Escape) closes it again.
    engine::Input::QueueBack();
    // The back action is queued, so it takes effect while frames run, not at the call.
    shell.Step(2);
    EXPECT_EQ(PopupUI::Instance()->ActivingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, HomePopupTest,
                         ::testing::Values(PopupCase{"BtnThemes", "ShopPopup", true},
                                           PopupCase{"BtnSetting", "SettingPopup", true},
                                           PopupCase{"BtnAchievement", "AchievementPopup", true}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST(HomeControllerTest, LeaderboardButtonShowsEveryBoard) {
    std::vector<int> boards;
    // The handler stands in for the platform's leaderboard call and records the board number it is
    // given.
    engine::PluginBridge::RegisterStatic(GameHelper::FILE_GG_HELPER, "showLeaderBoard",
                                         [&](const engine::PluginArgs& args) {
                                             boards.push_back(engine::PluginArg<int>(args, 0));
                                             return engine::PluginValue{};
                                         });
    Shell shell;
    // The leaderboard button is active only once everything is unlocked, so the tap below depends
    // on this flag.
    PrefData::Data::SetUnLockAllChar(1);
    shell.StartAtHome();
    shell.Tap("BtnLeaderBoard");
    // The handler holds a reference to the local vector, so it must be removed before the test
    // returns.
    engine::PluginBridge::UnregisterClass(GameHelper::FILE_GG_HELPER);
    // All boards are asked for by one call with -1, not by a call for each.
    EXPECT_EQ(boards, std::vector<int>{-1});
}

TEST(HomeControllerTest, TutorialButtonStartsTheTutorialCharacterOver) {
    Shell shell;
    shell.StartAtHome();
    const Character* character = CharacterResource::Instance().GetCharacter(4);
    ASSERT_NE(character, nullptr);
    // Pieces count from 0, so this is the last one. It must differ from piece 0, which the reset
    // unlocks again.
    const int lastPiece = character->PieceCount() - 1;
    // Each tutorial record is given a used value first, so that every reset checked below is a
    // real change.
    PrefData::SetCurCharacter2_tutorial(4);
    PrefData::SetUnlockPieceCharacter_tutorial(4, lastPiece, 1);
    PrefData::SetUnlockCharacter_tutorial(4, 1);
    PrefData::SetHasClaim_tutorial(4, 1);
    engine::testing::LogCapture log;

    shell.Tap("BtnTutorial");
    EXPECT_EQ(PrefData::GetCurCharacter2_tutorial(), 0);
    EXPECT_FALSE(PrefData::GetUnlockPieceCharacter_tutorial(4, lastPiece));
    // Starting over does not lock everything: the first piece is open again from the start.
    EXPECT_TRUE(PrefData::GetUnlockPieceCharacter_tutorial(4, 0));
    EXPECT_FALSE(PrefData::GetUnlockCharacter_tutorial(4));
    EXPECT_FALSE(PrefData::HasClaim_tutorial(4));
    EXPECT_EQ(Global::Instance()->GameData().GameMode(), GameMode::Tutorial);
    auto* tutorial = shell.World().FindComponent<TutorialPopup>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(PopupUI::Instance()->Activing(tutorial));
    // The popup begins at the first tutorial and its first touch, whatever was reached before.
    EXPECT_EQ(tutorial->mTutorial, TutorialResource::Instance().Get(0));
    EXPECT_EQ(tutorial->mTouch, 0);
}

}  // namespace
