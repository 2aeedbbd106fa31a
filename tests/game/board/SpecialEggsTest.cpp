// Vibrating eggs and character eggs on an Endless board, and the piece a character egg wins.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "BoardTestSupport.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "game/collection/CharacterController.h"
#include "game/flow/GameManager.h"
#include "game/save/PrefData.h"
#include "game/ui/CharacterPopup.h"
#include "game/ui/PanelTemplates.h"
#include "game/ui/PopupUI.h"

namespace {

using boardtest::FullRows;

// Opens the preferences in memory before and after a test, so that pieces won in one test do not
// count in the next. The time scale is restored as well, because a test that ends with the
// character popup still shown leaves it at 0.
struct FreshRecords {
    FreshRecords() { engine::Prefs().OpenInMemory(); }
    ~FreshRecords() {
        engine::Time::SetTimeScale(1);
        engine::Prefs().OpenInMemory();
    }
};

// Piece k gets the sprite "test/piecek.png", with the number in place of k, so the popup's texture
// tells which piece was won.
Character TestCharacter(int32_t id, int pieces) {
    Character character;
    character.id = id;
    character.name = "Raptor";
    character.mSkeletonDataAsset = "character_1";
    for (int k = 0; k < pieces; ++k)
        character.SpritesPiece.push_back("test/piece" + std::to_string(k) + ".png");
    return character;
}

// Shared setup for the Endless tests: a laid board, two item switches, and character 1 as the
// target. The records come first among the members, so the preferences are in memory before the
// board is built and are reset only after it is gone.
class SpecialEggs : public ::testing::Test {
  protected:
    FreshRecords records;
    BoardSandbox sandbox{{.shooter = true}};
    Board& board = sandbox.GetBoard();
    boardtest::FakeItems items;
    CharacterController& controller = CharacterController::Ensure();
    CharacterResource characters;

    void SetUp() override {
        RegisterPanelTemplates();
        characters.mCharacters = {TestCharacter(1, 3), TestCharacter(2, 3), TestCharacter(6, 2)};
        controller.resource = &characters;
        controller.mCharacter = characters.mCharacters[0];
        sandbox.Lay(FullRows(0, 3));
        // Equal bounds take the chance out of the duration: a vibration lasts exactly one second,
        // and the frame counts in the tests rely on that.
        for (const auto& [cell, egg] : board.dictionNode)
            egg->mMinTimeDurationVibrate = egg->mMaxTimeDurationVibrate = 1;
    }

