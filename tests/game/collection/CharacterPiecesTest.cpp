// The pictures of the pieces: every shipped piece is drawn, and a piece picture lights what the
// player has collected.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/engine/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Textures.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/art/CharacterPieceArt.h"
#include "game/collection/CharacterPieces.h"
#include "game/collection/CharacterResource.h"
#include "game/collection/Piece.h"
#include "game/flow/Global.h"
#include "game/save/PrefData.h"

namespace {

// Adds up the alpha of an image, the fourth byte of each four-byte pixel. An opaque pixel counts
// 1, a half transparent one about 0.5, and a blank image gives 0.
float Ink(const engine::Image& image) {
    float ink = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4) ink += image.pixels[i] / 255.0f;
    return ink;
}

TEST(ShippedPiecesTest, EveryPieceOfEveryCharacterIsDrawnFromItsDinosaur) {
    engine::testing::Harness harness;
    // The capture spans all characters, so the check after the loop fails if any one of them made
    // the piece art log a message.
    engine::testing::LogCapture log;
    for (const Character& character : CharacterResource::Instance().mCharacters) {
        SCOPED_TRACE(character.name);
        const auto cut = art::CutCharacter(character.mSkeletonDataAsset, character.PieceCount());
        // Must hold before the loops below index images and places by piece number.
        ASSERT_EQ(cut->images.size(), static_cast<size_t>(character.PieceCount()));
        // The sum sets the bar for a fair share, a third of the average. With a total of 900 over
        // 5 pieces the average is 180, so each piece needs more than 60.
        float total = 0;
        for (const engine::Image& image : cut->images) total += Ink(image);
        for (int k = 0; k < character.PieceCount(); ++k) {
            const engine::Rect& place = cut->places[static_cast<size_t>(k)];
            // A piece's place is given in the coordinates of the whole picture, so it must lie
            // completely inside cut->size.
            EXPECT_GE(place.x, 0);
            EXPECT_GE(place.y, 0);
            EXPECT_LE(place.x + place.width, cut->size.x);
            EXPECT_LE(place.y + place.height, cut->size.y);
            // No sliver: each piece carries a fair share of the dinosaur.
            EXPECT_GT(Ink(cut->images[static_cast<size_t>(k)]), total / character.PieceCount() / 3)
                << "piece " << k;
        }
        // Pieces run left to right and meet.
        for (int k = 1; k < character.PieceCount(); ++k)
            EXPECT_GT(cut->places[static_cast<size_t>(k)].x,
                      cut->places[static_cast<size_t>(k - 1)].x);

        // Registration comes before the lookup: the names in SpritesPiece are expected to be known
        // to the renderer's textures only after this call.
        CharacterPieces::RegisterPieceTextures(character);
        engine::Textures& textures = engine::Engine::Current().GetRenderer().GetTextures();
        for (const std::string& name : character.SpritesPiece)
            EXPECT_TRUE(textures.Has(name)) << name;
    }
    EXPECT_FALSE(log.Contains("[CharacterPieceArt]"));
}

// A skeleton that cannot be drawn costs the likeness, not the pieces: the caller still gets the
// number it asked for, each with something visible in it, plus a log line.
TEST(PieceArtTest, AMissingSkeletonStillGivesEveryPiece) {
    engine::testing::LogCapture log;
    const auto cut = art::CutCharacter("no_such_dinosaur", 4);
    ASSERT_EQ(cut->images.size(), 4u);
    for (const engine::Image& image : cut->images) EXPECT_GT(Ink(image), 0);
    EXPECT_TRUE(log.Contains("[CharacterPieceArt] No drawable skeleton no_such_dinosaur"));
}

// Gives each test a canvas and a five-piece character with id 9. The harness owns the engine and
// its world; parent only points into that world.
class PiecePicture : public ::testing::Test {
  protected:
    engine::testing::Harness harness;
    engine::UiRect* parent = nullptr;
    Character raptor;

    void SetUp() override {
        engine::Prefs().OpenInMemory();
        // Global outlives a single test, and one test below switches to the tutorial, so the mode
        // is set anew each time.
        Global::Instance()->GameData().SetGameMode(GameMode::Endless);
        parent = &engine::CreateCanvas(harness.GetEngine().GetWorld(), "Canvas").GetRect();
        raptor.id = 9;
        raptor.name = "Raptor";
        raptor.templatePiece = "Tests/Pieces/Raptor";
        raptor.mSkeletonDataAsset = "character_2";
        for (int k = 0; k < 5; ++k)
            raptor.SpritesPiece.push_back("tests/raptor/" + std::to_string(k));
    }
    void TearDown() override { engine::Prefs().OpenInMemory(); }

