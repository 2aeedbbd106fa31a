#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <ostream>
#include <vector>

#include "TestCaseNames.h"
#include "game/art/Raster.h"

namespace art {
namespace {

struct PictureSize {
    const char* name;
    int width;
    int height;
};

void PrintTo(const PictureSize& size, std::ostream* out) {
    *out << size.name;
}

// Small pictures are drawn on the calling thread, large ones on several; a picture may have
// fewer rows than there are threads.
const PictureSize kSizes[] = {
    {"icon", 16, 16},
    {"splash logo", 512, 512},
    {"tall strip", 8, 5000},
    {"few wide rows", 20000, 3},
};

class ForEachRowTest : public ::testing::TestWithParam<PictureSize> {};

TEST_P(ForEachRowTest, PaintsEveryRowOnce) {
    const PictureSize size = GetParam();
    std::vector<std::atomic<int>> painted(size.height);
    ForEachRow(size.width, size.height, [&](int y) { ++painted[y]; });
    for (int y = 0; y < size.height; ++y) ASSERT_EQ(painted[y], 1) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ForEachRowTest, ::testing::ValuesIn(kSizes), PrintedCaseName());

// Rows painted on other threads come out as one thread paints them.
TEST(PaintUnitTest, PictureMatchesOnePixelAtATime) {
    const auto paint = [](engine::Vec2 p) {
        return engine::Color{0.5f + 0.5f * std::sin(9 * p.x), 0.5f + 0.5f * p.y, 0.3f,
                             1 - SmoothStep(0.6f, 0.9f, p.Length())};
    };
    engine::Image threaded = Blank(300, 400);
    PaintUnit(threaded, paint);
    engine::Image single = Blank(300, 400);
    for (int y = 0; y < single.height; ++y)
        for (int x = 0; x < single.width; ++x)
            Blend(single, x, y,
                  paint({(x + 0.5f) / single.width * 2 - 1, 1 - (y + 0.5f) / single.height * 2}));
    EXPECT_EQ(threaded.pixels, single.pixels);
}

}  // namespace
}  // namespace art
