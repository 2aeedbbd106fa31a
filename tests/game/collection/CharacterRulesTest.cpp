// Which pieces a character has, whether it can be claimed, and which character a game plays for.
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/DataAssetTestSupport.h"
#include "engine/scene/Weak.h"
#include "engine/testing/Harness.h"
#include "game/collection/CharacterController.h"
#include "game/collection/CharacterResource.h"
#include "game/flow/Global.h"
#include "game/save/PrefData.h"

namespace {

// Builds a character with the given number of pieces, named p0, p1 and so on. The piece count
// comes from that list, so the names themselves do not matter.
Character Make(int32_t id, int pieces) {
    Character character;
    character.id = id;
    character.name = "C" + std::to_string(id);
    for (int k = 0; k < pieces; ++k) character.SpritesPiece.push_back("p" + std::to_string(k));
    return character;
}

// Each test starts with empty preferences, endless mode and a controller that reads the fixture's
// own list instead of the shipped one.
class CharacterRules : public ::testing::Test {
  protected:
    engine::testing::Harness harness;
    CharacterController* controller = nullptr;
    CharacterResource list;

    void SetUp() override {
        engine::Prefs().OpenInMemory();
        SetMode(GameMode::Endless);
        controller = &CharacterController::Ensure();
        // The controller gets a pointer, not a copy, so characters that a test adds to list later
        // are seen by it. The fixture keeps ownership of the list.
        controller->resource = &list;
    }
    void TearDown() override { engine::Prefs().OpenInMemory(); }
    static void SetMode(GameMode mode) { Global::Instance()->GameData().SetGameMode(mode); }
    // Marks pieces 0 to pieces - 1 in the normal set. It adds to what is already stored and takes
    // nothing away.
    static void Collect(int32_t id, int pieces) {
        for (int k = 0; k < pieces; ++k) PrefData::SetUnlockPieceCharacter(id, k, 1);
    }
};

TEST_F(CharacterRules, ClaimableOnceEveryPieceIsCollectedAndUntilClaimed) {
    const Character five = Make(3, 5);
    // Four of five pieces are not enough; the fifth makes the character claimable, and the stored
    // claim ends that again although all pieces remain.
    Collect(3, 4);
    EXPECT_EQ(five.NumberUnLockPiece(), 4);
    EXPECT_FALSE(five.IsClaim());
    PrefData::SetUnlockPieceCharacter(3, 4, 1);
    EXPECT_EQ(five.NumberUnLockPiece(), 5);
    EXPECT_TRUE(five.IsClaim());
    PrefData::SetHasClaim(3, 1);
    EXPECT_FALSE(five.IsClaim());
}

TEST_F(CharacterRules, PiecesPastTheListDoNotCount) {
    const Character three = Make(3, 3);
    // Three pieces have the indexes 0 to 2. Index 3 is just past the end and 7 well beyond it;
    // both are stored, yet neither is counted.
    PrefData::SetUnlockPieceCharacter(3, 3, 1);
    PrefData::SetUnlockPieceCharacter(3, 7, 1);
    EXPECT_EQ(three.NumberUnLockPiece(), 0);
}

// The normal set is filled completely first, so a count of 0 after the switch can only come from
// the tutorial set. Pieces and claims each have their own tutorial entries, and both are read
// according to the mode at the time of the call.
TEST_F(CharacterRules, TheTutorialReadsOnlyItsOwnSet) {
    const Character four = Make(4, 5);
    Collect(4, 5);
    SetMode(GameMode::Tutorial);
    EXPECT_EQ(four.NumberUnLockPiece(), 0);
    EXPECT_FALSE(four.IsClaim());
    for (int k = 0; k < 5; ++k) PrefData::SetUnlockPieceCharacter_tutorial(4, k, 1);
    EXPECT_TRUE(four.IsClaim());
    PrefData::SetHasClaim(4, 1);  // the normal set's claim does not count here
    EXPECT_TRUE(four.IsClaim());
    PrefData::SetHasClaim_tutorial(4, 1);
    EXPECT_FALSE(four.IsClaim());
}

TEST_F(CharacterRules, FirstLockedPieceIsTheLowestMissingOne) {
    const Character four = Make(4, 4);
    EXPECT_EQ(four.FirstLockedPiece(), 0);
    PrefData::SetUnlockPieceCharacter(4, 0, 1);
    // With pieces 0 and 2 collected the first gap is 1, not the number of collected pieces, which
    // is 2. Collecting all four leaves no gap and gives -1.
    PrefData::SetUnlockPieceCharacter(4, 2, 1);
    EXPECT_EQ(four.FirstLockedPiece(), 1);
    Collect(4, 4);
    EXPECT_EQ(four.FirstLockedPiece(), -1);
}

// The list holds the ids 1 to characters, and unlocked names those already open. all is the
// expected answer when the last character in the list is ignored.
struct UnlockAllCase {
    const char* name;
    int characters;
    std::set<int> unlocked;
    bool all;
};

void PrintTo(const UnlockAllCase& c, std::ostream* out) {
    *out << c.name;
}

class CheckUnLockAllChar : public CharacterRules,
                           public ::testing::WithParamInterface<UnlockAllCase> {};

TEST_P(CheckUnLockAllChar, LeavesTheLastCharacterOut) {
    const UnlockAllCase& c = GetParam();
    for (int id = 1; id <= c.characters; ++id) list.mCharacters.push_back(Make(id, 3));
    for (int id : c.unlocked) PrefData::SetUnlockCharacter(id, 1);
    EXPECT_EQ(controller->CheckUnLockAllChar(), c.all);
}

// Parameter names may not hold spaces, so only letters and digits are kept: "A and B of ABC"
// becomes AandBofABC. The cast is needed because isalnum is undefined for negative char values.
std::string CaseName(const ::testing::TestParamInfo<UnlockAllCase>& info) {
    std::string out;
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) out += *p;
    return out;
}

