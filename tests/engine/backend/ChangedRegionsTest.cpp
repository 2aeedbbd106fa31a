/*
 * Tests how ChangedRegions works out which parts of a frame must be drawn again by comparing its
 * draws with those of the frame before. Draws are described by Stamps; Frame feeds a list of them
 * through Begin, Add and Finish, and two such calls on one object give a comparison. A table of
 * frame pairs covers the single rules, and separate tests cover merging many changes and falling
 * back to the whole frame. The rectangle arithmetic beneath it is tested first.
 */
#include "engine/backend/ChangedRegions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::ChangedRegions;
using engine::PixelRect;
using engine::Stamp;

// The expected rectangles below are cut to this frame, so changing its size changes the cases.
constexpr int kWidth = 100;
constexpr int kHeight = 200;

// A rectangle holds the pixels from x up to but not including x + width. {0, 0, 10, 10} ends at
// pixel 9, so it meets {9, 9, 5, 5} in one pixel and {10, 0, 10, 10} in none.
TEST(PixelRectTest, RectanglesMeetOnlyWhereTheyShareAPixel) {
    struct Case {
        const char* name;
        PixelRect a, b;
        bool meet;
    };
    const Case cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 10, 10}, true},
        {"one pixel shared at a corner", {0, 0, 10, 10}, {9, 9, 5, 5}, true},
        {"side by side", {0, 0, 10, 10}, {10, 0, 10, 10}, false},
        {"one above the other", {0, 0, 10, 10}, {0, 10, 10, 10}, false},
        {"one inside the other", {0, 0, 10, 10}, {2, 2, 1, 1}, true},
        {"empty inside", {0, 0, 10, 10}, {2, 2, 0, 3}, false},
        {"negative size inside", {0, 0, 10, 10}, {5, 5, -2, 2}, false},
        {"far off, negative places", {-30, -30, 10, 10}, {-25, -22, 10, 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.Intersects(c.b), c.meet);
        // The answer may not depend on which rectangle is asked, and must agree with whether
        // Intersection comes out empty.
        EXPECT_EQ(c.b.Intersects(c.a), c.meet);
        EXPECT_EQ(c.a.Intersects(c.b), !c.a.Intersection(c.b).Empty());
    }
}

// The position goes into the look as well as the bounds, so a moved draw differs in both. The
// texture number serves to tell draws apart.
Stamp Draw(PixelRect bounds, int texture = 1) {
    Stamp stamp;
    stamp.look.texture = texture;
    stamp.look.place[0] = static_cast<float>(bounds.x);
    stamp.look.place[1] = static_cast<float>(bounds.y);
    stamp.bounds = bounds;
    return stamp;
}

// A draw that cannot be redrawn in part: a region that overlaps it must grow to hold all of its
// bounds.
Stamp KeptWhole(PixelRect bounds) {
    Stamp stamp = Draw(bounds, 7);
    stamp.keepWhole = true;
    return stamp;
}

// An opaque draw over all of its bounds.
Stamp Cover(PixelRect bounds, int texture = 9) {
    Stamp stamp = Draw(bounds, texture);
    stamp.covers = bounds;
    return stamp;
}

// Same texture number, same place, new content: only the generation tells the two apart.
Stamp Replaced(Stamp stamp) {
    ++stamp.look.generation;
    return stamp;
}

// A, B and C lie clear of one another, so a change to one gives a region of its own. OverA shares
// pixels 20 to 29 with A both ways, which makes their order matter.
const Stamp kA = Draw({10, 10, 20, 20}, 1);
const Stamp kB = Draw({50, 10, 20, 20}, 2);
const Stamp kC = Draw({10, 100, 20, 20}, 3);
const Stamp kOverA = Draw({20, 20, 20, 20}, 4);
// A banner over the top of the frame.
const Stamp kBanner = Cover({0, 0, 100, 40});

struct Case {
    // Also the test's name, so letters and digits only, and unique.
    std::string name;
    std::vector<Stamp> last;
    std::vector<Stamp> current;
    std::vector<PixelRect> expected;  // in any order
};

// Keeps failure output to the case name instead of a dump of its vectors.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

