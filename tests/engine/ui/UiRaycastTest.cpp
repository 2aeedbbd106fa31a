/*
 * Checks which graphic a screen point hits when elements overlap, nest, are clipped or sit on
 * several canvases. The fixture puts two 300-unit panels on a 1080 x 1920 screen, where one unit
 * is one pixel, and the tests change order, flags or parents between queries. A query needs no
 * frame step, since it reads the current state, whereas touches are looked up by id only after a
 * step.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiTestSupport.h"

namespace {

using namespace ui_test;
using engine::UiGraphic;
using engine::UiSystem;

class UiRaycastTest : public UiFixture {
  protected:
    // Two overlapping panels; the overlap is around x = 540, y = 960 (screen centre).
    UiRaycastTest()
        : below(Image(root(), "below", {-50, 0}, {300, 300})),
          above(Image(root(), "above", {50, 0}, {300, 300})) {}

    UiGraphic* At(Vec2 p) { return ui().Raycast(p); }

    const Vec2 overlap{540, 960};
    // x = 360 lies in `below` (340..640) but left of `above` (440..740).
    const Vec2 onlyBelow{540 - 180, 960};
    const Vec2 nothing{40, 40};
    UiImage& below;
    UiImage& above;
};

TEST_F(UiRaycastTest, LaterSiblingIsOnTopUntilTheOrderChanges) {
    EXPECT_EQ(At(overlap), &above);
    EXPECT_EQ(At(onlyBelow), &below);
    EXPECT_EQ(At(nothing), nullptr);
    // The root has two children, so index 1 is the last place and the one on top.
    below.Object().SetSiblingIndex(1);
    EXPECT_EQ(At(overlap), &below);
}

TEST_F(UiRaycastTest, ChildIsOverItsParentEvenAfterALaterSiblingOfTheParent) {
    // Centred at x = 390 the child spans 370..410, clear of `above`, which begins at 440. Moved to
    // +100 it spans 570..610 and lies wholly under it.
    UiImage& child = Image(*below.GetRect(), "child", {-100, 0}, {40, 40});
    const Vec2 onChild = Centre(child.GetRect()->ScreenRect());
    EXPECT_EQ(At(onChild), &child);
    // Move the child under `above`'s area: the later sibling of its parent covers it.
    child.GetRect()->anchoredPosition = {100, 0};
    EXPECT_EQ(At(Centre(child.GetRect()->ScreenRect())), &above);
}

TEST_F(UiRaycastTest, SkippedElementsLetTouchesThrough) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"not a raycast target", [&] { above.raycastTarget = false; }},
        {"object inactive", [&] { above.Object().SetActive(false); }},
        {"graphic disabled", [&] { above.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(At(overlap), &below);
        // Undoes whichever change the case made, so that the next case starts with `above` on top
        // again.
        above.raycastTarget = true;
        above.Object().SetActive(true);
        above.SetEnabled(true);
        EXPECT_EQ(At(overlap), &above);
    }
}

TEST_F(UiRaycastTest, TransparentGraphicStillTakesTouches) {
    above.color.a = 0;
    EXPECT_EQ(At(overlap), &above);
}

TEST_F(UiRaycastTest, ClippedPartsOfChildrenAreNotHit) {
    UiRect& viewport = *below.GetRect();
    viewport.clipChildren = true;
    // The viewport would otherwise take the touch itself outside the strip; it goes on clipping
    // while it is no target.
    below.raycastTarget = false;
    above.Object().SetActive(false);
    // Sticks out of the viewport's left edge (viewport x spans -200..100 units from centre).
    UiImage& wide = Image(viewport, "wide", {-150, 0}, {200, 50});
    const Rect view = viewport.ScreenRect();
    // `wide` spans x = 240..440 and the viewport starts at 340, so 350 hits, while 330 is inside
    // `wide` but clipped away.
    EXPECT_EQ(At({view.x + 10, view.y + view.height / 2}), &wide);
    EXPECT_EQ(At({view.x - 10, view.y + view.height / 2}), nullptr);
}

TEST_F(UiRaycastTest, HigherSortingOrderCanvasWinsAndPointerlessCanvasesDoNot) {
    engine::UiCanvas& popup = engine::CreateCanvas(world(), "Popups", 10);
    UiImage& cover = Image(popup.GetRect(), "cover", {}, {2000, 3000});
    // The popup canvas was made later, but a lower order puts it underneath.
    popup.sortingOrder = -1;
    EXPECT_EQ(At(overlap), &above);
    // Nothing on the upper canvas lies at this point, so the query goes on to the canvas below.
    EXPECT_EQ(At(nothing), &cover);
    popup.sortingOrder = 10;
    EXPECT_EQ(At(overlap), &cover);
    popup.receivesPointer = false;
    EXPECT_EQ(At(overlap), &above);
    popup.receivesPointer = true;
    popup.Object().SetActive(false);
    EXPECT_EQ(At(overlap), &above);
}

TEST_F(UiRaycastTest, PointerOverUiFollowsTheElementsUnderIt) {
    EXPECT_TRUE(UiSystem::IsPointerOverUi(overlap));
    EXPECT_FALSE(UiSystem::IsPointerOverUi(nothing));
    harness().TouchDown(overlap, 3);
    harness().TouchDown(nothing, 4);
    // The touches are queued by id and need a frame before they can be asked about.
    harness().Step();
    EXPECT_TRUE(UiSystem::IsTouchOverUi(3));
    EXPECT_FALSE(UiSystem::IsTouchOverUi(4));
    EXPECT_FALSE(UiSystem::IsTouchOverUi(7)) << "no such touch";
    canvas->Object().SetActive(false);
    EXPECT_FALSE(UiSystem::IsPointerOverUi(overlap)) << "inactive canvas";
}

// Uses a bare harness instead of the fixture, because the fixture creates a canvas.
TEST(UiSystemTest, NoCanvasMeansNothingIsOverTheInterface) {
    engine::testing::Harness harness;
    EXPECT_FALSE(UiSystem::IsPointerOverUi({540, 960}));
}

}  // namespace