// In the first two rows C is last and does not count: A and B suffice, while A and C still leave B
// locked. With one character or none there is nothing left to check, so the answer is true.
INSTANTIATE_TEST_SUITE_P(Cases, CheckUnLockAllChar,
                         ::testing::Values(UnlockAllCase{"A and B of ABC", 3, {1, 2}, true},
                                           UnlockAllCase{"A and C of ABC", 3, {1, 3}, false},
                                           UnlockAllCase{"none of ABC", 3, {}, false},
                                           UnlockAllCase{"one character", 1, {}, true},
                                           UnlockAllCase{"empty list", 0, {}, true}),
                         CaseName);

TEST_F(CharacterRules, TheTutorialPlaysForTheStarter) {
    // The starter, id 4, stands in the middle of the list, so taking the first or the last
    // character by mistake would fail.
    list.mCharacters = {Make(1, 3), Make(4, 5), Make(6, 2)};
    SetMode(GameMode::Tutorial);
    controller->RandomCharacter();
    EXPECT_EQ(controller->IdCharacter(), CharacterResource::kStarterId);
}

TEST_F(CharacterRules, AGameDrawsOnlyLockedCharactersAndNeverTheLast) {
    list.mCharacters = {Make(1, 3), Make(2, 3), Make(3, 3), Make(6, 2)};
    PrefData::SetUnlockCharacter(2, 1);
    std::set<int> drawn;
    // A single draw shows only one candidate. Over 200 draws both 1 and 3 are practically certain
    // to appear, and an unlocked 2 or the last character, 6, would show up if it were ever
    // allowed.
    for (int game = 0; game < 200; ++game) {
        controller->RandomCharacter();
        drawn.insert(controller->IdCharacter());
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 3}));
}

TEST_F(CharacterRules, WithEveryCharacterUnlockedTheChoiceStays) {
    list.mCharacters = {Make(1, 3), Make(2, 3), Make(6, 2)};
    // Character 2 is chosen beforehand. Both 1 and 2 are unlocked and 6 is last, so there is no
    // candidate and the earlier choice must remain.
    controller->mCharacter = list.mCharacters[1];
    PrefData::SetUnlockCharacter(1, 1);
    PrefData::SetUnlockCharacter(2, 1);
    controller->RandomCharacter();
    EXPECT_EQ(controller->IdCharacter(), 2);
}

