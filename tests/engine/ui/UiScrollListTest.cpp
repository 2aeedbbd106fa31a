/*
 * Plays touch gestures on a scroll list and checks where its content comes to rest and which taps
 * still reach a button inside. Gestures are given in screen pixels, while results are read in
 * canvas units from content.anchoredPosition.y, which is 0 at the top and grows as the content
 * moves up. With 1500 units of rows in a 600 unit view it ranges from 0 to 900. Tests that need an
 * exact position after a drag turn inertia off, as the list could otherwise glide on after the
 * release.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiScrollList.h"
#include "engine/ui/UiTestSupport.h"

namespace {

using namespace ui_test;
using engine::UiButton;
using engine::UiScrollList;

// A 400 x 600 viewport at the screen centre showing a 1500-unit-tall list of 15 rows of 100.
class UiScrollListTest : public UiFixture {
  protected:
    UiScrollListTest() : UiScrollListTest(1080, 1920) {}
    UiScrollListTest(int width, int height)
        : UiFixture(width, height, 0),
          viewImage(Image(root(), "viewport", {}, {400, 600})),
          view(*viewImage.GetRect()),
          list(*view.Object().AddComponent<UiScrollList>()),
          content(ListContent(view, 1500)) {
        viewImage.color.a = 0;
        list.content = &content;
        for (int i = 0; i < 15; ++i) rows.push_back(&ListRow(content, i));
        // Row 1 is the one row with a button, so clicks counts presses that reached it and nothing
        // else.
        rows[1]->Object().AddComponent<UiButton>([this] { ++clicks; });
        scale = canvas->ScaleFactor();
    }

    Vec2 RowCentre(int i) { return Centre(rows[i]->ScreenRect()); }
    // Turns canvas units into the screen pixels that touches use: at a scale of 0.5, Up(300) is
    // 150 pixels.
    Vec2 Up(float units) { return {0, units * scale}; }

    UiImage& viewImage;
    UiRect& view;
    UiScrollList& list;
    UiRect& content;
    std::vector<UiRect*> rows;
    int clicks = 0;
    float scale = 1;
};

TEST_F(UiScrollListTest, DragMovesTheContentWithTheFingerWithinBounds) {
    const Vec2 start = RowCentre(2);
    struct Case {
        const char* name;
        float fingerUnits;  // upwards
        float expectedY;
    };
    const Case cases[] = {
        {"pull down at the top stays put", -200, 0},
        {"push up 300 units", 300, 300},
        {"push far up stops at the last row", 5000, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.inertia = false;
        // The start point was taken with the list at the top, so the content returns there before
        // each case to put row 2 under the finger again.
        content.anchoredPosition = {};
        // Two moves of 150 units must scroll by the full 300, so the stretch covered before the
        // drag is recognised may not be lost. The 5000 unit case ends at 1500 - 600 = 900.
        Drag(start, {start + Up(c.fingerUnits / 2), start + Up(c.fingerUnits)});
        harness().Step();
        EXPECT_NEAR(content.anchoredPosition.y, c.expectedY, 0.01f);
        EXPECT_FALSE(list.IsDragging());
    }
}

// Content of 300 units in a 600 unit view leaves no range to scroll, so one frame brings the
// offset of 120 back to 0 and a drag cannot hold it elsewhere. The limit follows the content's own
// size, not the rows, which still add up to 1500.
TEST_F(UiScrollListTest, ShortContentRestsAtTheTop) {
    content.sizeDelta = {0, 300};
    content.anchoredPosition = {0, 120};
    harness().Step();
    EXPECT_NEAR(content.anchoredPosition.y, 0, 0.01f);
    Drag(RowCentre(0), {RowCentre(0) + Up(150)});
    EXPECT_NEAR(content.anchoredPosition.y, 0, 0.01f);
}

TEST_F(UiScrollListTest, DragPastTheThresholdCancelsTheButtonPress) {
    const Vec2 onButton = RowCentre(1);
    Drag(onButton, {onButton + Vec2{0, 4}});
    EXPECT_EQ(clicks, 1) << "a small wobble is still a tap";
    // The finger comes back to where it started, so the release is over the button; having passed
    // the threshold once must be enough to cancel the press.
    Drag(onButton, {onButton + Vec2{0, 30}, onButton});
    EXPECT_EQ(clicks, 1) << "a drag, even one that comes back, is no tap";
    EXPECT_FALSE(rows[1]->Object().GetComponent<UiButton>()->IsHeld());
}

TEST_F(UiScrollListTest, RowsScrolledOutOfTheViewportCannotBePressed) {
    list.inertia = false;
    const Vec2 onButton = RowCentre(1);
    // Scrolling by 250 lifts the centre of row 1 from y 1110 to 1360, past the view's top edge at
    // 1260. The row still exists there, so the first tap checks that the view cuts off touches as
    // well.
    Drag(RowCentre(3), {RowCentre(3) + Up(250)});
    ASSERT_GT(RowCentre(1).y, view.ScreenRect().y + view.ScreenRect().height);
    Tap(RowCentre(1));
    EXPECT_EQ(clicks, 0);
    Tap(onButton);  // now over rows further down, which have no button
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiScrollListTest, FlickGlidesOnSlowsDownAndStaysInBounds) {
    const Vec2 start = RowCentre(4);
    Drag(start, {start + Up(40), start + Up(80), start + Up(120)});
    const float released = content.anchoredPosition.y;
    EXPECT_GT(list.Velocity().y, 0);
    harness().Step(5);
    const float speedAfterFive = list.Velocity().y;
    EXPECT_GT(content.anchoredPosition.y, released) << "keeps moving after the release";
    // Long enough for the glide to end. The velocity must then be exactly 0, not just small, or
    // the position would keep creeping and the last comparison would fail.
    harness().Step(600);
    EXPECT_LT(list.Velocity().y, speedAfterFive);
    EXPECT_EQ(list.Velocity().y, 0) << "comes to rest";
    EXPECT_GE(content.anchoredPosition.y, 0);
    EXPECT_LE(content.anchoredPosition.y, 900.01f);
    const float rest = content.anchoredPosition.y;
    harness().Step(10);
    EXPECT_EQ(content.anchoredPosition.y, rest);
}

TEST_F(UiScrollListTest, TouchStopsAGlidingList) {
    const Vec2 start = RowCentre(4);
    Drag(start, {start + Up(40), start + Up(80)});
    // The new touch lands while the list may still glide and then stays put. The first three
    // frames let the stop take effect, the next three show that nothing moves under a resting
    // finger.
    harness().TouchDown(RowCentre(5));
    harness().Step(3);
    const float held = content.anchoredPosition.y;
    harness().Step(3);
    EXPECT_EQ(content.anchoredPosition.y, held);
    harness().TouchUp(RowCentre(5));
    harness().Step();
}

TEST_F(UiScrollListTest, NormalizedPositionSpansTopToBottom) {
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 1, 1e-4);
    list.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content.anchoredPosition.y, 900, 0.01f);
    list.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content.anchoredPosition.y, 450, 0.01f);
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 0.5f, 1e-4);
}

class UiScrollListSmallScreenTest : public UiScrollListTest {
  protected:
    UiScrollListSmallScreenTest() : UiScrollListTest(540, 960) {}
};

// The canvas is laid out for a width of 1080, so a 540 pixel screen has a scale of 0.5 and a drag
// of 100 pixels must move the content by 200 units.
TEST_F(UiScrollListSmallScreenTest, FingerPixelsBecomeCanvasUnits) {
    list.inertia = false;
    ASSERT_FLOAT_EQ(scale, 0.5f);
    const Vec2 start = RowCentre(2);
    Drag(start, {start + Vec2{0, 100}});
    EXPECT_NEAR(content.anchoredPosition.y, 200, 0.01f);
}

}  // namespace
