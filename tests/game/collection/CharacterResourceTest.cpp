/*
 * Checks how characters and backgrounds are read from one data asset, and when a background can be
 * claimed. The loading tests write JSON into a scratch folder, load it by name and compare both
 * lists; a fault in either half leaves both empty. One test reads the shipped asset instead and
 * holds it to the counts, ids and ordering that the rest of the game builds on. The claim test
 * writes best scores into in-memory preferences and asks the same background after each.
 */
#include "game/collection/CharacterResource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/DataAssetTestSupport.h"
#include "engine/testing/Harness.h"
#include "game/save/PrefData.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(CharacterResourceAssetTest, ShippedAssetHoldsWhatTheGameReliesOn) {
    const CharacterResource& resource = CharacterResource::Instance();
    // Together with the id set below this proves that the ids 1 to 6 occur once each: a duplicate
    // would leave the set one short.
    ASSERT_EQ(resource.mCharacters.size(), 6u);
    std::set<int> ids;
    for (const Character& character : resource.mCharacters) {
        ids.insert(character.id);
        EXPECT_FALSE(character.name.empty()) << character.id;
        EXPECT_GE(character.PieceCount(), 4) << character.id;
        // The achievement character has one piece for each achievement.
        EXPECT_LE(character.PieceCount(), 7) << character.id;
    }
    EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6}));
    // Pieces of the achievement character are never won on the board, where the last one is
    // left out.
    EXPECT_EQ(resource.mCharacters.back().id, 6);

    // Stopping here also guards the call to front() below.
    ASSERT_GE(resource.mBackGrounds.size(), 4u);
    // The first background asks for a score of 0, so a player who has never scored already meets
    // it. After that the targets must rise strictly; two equal ones would fail.
    EXPECT_EQ(resource.mBackGrounds.front().targetScore, 0);
    for (size_t i = 1; i < resource.mBackGrounds.size(); ++i)
        EXPECT_GT(resource.mBackGrounds[i].targetScore, resource.mBackGrounds[i - 1].targetScore);
}

TEST(CharacterResourceTest, ReadsEveryField) {
    data_test::ScratchDataAssets assets;
    // Two characters share id 7, so the lookup below also shows that the first one in the list
    // wins. The second has empty strings and no pieces, and the asset still loads.
    assets.Write("Chars", R"({
        "mCharacters": [
            {"id": 7, "name": "Raptor", "templatePiece": "Prefabs/P7",
             "SpritesPiece": ["a.png", "b.png"], "mSkeletonDataAsset": "raptor.json"},
            {"id": 7, "name": "Second", "templatePiece": "", "SpritesPiece": [],
             "mSkeletonDataAsset": ""}
        ],
        "mBackGrounds": [
            {"id": 3, "name": "Cave", "targetScore": 250, "imageBgr": "cave.png",
             "imageBgrinShop": "cave-shop.png"}
        ]})");
    const CharacterResource resource = CharacterResource::Load("Chars");
    const Character* raptor = resource.GetCharacter(7);
    ASSERT_NE(raptor, nullptr);
    EXPECT_EQ(raptor->name, "Raptor");
    EXPECT_EQ(raptor->templatePiece, "Prefabs/P7");
    EXPECT_THAT(raptor->SpritesPiece, ElementsAre("a.png", "b.png"));
    // The count is not a field of its own in the asset; it follows from the two names in
    // SpritesPiece.
    EXPECT_EQ(raptor->PieceCount(), 2);
    EXPECT_EQ(raptor->mSkeletonDataAsset, "raptor.json");
    EXPECT_EQ(resource.GetCharacter(8), nullptr);

    ASSERT_EQ(resource.mBackGrounds.size(), 1u);
    const BackGround& cave = resource.mBackGrounds[0];
    EXPECT_EQ(cave.id, 3);
    EXPECT_EQ(cave.name, "Cave");
    EXPECT_EQ(cave.targetScore, 250);
    EXPECT_EQ(cave.imageBgr, "cave.png");
    EXPECT_EQ(cave.imageBgrinShop, "cave-shop.png");
}

TEST(CharacterResourceTest, BrokenAssetsGiveEmptyListsAndSaySo) {
    // The rows run from no file, through broken syntax, to valid JSON of the wrong shape: an
    // object in place of a list, text in place of a number, a string in place of a list, a missing
    // list, and an array at the top. The resource reader reports the first two, CharacterResource
    // the rest.
    const struct {
        const char* text;  // nullptr: no file at all
        const char* logged;
    } cases[] = {
        {nullptr, "[Resources] Missing data asset Chars"},
        {R"({"mCharacters": [)", "[Resources] Data asset Chars is not valid JSON"},
        {R"({"mCharacters": [], "mBackGrounds": {}})",
         "[CharacterResource] Data asset Chars is malformed"},
        {R"({"mCharacters": [{"id": "four", "name": "x", "templatePiece": "", "SpritesPiece": [],
              "mSkeletonDataAsset": ""}], "mBackGrounds": []})",
         "[CharacterResource] Data asset Chars is malformed"},
        {R"({"mCharacters": [{"id": 1, "name": "x", "templatePiece": "", "SpritesPiece": "p.png",
              "mSkeletonDataAsset": ""}], "mBackGrounds": []})",
         "[CharacterResource] Data asset Chars is malformed"},
        {R"({"mBackGrounds": []})", "[CharacterResource] Data asset Chars is malformed"},
        {R"([1, 2])", "[CharacterResource] Data asset Chars is malformed"},
    };
    for (const auto& c : cases) {
        // Made anew for each row, so the row without a file really finds none and no cached Chars
        // is left from the row before.
        data_test::ScratchDataAssets assets;
        if (c.text) assets.Write("Chars", c.text);
        engine::testing::LogCapture log;
        const CharacterResource resource = CharacterResource::Load("Chars");
        EXPECT_THAT(resource.mCharacters, IsEmpty()) << c.logged;
        EXPECT_THAT(resource.mBackGrounds, IsEmpty()) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

TEST(CharacterResourceTest, BackgroundIsClaimableOnceTheBestScoreReachesItsTarget) {
    engine::Prefs().OpenInMemory();
    // Only the id and the target are set; the other members keep their defaults.
    const BackGround background{.id = 2, .targetScore = 1000};
    const struct {
        int best;
        bool claimable;
    } cases[] = {{900, false}, {1000, true}, {1200, true}};
    // The target itself counts: 1000 of 1000 is enough, 900 is not.
    for (const auto& c : cases) {
        PrefData::SetHighScore(c.best);
        EXPECT_EQ(background.IsClaim(), c.claimable) << c.best;
    }
    // Owning it does not change the answer.
    PrefData::SetUnlockBgr(2, 1);
    // The best score is still 1200 from the last row, so only the ownership has changed.
    EXPECT_TRUE(background.IsClaim());
    engine::Prefs().OpenInMemory();
}

}  // namespace