TEST_F(CharacterRules, TheFirstControllerSurvivesAndALaterOneRemovesItself) {
    engine::World& world = harness.GetEngine().GetWorld();
    // A weak reference turns false once the component is gone, so the check after the step does
    // not touch a removed object.
    const engine::Weak<CharacterController> second =
        world.CreateObject("Second").AddComponent<CharacterController>();
    // One full frame is needed, because the later controller removes itself during the frame and
    // not when it is added.
    harness.Step();
    EXPECT_EQ(CharacterController::Instance(), controller);
    EXPECT_FALSE(second) << "removed at the end of its first frame";
}

// asset is the JSON text of the character list alone; the test wraps the rest around it. kept
// lists the ids that survive loading, and tutorialId the character the tutorial then gets.
struct BadListCase {
    const char* name;
    const char* asset;
    const char* logged;
    std::set<int> kept;
    int tutorialId;  // -1: none
};

void PrintTo(const BadListCase& c, std::ostream* out) {
    *out << c.name;
}

class BadCharacterList : public ::testing::TestWithParam<BadListCase> {};

TEST_P(BadCharacterList, IsToldAndGivesASafeDefault) {
    const BadListCase& c = GetParam();
    data_test::ScratchDataAssets assets;
    assets.Write("Chars", std::string(R"({"mBackGrounds": [], "mCharacters": )") + c.asset + "}");
    engine::testing::LogCapture log;
    const CharacterResource resource = CharacterResource::Load("Chars");
    // On failure the last captured line is shown; the test for an empty log keeps back() from
    // being called on nothing.
    EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().back());
    std::set<int> kept;
    for (const Character& character : resource.mCharacters) kept.insert(character.id);
    EXPECT_EQ(kept, c.kept);
    const Character* tutorial = resource.TutorialCharacter();
    EXPECT_EQ(tutorial ? tutorial->id : -1, c.tutorialId);
    for (const Character& character : resource.mCharacters)
        EXPECT_LE(character.PieceCount(), CharacterResource::kMaxPieces);
}

// Does the same as CaseName above for the other parameter type.
std::string BadCaseName(const ::testing::TestParamInfo<BadListCase>& info) {
    std::string out;
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) out += *p;
    return out;
}

// Builds the JSON of one character by joining string literals. #id turns the number into text, and
// pieces must itself be a literal: CHAR(2, R"(["a"])") ends in "SpritesPiece": ["a"]}.
#define CHAR(id, pieces)                                                                 \
    R"({"id": )" #id R"(, "name": "x", "templatePiece": "", "mSkeletonDataAsset": "", )" \
    R"("SpritesPiece": )" pieces "}"

// Without id 4 the tutorial gets character 2 instead, so it still has someone to play for. A
// missing id 6 is only reported. A character without pieces is dropped, while one with 13 is kept
// and cut to 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCharacterList,
    ::testing::Values(
        BadListCase{"no starter",
                    "[" CHAR(2, R"(["a"])") "," CHAR(6, R"(["a"])") "]",
                    "[CharacterResource] Chars: no character with id 4",
                    {2, 6},
                    2},
        BadListCase{"no achievement character",
                    "[" CHAR(4, R"(["a"])") "]",
                    "[CharacterResource] Chars: no character with id 6",
                    {4},
                    4},
        BadListCase{"a character without pieces",
                    "[" CHAR(3, "[]") "," CHAR(4, R"(["a"])") "," CHAR(6, R"(["a"])") "]",
                    "character 3 has no pieces and is left out",
                    {4, 6},
                    4},
        BadListCase{
            "too many pieces",
            "[" CHAR(4, R"(["a","b","c","d","e","f","g","h","i","j","k","l","m"])") "," CHAR(
                6, R"(["a"])") "]",
            "character 4 has 13 pieces; only the first 12 are used",
            {4, 6},
            4}),
    BadCaseName);

#undef CHAR

}  // namespace