    std::vector<Node> Vibrating() const {
        std::vector<Node> cells;
        for (const auto& [cell, egg] : board.dictionNode)
            if (egg->IsVibrate()) cells.push_back(cell);
        return cells;
    }
    std::vector<Node> CharacterEggs() const {
        std::vector<Node> cells;
        for (const auto& [cell, egg] : board.dictionNode)
            if (egg->EggStyle() == EggStyle::Charater) cells.push_back(cell);
        return cells;
    }
    // Calls the vibrating step with its countdown run out until an egg starts (or gives up).
    bool StartOneVibration() {
        const int before = board.countEggVibrate;
        for (int tries = 0; tries < 500 && board.countEggVibrate == before; ++tries) {
            // With time left on the countdown a call only lowers it, and a start winds it up
            // again, so it is cleared before each try.
            board.timeEggAppearVibrate = 0;
            board.RandomEggVibrate();
        }
        // False means that 500 tries started nothing, which is how a test sees that the limit on
        // vibrating eggs is reached.
        return board.countEggVibrate > before;
    }
    CharacterPopup* ShownPopup() const {
        // Null when no popup is shown and also when the topmost one is of another kind. The empty
        // check has to come before back().
        PopupUI* stack = PopupUI::Instance();
        if (stack->activing.empty()) return nullptr;
        return dynamic_cast<CharacterPopup*>(stack->activing.back().Get());
    }
    // Drops the character egg and plays until it has left the view.
    void DropCharacterEgg() {
        // A failed ASSERT here leaves this helper only, and the calling test goes on.
        const std::vector<Node> eggs = CharacterEggs();
        ASSERT_EQ(eggs.size(), 1u);
        // The pointer is taken before the fall and followed afterwards, since the egg's object
        // turning inactive is the sign that it has left the view. The frame limit ends the wait if
        // that never happens.
        Egg* egg = board.EggAt(eggs[0]);
        board.FallDowBubble({eggs[0]});
        for (int frame = 0; frame < 600 && egg->Object().ActiveSelf(); ++frame) sandbox.Step();
        ASSERT_FALSE(egg->Object().ActiveSelf());
    }
};

struct VibrateCase {
    const char* name;
    bool firstShot;
    bool multiplier;
    bool sight;
    int minimumEggs;  // mCountEggAppearVibrate; the board holds 46
    bool starts;
};

void PrintTo(const VibrateCase& c, std::ostream* out) {
    *out << c.name;
}

// The shared fixture already derives from Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class VibrateConditions : public SpecialEggs, public ::testing::WithParamInterface<VibrateCase> {};

TEST_P(VibrateConditions, StartOnlyAfterTheFirstShotOnABigBoardWithoutBothItems) {
    const VibrateCase& c = GetParam();
    sandbox.Shooter()->mFirstShoot = c.firstShot;
    items.mulPoint = c.multiplier;
    items.sight = c.sight;
    board.mCountEggAppearVibrate = c.minimumEggs;
    // The countdown has run out, so only the conditions of the case decide whether an egg starts.
    board.timeEggAppearVibrate = 0;
    // Less than the one-second vibration, so one that started is still on.
    sandbox.Step(30);
    EXPECT_EQ(!Vibrating().empty(), c.starts);
    EXPECT_EQ(board.countEggVibrate > 0, c.starts);
}

// The minimum is inclusive: with 46 eggs on the board a minimum of 46 starts a vibration and 200
// does not. One item alone does not hold the vibrations back, only the two together.
INSTANTIATE_TEST_SUITE_P(
    Cases, VibrateConditions,
    ::testing::Values(VibrateCase{"after the first shot", true, false, false, 20, true},
                      VibrateCase{"before the first shot", false, false, false, 20, false},
                      VibrateCase{"multiplier and sight on", true, true, true, 20, false},
                      VibrateCase{"only the multiplier on", true, true, false, 20, true},
                      VibrateCase{"only the sight on", true, false, true, 20, true},
                      VibrateCase{"board smaller than the minimum", true, false, false, 200, false},
                      VibrateCase{"board exactly at the minimum", true, false, false, 46, true}),
    [](const auto& info) { return boardtest::CaseName(info.param.name); });

TEST_F(SpecialEggs, AThirdEggVibratesOnlyAfterOneOfTwoHasFinished) {
    board.mNumberEggVibrate = 2;
    ASSERT_TRUE(StartOneVibration());
    ASSERT_TRUE(StartOneVibration());
    // Both places are taken, so even with the countdown cleared each time no third egg starts.
    EXPECT_FALSE(StartOneVibration());
    EXPECT_EQ(Vibrating().size(), 2u);
    // Vibrations last one second here.
    sandbox.Step(70);
    // Seventy frames outlast the one-second vibrations. Each one gives its place back when it
    // ends, which brings the count from 2 to 0 and lets the next egg start.
    EXPECT_EQ(board.countEggVibrate, 0);
    EXPECT_TRUE(Vibrating().empty());
    EXPECT_TRUE(StartOneVibration());
}

TEST_F(SpecialEggs, TheNextVibrationWaitsForTheCountdown) {
    board.timeBtwEggVibrate = 6;
    ASSERT_TRUE(StartOneVibration());
    // The start itself winds the countdown up to about timeBtwEggVibrate, with up to a second of
    // slack allowed here.
    EXPECT_GE(board.timeEggAppearVibrate, 5);
    EXPECT_LE(board.timeEggAppearVibrate, 6);
    const float left = board.timeEggAppearVibrate;
    // Time is left, so this call starts nothing: the count stays at 1 and the countdown goes down.
    board.RandomEggVibrate();
    EXPECT_EQ(board.countEggVibrate, 1);
    EXPECT_LT(board.timeEggAppearVibrate, left);
}

TEST_F(SpecialEggs, AVibratingEggThatFallsStillEndsItsVibrationOnce) {
    ASSERT_TRUE(StartOneVibration());
    const Node cell = Vibrating().at(0);
    board.FallDowBubble({cell});
    sandbox.Step(90);
    // Ninety frames are longer than both the fall's start and the vibration. A vibration that
    // never ended would leave 1 here, and one that ended twice would leave -1.
    EXPECT_EQ(board.countEggVibrate, 0);
}

TEST_F(SpecialEggs, CharacterEggsComeAtEveryScoreStepOneAtATime) {
    board.mScoreAppearCharPiece = 500;
    board.mScore = 499;
    sandbox.Step();
    EXPECT_TRUE(CharacterEggs().empty());

    board.mScore = 500;
    sandbox.Step();
    EXPECT_EQ(CharacterEggs().size(), 1u);
    EXPECT_TRUE(board.hasEggChar);
    // The counter tells which score step is due next: at 2, with a step of 500, the next egg comes
    // at 1000.
    EXPECT_EQ(board.countAppearCharPiece, 2);

    // 1400 is past the second step at 1000, so only the egg still on the board holds the next one
    // back.
    board.mScore = 1400;
    sandbox.Step(5);
    EXPECT_EQ(CharacterEggs().size(), 1u) << "a second one while the first is on the board";

    // The score goes below 1000 before the drop. Otherwise the next egg would be due as soon as
    // hasEggChar is cleared, and the check of the second step would mean nothing.
    board.mScore = 999;
    DropCharacterEgg();
    ASSERT_NE(ShownPopup(), nullptr);
    // The popup stops the game time, so it is closed before the board is stepped on.
    ShownPopup()->Hide();
    sandbox.Step(2);
    EXPECT_FALSE(board.hasEggChar);
    sandbox.Step(5);
    EXPECT_TRUE(CharacterEggs().empty()) << "the second step is at 1000";
    board.mScore = 1000;
    sandbox.Step();
    EXPECT_EQ(CharacterEggs().size(), 1u);
    EXPECT_EQ(board.countAppearCharPiece, 3);
}

// The arrange member is a plain function pointer, so the lambdas given for it cannot capture
// anything; they get the controller and the characters as arguments.
struct NoCharacterEggCase {
    const char* name;
    void (*arrange)(CharacterController&, CharacterResource&);
};

void PrintTo(const NoCharacterEggCase& c, std::ostream* out) {
    *out << c.name;
}

class NoCharacterEgg : public SpecialEggs,
                       public ::testing::WithParamInterface<NoCharacterEggCase> {};

TEST_P(NoCharacterEgg, IsPlaced) {
    GetParam().arrange(controller, characters);
    // The first score step is reached, so an egg would come if the arranged state did not prevent
    // it.
    board.mScore = board.mScoreAppearCharPiece;
    sandbox.Step(3);
    EXPECT_TRUE(CharacterEggs().empty());
    EXPECT_FALSE(board.hasEggChar);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoCharacterEgg,
    ::testing::Values(NoCharacterEggCase{"no target character",
                                         [](CharacterController& c, CharacterResource&) {
                                             c.mCharacter.reset();
                                         }},
                      NoCharacterEggCase{"target has every piece",
                                         [](CharacterController&, CharacterResource&) {
                                             // Pieces 0 to 2 are all that character 1 has, so its
                                             // egg would have nothing to give.
                                             for (int k = 0; k < 3; ++k)
                                                 PrefData::SetUnlockPieceCharacter(1, k, 1);
                                         }},
                      NoCharacterEggCase{"every character unlocked",
                                         [](CharacterController&, CharacterResource&) {
                                             // Character 6 stays locked and still no egg is
                                             // expected, so it does not count towards having every
                                             // character.
                                             PrefData::SetUnlockCharacter(1, 1);
                                             PrefData::SetUnlockCharacter(2, 1);
                                         }}),
    [](const auto& info) { return boardtest::CaseName(info.param.name); });

TEST_F(SpecialEggs, CharacterEggNoLongerMatchesItsColour) {
    board.mScore = board.mScoreAppearCharPiece;
    sandbox.Step();
    ASSERT_EQ(CharacterEggs().size(), 1u);
    const Egg* egg = board.EggAt(CharacterEggs()[0]);
    const std::vector<Node> group = board.GetListNode_Normal(*egg);
    for (const Node& cell : group)
        if (cell != egg->gridPosition) {
            EXPECT_NE(board.EggAt(cell)->EggStyle(), EggStyle::Charater);
        }
}

TEST_F(SpecialEggs, ACharacterEggLeavingTheViewWinsTheLowestMissingPiece) {
    // Piece 0 is already won, which makes piece 1 the lowest one missing. The popup must therefore
    // show piece1.png, and piece 2 must stay locked.
    PrefData::SetUnlockPieceCharacter(1, 0, 1);
    board.mScore = board.mScoreAppearCharPiece;
    sandbox.Step();
    DropCharacterEgg();

    EXPECT_EQ(engine::Time::TimeScale(), 0);
    CharacterPopup* popup = ShownPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Object().ActiveInHierarchy());
    EXPECT_EQ(popup->mImageChar->texture, "test/piece1.png");
    EXPECT_EQ(popup->mTxtNameChar->text, "Raptor");
    EXPECT_TRUE(PrefData::GetUnlockPieceCharacter(1, 1));
    EXPECT_FALSE(PrefData::GetUnlockPieceCharacter(1, 2));
    // Outside the tutorial a win is recorded in the normal set only.
    EXPECT_FALSE(PrefData::GetUnlockPieceCharacter_tutorial(1, 1));
    EXPECT_FALSE(board.hasEggChar);
}

