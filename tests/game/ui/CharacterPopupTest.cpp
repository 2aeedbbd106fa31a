// The new-piece announcement on its own: what it shows and how it closes.
#include "game/ui/CharacterPopup.h"

#include <gtest/gtest.h>

#include "PopupTestScene.h"
#include "engine/time/Time.h"
#include "game/collection/CharacterController.h"
#include "game/collection/Piece.h"
#include "game/flow/GameManager.h"
#include "game/flow/Global.h"
#include "game/save/PrefData.h"
#include "game/ui/PanelTemplates.h"

namespace {

// Fixture that shows the popup for character 2 while game time is stopped. The character comes
// from the controller, and each test then passes InitPopup the index of the piece that was won.
class CharacterPopupTest : public ::testing::Test {
  protected:
    engine::testing::Harness h;
    CharacterPopup* popup = nullptr;

    void SetUp() override {
        engine::Prefs().OpenInMemory();
        RegisterPanelTemplates();
        popup_test::RegisterScenes(h);
        h.LoadScene(popup_test::kWithoutAds);
        Global::Instance()->GameData().SetGameMode(GameMode::Endless);
        CharacterController& controller = CharacterController::Ensure();
        controller.mCharacter = *CharacterResource::Instance().GetCharacter(2);
        engine::Time::SetTimeScale(0);
        PopupUI::Instance()->Show<CharacterPopup>(popup, {}, ShowType::DissmissCurrent);
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override {
        // The time scale is global state, so it is restored here for the tests that follow.
        engine::Time::SetTimeScale(1);
        engine::Prefs().OpenInMemory();
    }
};

TEST_F(CharacterPopupTest, ShowsTheWonPieceTheNameAndTheCollectedPieces) {
    PrefData::SetUnlockPieceCharacter(2, 0, 1);
    h.GetEngine().Audio().ClearPlayHistory();
    popup->InitPopup(2);
    const Character& stegosaurus = *CharacterResource::Instance().GetCharacter(2);
    EXPECT_EQ(popup->mImageChar->texture, stegosaurus.SpritesPiece[2]);
    EXPECT_EQ(popup->mTxtNameChar->text, stegosaurus.name);
    EXPECT_EQ(popup->mTxtButtonClaim->text, "Claim");
    const Piece* picture = popup->PiecePicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->mPieces.size(), stegosaurus.SpritesPiece.size());
    // Piece 0 is white because it is stored as unlocked, piece 2 because it is the one being
    // announced; the others must have a different colour.
    for (size_t k = 0; k < picture->mPieces.size(); ++k)
        EXPECT_EQ(picture->mPieces[k]->color == engine::Color::White(), k == 0 || k == 2) << k;
    bool sounded = false;
    for (const auto& record : h.GetEngine().Audio().PlayHistory())
        sounded |= record.clip == "NEW_CHARACTER_PIECE";
    EXPECT_TRUE(sounded);
}

// The remaining time is cut to 0.5 s to imitate a popup about to close. The next InitPopup must
// set it back to 4 instead of carrying the remainder over.
TEST_F(CharacterPopupTest, EveryShowingStartsAFullDisplayTime) {
    popup->InitPopup(0);
    popup->mDuration = 0.5f;
    popup->InitPopup(1);
    EXPECT_EQ(popup->mDuration, 4);
}

TEST_F(CharacterPopupTest, TheDisplayTimeRunsOnGameTimeOnly) {
    popup->InitPopup(0);
    h.Step(30);
    EXPECT_EQ(popup->mDuration, 4) << "the game is stopped";
    engine::Time::SetTimeScale(1);
    h.Step(30);
    // Thirty frames at 60 per second take 0.5 s off the 4, leaving 3.5; the tolerance is a little
    // over one frame.
    EXPECT_NEAR(popup->mDuration, 3.5f, 0.02f);
}

// An index without a picture disables the image and logs a warning, so the previous piece is not
// left on show. The next valid index must enable the image again.
TEST_F(CharacterPopupTest, APieceTheCharacterDoesNotHaveShowsNoImage) {
    engine::testing::LogCapture log;
    popup->InitPopup(99);
    EXPECT_FALSE(popup->mImageChar->Enabled());
    EXPECT_TRUE(log.Contains("[CharacterPopup] Character 2 has no piece 99"));
    popup->InitPopup(1);
    EXPECT_TRUE(popup->mImageChar->Enabled());
}

// Hide sets the state back to playing immediately, while the time scale and the popup stack are
// checked only after two more frames.
TEST_F(CharacterPopupTest, ClosingPutsTheGameTimeBackAndPlays) {
    popup->InitPopup(0);
    GameManager::SetState(GameState::Pausing);
    popup->Hide();
    EXPECT_TRUE(GameManager::IsPlaying());
    h.Step(2);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(PopupUI::Instance()->ActivingCount(), 0);
}

}  // namespace
