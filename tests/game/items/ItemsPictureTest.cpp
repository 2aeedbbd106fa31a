// The items as a player sees them on a tall phone with a notch: both icons with part of their
// time swept dark, and the Pteranodon carrying its egg, drawn offscreen by the real renderer.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/backend/BackendTestSupport.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/board/Egg.h"
#include "game/items/ItemController.h"
#include "game/scenes/OffscreenPlay.h"

namespace {

using backend_test::Picture;
using backend_test::Rgb;

class ItemsPicture : public ::testing::Test, public offscreen_test::OffscreenPlay {
  protected:
    // The icon's centre in screenshot pixels (rows from the top).
    static std::pair<int, int> Centre(const engine::Weak<engine::UiImage>& icon) {
        return OffscreenPlay::Centre(*icon->Object().GetComponent<engine::UiRect>());
    }
};

bool Greenish(Rgb c) {
    return c.g > c.r + 40 && c.g > c.b + 20;
}

bool Reddish(Rgb c) {
    return c.r > c.g + 60 && c.r > c.b + 60;
}

// The dark sweep takes well over a third of the light away.
bool Darker(Rgb swept, Rgb lit) {
    return (swept.r + swept.g + swept.b) * 10 < (lit.r + lit.g + lit.b) * 6;
}

TEST_F(ItemsPicture, IconsShowTheirSweepAndThePteranodonCarriesItsEgg) {
    ItemController& items = *ItemController::Instance();
    items.UseItemMulPoints(2);
    items.ActiveItemSight();
    Seconds(4);
    items.mDurationMoveItemEggColor = 8;
    items.ItemEggColor();
    // A quarter of the multiplier's time and an eighth of the sight's have gone; the
    // Pteranodon is half way up.
    Seconds(3.5);
    const std::string shot = Screenshot("eggsling_items_notch.png");
    ASSERT_FALSE(shot.empty());
    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded());

    // The sweep runs clockwise from the top: a point right of the top centre is dark, its mirror
    // image on the left still shows the item's colour.
    const auto [px, py] = Centre(items.mIconPoint);
    const Rgb pointLit = picture.At(px - 25, py - 33);
    const Rgb pointSwept = picture.At(px + 25, py - 33);
    EXPECT_TRUE(Greenish(pointLit)) << pointLit;
    EXPECT_TRUE(Darker(pointSwept, pointLit)) << pointSwept << " against " << pointLit;
    const auto [sx, sy] = Centre(items.mIconSight);
    const Rgb sightLit = picture.At(sx - 12, sy - 35);
    const Rgb sightSwept = picture.At(sx + 12, sy - 35);
    EXPECT_TRUE(Reddish(sightLit)) << sightLit;
    EXPECT_TRUE(Darker(sightSwept, sightLit)) << sightSwept << " against " << sightLit;
    // An eighth of a turn: past 45 degrees the face is not swept yet.
    const Rgb sightAhead = picture.At(sx + 30, sy - 25);
    EXPECT_FALSE(Darker(sightAhead, picture.At(sx - 30, sy - 25))) << sightAhead;
    EXPECT_TRUE(items.khunglongbay.Get());
    EXPECT_TRUE(items.IsItemColorHasExist());
}

}  // namespace