TEST_F(SpecialEggs, APopupResumesPlayWhenItsDisplayEnds) {
    board.mScore = board.mScoreAppearCharPiece;
    sandbox.Step();
    DropCharacterEgg();
    ASSERT_NE(ShownPopup(), nullptr);
    // The reference is kept because ShownPopup() no longer finds the popup once its display has
    // ended.
    CharacterPopup& popup = *ShownPopup();
    // The game time is stopped, so the display ends on the picture's own clock.
    sandbox.Step(60 * 5);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(popup.Object().ActiveSelf());
    EXPECT_EQ(PopupUI::Instance()->ActivingCount(), 0);
    EXPECT_TRUE(GameManager::IsPlaying());
}

TEST_F(SpecialEggs, ClosingThePopupTwiceHidesItOnce) {
    board.mScore = board.mScoreAppearCharPiece;
    sandbox.Step();
    DropCharacterEgg();
    ASSERT_NE(ShownPopup(), nullptr);
    CharacterPopup& popup = *ShownPopup();
    // The capture starts before the first Hide, so a "[Menu]" line from either call would be seen.
    engine::testing::LogCapture log;
    popup.Hide();
    EXPECT_EQ(engine::Time::TimeScale(), 0) << "the game resumes a frame later";
    sandbox.Step();
    // By now the popup has closed and its frame has passed, so this call must change nothing and
    // log nothing.
    popup.Hide();
    sandbox.Step(3);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(popup.Object().ActiveSelf());
    EXPECT_FALSE(log.Contains("[Menu]")) << log.Lines().size();
}

