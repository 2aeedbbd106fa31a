// The play screen on a tall phone with a notch, drawn offscreen by the real renderer: a drag
// with its dotted line, the sight's line through two bounces, the character popup announcing a
// new piece, and the badges of item eggs. The pictures stay in the temporary folder for a look by
// eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/BackendTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "game/board/Board.h"
#include "game/board/Egg.h"
#include "game/collection/CharacterController.h"
#include "game/flow/SceneSearch.h"
#include "game/items/ItemController.h"
#include "game/scenes/OffscreenPlay.h"
#include "game/shooter/DrawLineSight.h"
#include "game/shooter/PlayerController.h"
#include "game/ui/CharacterPopup.h"

namespace {

using backend_test::Picture;
using backend_test::Rgb;
using engine::PointerEvent;

// The dot's cream core: every channel light, blue a little below.
bool Cream(Rgb c) {
    return c.r > 200 && c.g > 190 && c.b > 150;
}

class PlayPicture : public ::testing::Test, public offscreen_test::OffscreenPlay {
  protected:
    engine::Vec2 Shooter() const { return PlayerController::Instance()->Object().Position(); }
    DrawLineSight& Aim() const { return *FindInScene<DrawLineSight>(); }

    // A finger put down above the slingshot and drawn out to `degrees`, still held.
    void HoldDrag(float degrees) {
        const engine::Vec2 d = engine::Vec2::Rotate({1, 0}, degrees);
        Touch(PointerEvent::Kind::Down, Shooter() + d * 2.2f);
        Frames(2);
        Touch(PointerEvent::Kind::Move, Shooter() + d * 3.2f);
        Frames(3);
    }
    void MoveDrag(float degrees) {
        Touch(PointerEvent::Kind::Move, Shooter() + engine::Vec2::Rotate({3.2f, 0}, degrees));
        Frames(1);
    }

    // How many dots show their cream core where the aim line put them.
    int DotsSeen(const Picture& picture) const {
        int seen = 0;
        for (const auto& dot : Aim().Balls) {
            const auto [x, y] = Pixel(dot->Position());
            if (x >= 0 && x < offscreen_test::kWidth && y >= 0 && y < offscreen_test::kHeight &&
                Cream(picture.At(x, y)))
                ++seen;
        }
        return seen;
    }
};

TEST_F(PlayPicture, ADragShowsTheDottedLineToWhereTheEggGoes) {
    HoldDrag(70);
    const DrawLineSight& aim = Aim();
    ASSERT_EQ(aim.ps.size(), 2u) << "no bounce without the sight";
    ASSERT_GT(aim.Balls.size(), 10u);
    const std::string shot = Screenshot("eggsling_aim_notch.png");
    ASSERT_FALSE(shot.empty());
    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded());
    EXPECT_GE(DotsSeen(picture), static_cast<int>(aim.Balls.size()) * 9 / 10);
    // Between two dots the sky shows through: the line is dotted, not drawn.
    const auto [ax, ay] = Pixel(aim.Balls[3]->Position());
    const auto [bx, by] = Pixel(aim.Balls[4]->Position());
    EXPECT_FALSE(Cream(picture.At((ax + bx) / 2, (ay + by) / 2)));
}

TEST_F(PlayPicture, WithTheSightTheLineShowsEveryBounce) {
    ItemController::Instance()->ActiveItemSight();
    HoldDrag(60);
    // Lower the aim until the path meets the grid after two bounces.
    for (float degrees = 60; degrees > 8 && Aim().ps.size() != 4; degrees -= 0.5f)
        MoveDrag(degrees);
    const DrawLineSight& aim = Aim();
    ASSERT_EQ(aim.ps.size(), 4u) << "start, two bounces and the egg it meets";
    const std::string shot = Screenshot("eggsling_sight_notch.png");
    ASSERT_FALSE(shot.empty());
    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded());
    EXPECT_GE(DotsSeen(picture), static_cast<int>(aim.Balls.size()) * 9 / 10);
    // Dots run on both sides of the field, so the two walls were both reached.
    float left = 0, right = 0;
    for (const auto& dot : aim.Balls) {
        left = std::min(left, dot->Position().x);
        right = std::max(right, dot->Position().x);
    }
    EXPECT_LT(left, -3);
    EXPECT_GT(right, 3);
}

TEST_F(PlayPicture, TheCharacterPopupAnnouncesTheNewPiece) {
    const CharacterController* controller = CharacterController::Instance();
    ASSERT_TRUE(controller && controller->Character());
    Board::Instance()->WinCharacterPiece();
    ASSERT_EQ(engine::Time::TimeScale(), 0) << "play stops while the popup shows";
    Frames(45);  // the popup's entry, in real time
    CharacterPopup* popup = FindInScene<CharacterPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->PiecePicture(), nullptr);
    const std::string shot = Screenshot("eggsling_character_popup_notch.png");
    ASSERT_FALSE(shot.empty());
    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded());
    // The new piece is drawn where its image stands, not left blank.
    const auto [px, py] = Centre(*popup->mImageChar->Object().GetComponent<engine::UiRect>());
    int inked = 0;
    const Rgb backdrop = picture.At(20, offscreen_test::kHeight / 2);
    for (int dy = -40; dy <= 40; dy += 8)
        for (int dx = -40; dx <= 40; dx += 8) {
            const Rgb c = picture.At(px + dx, py + dy);
            if (std::abs(c.r - backdrop.r) + std::abs(c.g - backdrop.g) +
                    std::abs(c.b - backdrop.b) >
                60)
                ++inked;
        }
    EXPECT_GT(inked, 20);
}

TEST_F(PlayPicture, ItemEggsCarryTheirBadges) {
    Board& board = *Board::Instance();
    const Node lowest = board.nodeMin;
    const EggStyle styles[] = {EggStyle::Item_Mul_Points_X2,
                               EggStyle::Item_Mul_Points_X3,
                               EggStyle::Item_Mul_Points_X4,
                               EggStyle::Item_Sight,
                               EggStyle::Item_Push,
                               EggStyle::Item_Bom,
                               EggStyle::Charater};
    std::vector<const Egg*> badged;
    int x = 1;
    for (EggStyle style : styles) {
        Egg* egg = board.EggAt({x++, lowest.Y});
        ASSERT_NE(egg, nullptr) << x;
        egg->SetEggStyle(style);
        badged.push_back(egg);
    }
    const Egg* plain = board.EggAt({0, lowest.Y});
    ASSERT_NE(plain, nullptr);
    if (Egg* egg = board.EggAt({x, lowest.Y})) egg->VibrateEgg();
    Frames(5);
    const std::string shot = Screenshot("eggsling_badges_notch.png");
    ASSERT_FALSE(shot.empty());
    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded());
    // Shells are warm colours; a badge or a special egg brings white, black, green, blue or
    // purple into the middle of the egg.
    const auto markedPixels = [&](const Egg& egg) {
        const auto [cx, cy] = Pixel(egg.Object().Position());
        int marked = 0;
        for (int dy = -20; dy <= 20; dy += 4)
            for (int dx = -20; dx <= 20; dx += 4) {
                const Rgb c = picture.At(cx + dx, cy + dy);
                if (!(c.r > 150 && c.r - c.b > 100)) ++marked;
            }
        return marked;
    };
    const int plainMarks = markedPixels(*plain);
    for (const Egg* egg : badged)
        EXPECT_GT(markedPixels(*egg), plainMarks + 20) << static_cast<int>(egg->mEggStyle);
}

}  // namespace
