/*
 * Draws parts into pictures and checks single pixels and picture sizes. Pixels are picked well
 * inside or outside the shape, away from the soft edges. Fill and outline use different pure
 * colours, so one channel tells which of them was drawn.
 */
#include "engine/animation/ShapeRaster.h"

#include <gtest/gtest.h>

namespace {

using engine::PartData;
using engine::PartShape;

PartData Shape(PartShape shape, engine::Vec2 size) {
    PartData part;
    part.shape = shape;
    part.size = size;
    part.color = engine::Color::Rgb(0x00ff00);
    return part;
}

// A pixel is four bytes, with alpha last.
int Alpha(engine::Image& image, int x, int y) {
    return image.At(x, y)[3];
}

TEST(RasterizePart, FillsTheShapeAndLeavesTheRestClear) {
    // 64 x 32 pixels: corners, edge middles and the centre of each shape.
    const struct {
        PartShape shape;
        int centre, topLeft, topMiddle, bottomLeft, bottomRight;
    } cases[] = {
        {PartShape::Ellipse, 255, 0, 255, 0, 0},
        {PartShape::RoundedRect, 255, 0, 255, 0, 0},
        {PartShape::Polygon, 255, 0, 255, 255, 255},  // a triangle standing on its base
    };
    for (const auto& c : cases) {
        PartData part = Shape(c.shape, {1, 0.5f});
        part.cornerRadius = 0.2f;
        // Points are fractions of the part's size with y pointing up, so the tip at y = 1 lands in
        // the top row of the picture and the base in the bottom row.
        if (c.shape == PartShape::Polygon) part.points = {{0, 0}, {0.5f, 1}, {1, 0}};
        engine::Image image = engine::RasterizePart(part, 64);
        ASSERT_EQ(image.width, 64);
        ASSERT_EQ(image.height, 32);
        const int shape = static_cast<int>(c.shape);
        EXPECT_EQ(Alpha(image, 32, 16), c.centre) << shape;
        EXPECT_EQ(Alpha(image, 0, 0), c.topLeft) << shape;
        EXPECT_EQ(Alpha(image, 32, 2), c.topMiddle) << shape;
        EXPECT_EQ(Alpha(image, 1, 31), c.bottomLeft) << shape;
        EXPECT_EQ(Alpha(image, 62, 31), c.bottomRight) << shape;
        EXPECT_EQ(image.At(32, 16)[1], 255) << shape;  // the part's own colour
    }
}

TEST(RasterizePart, DrawsTheOutlineInsideTheEdge) {
    PartData part = Shape(PartShape::RoundedRect, {1, 1});
    part.cornerRadius = 0;
    part.outlineColor = engine::Color::Rgb(0x0000ff);
    part.outlineWidth = 0.125f;  // 8 pixels
    // The outline covers columns 0 to 7, so column 3 lies in it and column 20 is fill.
    engine::Image image = engine::RasterizePart(part, 64);
    EXPECT_EQ(image.At(3, 32)[2], 255);  // in the outline
    EXPECT_EQ(image.At(3, 32)[1], 0);
    EXPECT_EQ(image.At(20, 32)[1], 255);  // in the fill
    EXPECT_EQ(image.At(20, 32)[2], 0);
}

TEST(RasterizePart, KeepsLargePartsWithinTheLargestPicture) {
    // At 160 pixels a unit this would be 3200 x 800. Scaling the width to 1024 is a factor of
    // 0.32, and the same factor makes the height 256, so the shape keeps its proportions.
    engine::Image image = engine::RasterizePart(Shape(PartShape::Ellipse, {20, 5}), 160);
    EXPECT_EQ(image.width, 1024);
    EXPECT_EQ(image.height, 256);
}

}  // namespace
