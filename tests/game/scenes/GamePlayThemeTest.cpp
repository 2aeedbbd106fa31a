// What the shop equips is what the play screen shows: the background behind the board and the
// character beside the slingshot.
#include <gtest/gtest.h>

#include <string>

#include "GamePlayTestSupport.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collection/CharacterResource.h"
#include "game/flow/screens/GamePlayController.h"

namespace {

// A stored background id and the one that should appear. Where the two differ, the scene has
// fallen back to background 1.
struct ThemeCase {
    const char* name;
    int32_t background;  // the record; 0 leaves it empty
    int32_t shownBackground;
    bool logged;  // the record names no background
};

// Empties the in-memory store before and after each case, so an equipped background neither
// arrives from an earlier test nor reaches a later one.
class GamePlayBackgroundTest : public ::testing::TestWithParam<ThemeCase> {
  protected:
    void SetUp() override { engine::Prefs().OpenInMemory(); }
    void TearDown() override { engine::Prefs().OpenInMemory(); }
};

TEST_P(GamePlayBackgroundTest, TheBoardStandsOnTheCurrentBackground) {
    const ThemeCase& c = GetParam();
    // Written before the scene is built so that the scene finds it. Zero means no record at all,
    // which tests the default rather than an unknown id.
    if (c.background != 0) PrefData::SetCurBgr(c.background);
    // Capturing starts before the scene loads, so a message logged during loading is caught too.
    engine::testing::LogCapture log;
    gameplay_test::GamePlay play(gameplay_test::Unstarted());
    play.Step();
    engine::SceneObject* background = play.Harness().GetWorld().FindObject("Background");
    ASSERT_NE(background, nullptr);
    const BackGround* shown = CharacterResource::Instance().GetBackGround(c.shownBackground);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(background->GetComponent<engine::SpriteRenderer>()->texture, shown->imageBgr);
    // Compares both ways: an unknown id such as 77 must be logged by number, while a missing or
    // valid record must not cause the message.
    EXPECT_EQ(
        log.Contains("[CharacterResource] No background with id " + std::to_string(c.background)),
        c.logged);
}

// The empty record and the unknown ids all end on background 1, but only 77 and -5 are reported.
INSTANTIATE_TEST_SUITE_P(Records, GamePlayBackgroundTest,
                         ::testing::Values(ThemeCase{"Default", 0, 1, false},
                                           ThemeCase{"Equipped", 3, 3, false},
                                           ThemeCase{"UnknownId", 77, 1, true},
                                           ThemeCase{"Negative", -5, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GamePlayCharacterTest, TheEquippedCharacterStandsBesideTheSlingshot) {
    engine::Prefs().OpenInMemory();
    // This test has no fixture, so it empties the store itself and equips character 5 before the
    // scene reads the record.
    PrefData::SetCurCharacter2(5);
    gameplay_test::GamePlay play(gameplay_test::Unstarted());
    play.Step();
    engine::SceneObject* character = GamePlayController::Instance()->Character2();
    ASSERT_NE(character, nullptr);
    auto* skeleton = character->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    // The asset name is compared with the collection's entry for id 5, so the test holds whichever
    // skeleton that entry names.
    EXPECT_EQ(skeleton->AssetName(),
              CharacterResource::Instance().GetCharacter(5)->mSkeletonDataAsset);
    engine::Prefs().OpenInMemory();
}

}  // namespace