// A moved draw dirties both its old and its new place. Moving from x 10 to 15 at width 20 touches
// pixels 10 to 34, hence one region 25 wide. Places are cut to the frame first: {-10, 190, 20, 20}
// leaves {0, 190, 10, 10}.
std::vector<Case> Cases() {
    // Widening repeats until nothing more is touched: a change near (5, 5) grows to {0, 0, 40,
    // 40}, which meets the draw at (35, 35) and so ends at 55 both ways. A cover trims a region
    // only if a rectangle remains: rows 10 to 30 under a cover of rows 0 to 24 leave rows 25 to
    // 30, height 6, while a cover across the middle would leave two pieces and trims nothing. It
    // must also be unchanged between the frames and drawn after the change.
    return {
        {"NothingChanged", {kA, kB, kC}, {kA, kB, kC}, {}},
        {"ADrawMoved",
         {kA, kB},
         {Draw({10, 60, 20, 20}, 1), kB},
         {{10, 10, 20, 20}, {10, 60, 20, 20}}},
        {"ADrawMovedOverItself", {kA}, {Draw({15, 10, 20, 20}, 1)}, {{10, 10, 25, 20}}},
        {"ADrawAddedAmongUnchangedOnes", {kA, kC}, {kA, kB, kC}, {kB.bounds}},
        {"ADrawRemovedFromAmongUnchangedOnes", {kA, kB, kC}, {kA, kC}, {kB.bounds}},
        {"TheLastDrawRemoved", {kA, kB}, {kA}, {kB.bounds}},
        // Their order matters only where they overlap, inside the one drawn again.
        {"TwoOverlappingDrawsSwapped", {kA, kOverA}, {kOverA, kA}, {kA.bounds}},
        {"ATextureReplacedInItsSlot", {kA, kB}, {kA, Replaced(kB)}, {kB.bounds}},
        {"OnlyThePartOnTheFrameCounts",
         {Draw({-10, 190, 20, 20})},
         {Draw({-10, 191, 20, 20})},
         {{0, 190, 10, 10}}},
        {"ADrawOffTheFrameChangesNothing",
         {Draw({-50, 10, 20, 20})},
         {Draw({-40, 10, 20, 20})},
         {}},
        {"ADrawKeptWholeWidensARegionItOverlaps",
         {KeptWhole({0, 0, 40, 40}), Draw({30, 30, 4, 4})},
         {KeptWhole({0, 0, 40, 40}), Draw({31, 30, 4, 4})},
         {{0, 0, 40, 40}}},
        {"AWidenedRegionTakesInTheNextDrawKeptWhole",
         {KeptWhole({0, 0, 40, 40}), KeptWhole({35, 35, 20, 20}), Draw({5, 5, 2, 2})},
         {KeptWhole({0, 0, 40, 40}), KeptWhole({35, 35, 20, 20}), Draw({6, 5, 2, 2})},
         {{0, 0, 55, 55}}},
        // The banner drawn after what it hides.
        {"AChangeUnderACoverDrawnAfterItIsLeftOut",
         {kA, kBanner},
         {Draw({12, 10, 20, 20}, 1), kBanner},
         {}},
        {"ADrawRemovedFromUnderACoverChangesNothing", {kA, kBanner}, {kBanner}, {}},
        {"ACoverCutsOffTheSideItHides",
         {kA, Cover({0, 0, 100, 25})},
         {Draw({10, 11, 20, 20}, 1), Cover({0, 0, 100, 25})},
         {{10, 25, 20, 6}}},
        {"ACoverOverTheMiddleOfAChangeHidesNothing",
         {kA, Cover({15, 0, 5, 200})},
         {Draw({10, 11, 20, 20}, 1), Cover({15, 0, 5, 200})},
         {{10, 10, 20, 21}}},
        {"ACoverDrawnBeforeAChangeHidesNothing",
         {kBanner, kA},
         {kBanner, Draw({12, 10, 20, 20}, 1)},
         {{10, 10, 22, 20}}},
        {"AMovedCoverHidesNothing",
         {kA, kBanner},
         {Draw({12, 10, 20, 20}, 1), Cover({0, 1, 100, 40})},
         {{0, 0, 100, 41}}},
        {"ACoverOnlyInTheLastFrameHidesNothing",
         {kA, kBanner},
         {Draw({12, 10, 20, 20}, 1)},
         {{0, 0, 100, 40}}},
        {"ADrawKeptWholeAwayFromTheChangesStaysOut",
         {KeptWhole({60, 150, 30, 30}), kA},
         {KeptWhole({60, 150, 30, 30}), Draw({10, 11, 20, 20}, 1)},
         {{10, 10, 20, 21}}},
    };
}