    // White is the untinted colour, which marks a collected piece. k is not checked here and must
    // be below mPieces.size().
    static bool Lit(const Piece& piece, int k) {
        return piece.mPieces[static_cast<size_t>(k)]->color == engine::Color::White();
    }
};

TEST_F(PiecePicture, LightsCollectedPiecesOnly) {
    // Pieces 0 and 3 are stored before the picture is made, because creation reads the collected
    // set. The gap between them shows that pieces are lit by index and not by count.
    PrefData::SetUnlockPieceCharacter(9, 0, 1);
    PrefData::SetUnlockPieceCharacter(9, 3, 1);
    Piece* piece = CharacterPieces::CreatePiecePicture(raptor, *parent);
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(piece->mPieces.size(), 5u);
    EXPECT_EQ(piece->idChar, 9);
    EXPECT_EQ(piece->NumberUnLockPiece(), 2);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Lit(*piece, k), k == 0 || k == 3) << k;
    EXPECT_EQ(piece->mPieces[1]->color, CharacterPieces::kLockedTint);
    EXPECT_EQ(piece->mPieces[2]->texture, "tests/raptor/2");
    // Unlocking changes the existing picture in place; it is not created again. The five pieces
    // end at index 4.
    piece->UnlockPiece(4);
    piece->UnlockPiece(5);  // past the end: ignored
    EXPECT_TRUE(Lit(*piece, 4));
}

TEST_F(PiecePicture, InTheTutorialShowsOnlyTheTutorialSet) {
    // The two sets differ on purpose: piece 0 is in the normal one and piece 4 in the tutorial
    // one, so whichever is lit tells which set was read.
    PrefData::SetUnlockPieceCharacter(9, 0, 1);
    PrefData::SetUnlockPieceCharacter_tutorial(9, 4, 1);
    // The mode has to change before the picture is created, since that is when the set is chosen.
    Global::Instance()->GameData().SetGameMode(GameMode::Tutorial);
    Piece* piece = CharacterPieces::CreatePiecePicture(raptor, *parent);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->NumberUnLockPiece(), 1);
    EXPECT_FALSE(Lit(*piece, 0));
    EXPECT_TRUE(Lit(*piece, 4));
}

// A template with templatePieces images meets a character with 5 piece names. The picture keeps
// the smaller number: 3 against 5 shows 3, and 7 against 5 shows 5.
struct MismatchCase {
    const char* name;
    int templatePieces;
    size_t shown;
};

void PrintTo(const MismatchCase& c, std::ostream* out) {
    *out << c.name;
}

// PiecePicture is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PieceCountMismatch : public PiecePicture,
                           public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(PieceCountMismatch, UsesTheShorterListAndSaysSo) {
    const MismatchCase& c = GetParam();
    // The rows get ids 23 and 27. With a shared id the second row would find no log line.
    raptor.id = 20 + c.templatePieces;  // the log line is once per character
    raptor.templatePiece = std::string("Tests/Pieces/Foreign") + c.name;
    // The builder holds its own copy of the count, so it does not depend on this scope when the
    // template is built. It creates a Piece whose list has exactly n images.
    engine::Resources::RegisterTemplate(
        raptor.templatePiece, [n = c.templatePieces](engine::SceneObject& object) {
            auto* rect = object.AddComponent<engine::UiRect>();
            auto* piece = object.AddComponent<Piece>();
            for (int k = 0; k < n; ++k)
                piece->mPieces.push_back(
                    engine::CreateUiObject(*rect, "P").Object().AddComponent<engine::UiImage>());
        });
    engine::testing::LogCapture log;
    Piece* piece = CharacterPieces::CreatePiecePicture(raptor, *parent);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->mPieces.size(), c.shown);
    EXPECT_TRUE(log.Contains("has 5 piece images but its picture"));
    EXPECT_EQ(piece->idChar, raptor.id);
}

INSTANTIATE_TEST_SUITE_P(Cases, PieceCountMismatch,
                         ::testing::Values(MismatchCase{"Fewer", 3, 3}, MismatchCase{"More", 7, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