TEST_F(SpecialEggs, ACharacterWithEveryPieceWonLeavesPlayRunning) {
    board.mScore = board.mScoreAppearCharPiece;
    sandbox.Step();
    // The pieces are unlocked while the egg is already on the board. When it leaves there is none
    // left to win, so no popup opens and the time scale stays at 1.
    for (int k = 0; k < 3; ++k) PrefData::SetUnlockPieceCharacter(1, k, 1);
    DropCharacterEgg();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(ShownPopup(), nullptr);
}

TEST(TutorialCharacterEggTest, GivesTheLastPieceOfTheStarterInBothSets) {
    // Declared before the sandbox so that the tutorial board is built on fresh preferences, and so
    // that the time stopped at the end of this test is started again.
    FreshRecords records;
    BoardSandbox sandbox{{.mode = GameMode::Tutorial, .shooter = true}};
    RegisterPanelTemplates();
    Board& board = sandbox.GetBoard();
    // The second row comes in as the first slides down.
    for (int frame = 0; frame < 600 && !board.EggAt({5, 1}); ++frame) sandbox.Step();
    const CharacterController* controller = CharacterController::Instance();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->IdCharacter(), CharacterResource::kStarterId);
    Egg* egg = board.EggAt({5, 1});
    ASSERT_NE(egg, nullptr);
    ASSERT_EQ(egg->EggStyle(), EggStyle::Charater);
    board.FallDowBubble({{5, 1}});
    for (int frame = 0; frame < 600 && egg->Object().ActiveSelf(); ++frame) sandbox.Step();

    // The tutorial egg gives the last piece, not the lowest missing one as on the Endless board,
    // so piece 0 is still locked afterwards.
    const int last = controller->Character()->PieceCount() - 1;
    EXPECT_TRUE(PrefData::GetUnlockPieceCharacter(4, last));
    EXPECT_TRUE(PrefData::GetUnlockPieceCharacter_tutorial(4, last));
    EXPECT_FALSE(PrefData::GetUnlockPieceCharacter(4, 0));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
}

}  // namespace