// The calls must come in this order. False tells Finish that the last frame's pixels are still
// there to build on.
void Frame(ChangedRegions& regions, const std::vector<Stamp>& stamps) {
    regions.Begin(kWidth, kHeight);
    for (const Stamp& stamp : stamps) regions.Add(stamp);
    regions.Finish(false);
}

class ChangedRegionsTest : public testing::TestWithParam<Case> {};

// Whatever the case, regions never overlap and hold every changed draw's pixels on the frame.
void ExpectCovers(const std::vector<PixelRect>& regions, const std::vector<Stamp>& changed) {
    for (size_t a = 0; a < regions.size(); ++a)
        for (size_t b = a + 1; b < regions.size(); ++b)
            EXPECT_FALSE(regions[a].Intersects(regions[b])) << a << " and " << b << " overlap";
    for (const Stamp& stamp : changed) {
        // Pixels off the frame are never drawn, so they are not asked for.
        const PixelRect onFrame = stamp.bounds.Intersection({0, 0, kWidth, kHeight});
        // The sum is exact only because the regions do not overlap, as checked above; otherwise a
        // pixel counted twice could make up for one left out.
        long long covered = 0;
        for (const PixelRect& region : regions) covered += region.Intersection(onFrame).Area();
        EXPECT_EQ(covered, onFrame.Area())
            << "a changed draw at " << stamp.bounds.x << "," << stamp.bounds.y << " is not covered";
    }
}

TEST_P(ChangedRegionsTest, FindsWhatDiffersFromTheLastFrame) {
    const Case& c = GetParam();
    ChangedRegions regions;
    // The first frame only sets what the second is compared with; its own result, the whole frame,
    // is replaced.
    Frame(regions, c.last);
    Frame(regions, c.current);
    EXPECT_FALSE(regions.Whole());
    EXPECT_THAT(regions.Regions(), testing::UnorderedElementsAreArray(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Frames, ChangedRegionsTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(ChangedRegionsMergeTest, ManyScatteredChangesBecomeAFewRegionsThatHoldThemAll) {
    std::vector<Stamp> scattered, moved;
    // Five columns 20 apart and four rows 50 apart, each draw moving one pixel right. Draw 7 goes
    // from (40, 50) to (41, 50), so there are 20 separate changes of 5 by 4 pixels.
    for (int i = 0; i < 20; ++i) {
        scattered.push_back(Draw({(i % 5) * 20, (i / 5) * 50, 4, 4}, i));
        moved.push_back(Draw({(i % 5) * 20 + 1, (i / 5) * 50, 4, 4}, i));
    }
    ChangedRegions regions;
    Frame(regions, scattered);
    Frame(regions, moved);
    EXPECT_FALSE(regions.Whole());
    // Fewer regions than changes means some were joined, so they may hold unchanged pixels too;
    // only the upper limit and the coverage are fixed.
    EXPECT_LE(regions.Regions().size(), 8u);
    // Old places count as well as new ones, since the draw has to be wiped from where it was.
    std::vector<Stamp> changed = scattered;
    changed.insert(changed.end(), moved.begin(), moved.end());
    ExpectCovers(regions.Regions(), changed);
}

TEST(ChangedRegionsWholeTest, TheWholeFrameIsDrawnWhenTheLastOneIsNoGuide) {
    struct Step {
        const char* name;
        int width, height;
        // Passed to Finish to say the last frame's pixels cannot be kept.
        bool everything;
        bool whole;
    };
    const Step steps[] = {
        {"the first frame", kWidth, kHeight, false, true},
        {"the same frame again", kWidth, kHeight, false, false},
        {"its pixels were lost", kWidth, kHeight, true, true},
        {"another size", kWidth + 1, kHeight, false, true},
        {"that size again", kWidth + 1, kHeight, false, false},
    };
    ChangedRegions regions;
    // The steps share one object and depend on their order, each being judged against the one
    // before. The draw stays the same throughout, so a region can only come from the size or the
    // flag.
    for (const Step& step : steps) {
        regions.Begin(step.width, step.height);
        regions.Add(kA);
        regions.Finish(step.everything);
        EXPECT_EQ(regions.Whole(), step.whole) << step.name;
        // A whole frame is still reported as a region, one of the frame's full size, so a caller
        // can go by Regions() alone.
        if (step.whole) {
            EXPECT_THAT(regions.Regions(),
                        testing::ElementsAre(PixelRect{0, 0, step.width, step.height}))
                << step.name;
        } else {
            EXPECT_TRUE(regions.Regions().empty()) << step.name;
        }
    }
}

}  // namespace
