/*
 * Draws a skeleton's rest pose as one picture, cuts it from left to right into jigsaw pieces, and
 * paints one piece lit among the shadows of the others, or a glow of rays. CutCharacter runs the
 * chain once for each asset and count: parts are placed through their bones, composited on a
 * canvas, then shared out between the cuts. PieceInPlacePicture works from that result, while
 * PieceGlowPicture needs none of it. Colours are premultiplied while they are composited or
 * averaged and straight in the finished images. Skeleton units have y up, pixels have y down.
 */
#include "game/art/CharacterPieceArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "engine/animation/AnimationPose.h"
#include "engine/animation/ShapeRaster.h"
#include "engine/animation/SkeletonData.h"
#include "engine/core/Log.h"
#include "game/art/Raster.h"

namespace art {
namespace {

using engine::Color;
using engine::Image;
using engine::Vec2;

// Parts are rasterized at the density of the canvas, so a part on an unscaled bone is not
// noticeably enlarged or shrunk when sampled.
constexpr float kPixelsPerUnit = 200;
// Clear pixels added on each side of the figure's bounding box.
constexpr int kMargin = 6;
const Color kSeam{1.0f, 0.97f, 0.86f, 1};

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    // The defaults are the identity, so an empty initializer leaves a part where it is.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then turns, then moves. With y up a positive angle turns counterclockwise: 90
    // degrees takes (1, 0) to (0, 1).
    static Affine Trs(Vec2 position, float degrees, Vec2 scale) {
        const float r = degrees * engine::kPi / 180;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    // The right-hand map is applied first, so a chain reads parent * child.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine Inverse() const {
        const float det = a * d - b * c;
        // A map that flattens the plane has no inverse; the zero map stands in and avoids dividing
        // by almost nothing. The picture's own map, at 200 pixels per unit, has a determinant of
        // -0.000025, well clear of this limit.
        if (std::abs(det) < 1e-9f) return {0, 0, 0, 0, 0, 0};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The move is undone after the turn and scale are inverted, so it has to pass through the
        // inverted part as well.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

// Premultiplied colour, for compositing and filtering without dark fringes.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

// Pixels are stored row by row from the top and start clear. At checks no bounds, so callers must
// clamp or test their coordinates first.
class Canvas {
  public:
    Canvas(int width, int height)
        : width(width), height(height), pixels(static_cast<size_t>(width) * height) {}

    int width, height;
    std::vector<Premul> pixels;

    Premul& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Premul& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Premul Texel(const Image& image, int x, int y) {
    // Repeating the edge pixels lets the bilinear read ask for a neighbour one step outside. The
    // image must have at least one pixel, or the clamp range is empty.
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    const float a = p[3] / 255.0f;
    return {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
}

// Bilinear read at pixel coordinates (centres at +0.5); clear outside the picture.
Premul Sample(const Image& image, float x, float y) {
    if (x < -0.5f || y < -0.5f || x > image.width - 0.5f || y > image.height - 0.5f) return {};
    // Shifting by half a pixel puts whole numbers on pixel centres: x = 3.25 gives 2.75, so a
    // quarter comes from column 2 and three quarters from column 3.
    const float fx = x - 0.5f, fy = y - 0.5f;
    // Floor, not a plain cast: -0.25 must give column -1 with a share of 0.75, where a cast would
    // give column 0 and a negative share.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const std::array<std::pair<Premul, float>, 4> taps{{
        {Texel(image, x0, y0), (1 - tx) * (1 - ty)},
        {Texel(image, x0 + 1, y0), tx * (1 - ty)},
        {Texel(image, x0, y0 + 1), (1 - tx) * ty},
        {Texel(image, x0 + 1, y0 + 1), tx * ty},
    }};
    Premul out;
    for (const auto& [t, w] : taps) {
        out.r += t.r * w;
        out.g += t.g * w;
        out.b += t.b * w;
        out.a += t.a * w;
    }
    return out;
}

void Over(Premul& dst, const Premul& src) {
    // With premultiplied colours the source is added as it is, and the old colour shows through by
    // what the source leaves open.
    const float keep = 1 - src.a;
    dst = {src.r + dst.r * keep, src.g + dst.g * keep, src.b + dst.b * keep, src.a + dst.a * keep};
}

struct Placed {
    // Borrowed: the skeleton that owns the part must outlive the list.
    const engine::PartData* part;
    Affine toUnits;  // part space (units, centred) to skeleton units
};

// Every generated part of the rest pose with its place; pictures files are left out.
std::vector<Placed> PlaceParts(const engine::SkeletonData& skeleton) {
    const std::vector<engine::BonePose> pose = engine::RestPose(skeleton);
    std::vector<Affine> bones(skeleton.bones.size());
    for (size_t i = 0; i < skeleton.bones.size(); ++i) {
        const Affine local = Affine::Trs(pose[i].position, pose[i].rotation, pose[i].scale);
        const int parent = skeleton.bones[i].parent;
        // Reads the parent's finished map, so a parent has to come before its children in the
        // list; a later one would still be the identity here.
        bones[i] = parent >= 0 ? bones[static_cast<size_t>(parent)] * local : local;
    }
    std::vector<Placed> placed;
    for (const engine::PartData& part : skeleton.parts) {
        if (part.shape == engine::PartShape::Texture) continue;
        // Skips a part whose bone index is out of range, as it would read past the bone maps.
        if (part.bone < 0 || part.bone >= static_cast<int>(bones.size())) continue;
        // Part to bone, then bone to skeleton. The skeleton's part order is kept, and it decides
        // which part covers which.
        placed.push_back({&part, bones[static_cast<size_t>(part.bone)] *
                                     Affine::Trs(part.offset, part.rotation, {1, 1})});
    }
    return placed;
}

// The standing dinosaur, or a slab when its skeleton is missing.
Canvas DrawWhole(const std::string& skeletonAsset) {
    std::shared_ptr<const engine::SkeletonData> skeleton =
        engine::SkeletonData::Load(skeletonAsset);
    // Static because the list below keeps a pointer to it.
    static const engine::PartData kSlab = [] {
        engine::PartData slab;
        slab.name = "slab";
        slab.shape = engine::PartShape::RoundedRect;
        slab.size = {2, 1.3f};
        slab.color = Color::Rgb(0x6dbb4f);
        slab.outlineColor = Color::Rgb(0x2e4a25);
        slab.outlineWidth = 0.04f;
        slab.cornerRadius = 0.3f;
        slab.shade = 0.35f;
        return slab;
    }();
    std::vector<Placed> parts;
    if (skeleton) parts = PlaceParts(*skeleton);
    // Also true for a skeleton that loaded but holds nothing except texture parts or parts without
    // a valid bone. From here on there is at least one part, which the bounding box below relies
    // on.
    if (parts.empty()) {
        engine::LogWarning("[CharacterPieceArt] No drawable skeleton {}; its pieces show a slab",
                           skeletonAsset);
        parts.push_back({&kSlab, {}});
    }

    // Starts inside out, so the first corner sets both ends.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Placed& p : parts) {
        const Vec2 h = p.part->size / 2;
        // All four corners are needed: a turned part reaches further than its size, a unit square
        // at 45 degrees spanning about 1.41.
        for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}}) {
            const Vec2 u = p.toUnits.Apply(corner);
            lo = {std::min(lo.x, u.x), std::min(lo.y, u.y)};
            hi = {std::max(hi.x, u.x), std::max(hi.y, u.y)};
        }
    }
    // The slab of 2 by 1.3 units gives 400 + 12 by 260 + 12 pixels.
    const int width = static_cast<int>(std::ceil((hi.x - lo.x) * kPixelsPerUnit)) + 2 * kMargin;
    const int height = static_cast<int>(std::ceil((hi.y - lo.y) * kPixelsPerUnit)) + 2 * kMargin;
    Canvas canvas(width, height);
    // Picture pixels (y down) to skeleton units, and back.
    const Affine pixelToUnits{1 / kPixelsPerUnit,
                              0,
                              0,
                              -1 / kPixelsPerUnit,
                              lo.x - kMargin / kPixelsPerUnit,
                              hi.y + kMargin / kPixelsPerUnit};
    // Pixel corner (6, 6), just inside the margin, matches the box's top-left corner (lo.x, hi.y).
    const Affine unitsToPixel = pixelToUnits.Inverse();

    for (const Placed& p : parts) {
        const Image image = engine::RasterizePart(*p.part, kPixelsPerUnit);
        const Vec2 size = p.part->size;
        // Goes backwards from canvas pixel to part, so that a turned or enlarged part leaves no
        // holes.
        const Affine pixelToPart = p.toUnits.Inverse() * pixelToUnits;
        // The part's box in the picture.
        Vec2 plo{1e9f, 1e9f}, phi{-1e9f, -1e9f};
        const Vec2 h = size / 2;
        for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}}) {
            const Vec2 px = unitsToPixel.Apply(p.toUnits.Apply(corner));
            plo = {std::min(plo.x, px.x), std::min(plo.y, px.y)};
            phi = {std::max(phi.x, px.x), std::max(phi.y, px.y)};
        }
        // Widened by a pixel because the casts drop fractions, then held inside the canvas, where
        // At does no checking.
        const int x0 = std::max(0, static_cast<int>(plo.x) - 1);
        const int y0 = std::max(0, static_cast<int>(plo.y) - 1);
        const int x1 = std::min(width - 1, static_cast<int>(phi.x) + 1);
        const int y1 = std::min(height - 1, static_cast<int>(phi.y) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec2 local = pixelToPart.Apply({x + 0.5f, y + 0.5f});
                // Part space is centred on zero: in a part 2 units wide with a 400 pixel image,
                // 0.5 lands at (0.25 + 0.5) * 400 = 300. The line below flips y for the image's
                // downward rows.
                const float ix = (local.x / size.x + 0.5f) * image.width;
                const float iy = (0.5f - local.y / size.y) * image.height;
                const Premul src = Sample(image, ix, iy);
                if (src.a > 0) Over(canvas.At(x, y), src);
            }
    }
    return canvas;
}

// One cut between two neighbouring pieces: a straight line with a round knob that juts into
// one side. Negative distance: the left piece.
struct Cut {
    float x = 0;
    Vec2 knob;
    float radius = 0;
    bool knobRight = true;  // the knob belongs to the left piece

    float LeftDistance(Vec2 p) const {
        const float line = p.x - x;
        const float circle = (p - knob).Length() - radius;
        // The smaller distance joins the knob to the left piece; the larger one with the circle
        // negated carves it out for the right piece. With the line at 100 and a knob of radius 10
        // centred at 105.5, a point at 110 level with the knob gets min(10, -5.5) and so belongs
        // to the left.
        return knobRight ? std::min(line, circle) : std::max(line, -circle);
    }
};

std::vector<float> ColumnInk(const Canvas& canvas) {
    // Ink is summed alpha, so a soft edge pixel counts for its share.
    std::vector<float> ink(static_cast<size_t>(canvas.width), 0);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) ink[static_cast<size_t>(x)] += canvas.At(x, y).a;
    return ink;
}

// The height of the ink's middle around column x.
float InkMiddle(const Canvas& canvas, int x) {
    float weight = 0, sum = 0;
    // Averages up to seven columns, weighted by alpha, which keeps the knob on the body instead of
    // at the middle of the canvas.
    for (int cx = std::max(0, x - 3); cx <= std::min(canvas.width - 1, x + 3); ++cx)
        for (int y = 0; y < canvas.height; ++y) {
            weight += canvas.At(cx, y).a;
            sum += canvas.At(cx, y).a * (y + 0.5f);
        }
    // Columns without ink fall back to half the height and avoid dividing by zero.
    return weight > 0 ? sum / weight : canvas.height / 2.0f;
}

// Cuts at equal shares of ink, so a thin tail tip is not a piece of its own.
std::vector<Cut> PlanCuts(const Canvas& canvas, int count) {
    const std::vector<float> ink = ColumnInk(canvas);
    float total = 0;
    for (float v : ink) total += v;
    std::vector<float> xs;
    float running = 0;
    size_t column = 0;
    for (int i = 1; i < count; ++i) {
        // Three pieces of 300 ink aim at 100 and 200. The targets rise, so the column and the
        // running sum carry on from the previous cut.
        const float target = total * i / count;
        while (column < ink.size() && running + ink[column] < target) running += ink[column++];
        xs.push_back(static_cast<float>(column));
    }
    // Keep cuts apart so that every piece has some width.
    const float minGap = std::max(4.0f, canvas.width / (count * 3.0f));
    // Pushes crowded cuts to the right, starting from the left edge. With a width of 90 and three
    // pieces the gap is 10, so cuts at 84 and 88 become 84 and 94.
    for (size_t i = 0; i < xs.size(); ++i) {
        const float before = i == 0 ? 0 : xs[i - 1];
        xs[i] = std::max(xs[i], before + minGap);
    }
    // Then pulls them back from the right edge, last cut first, so each sees its neighbour's final
    // place: 84 and 94 become 70 and 80.
    for (size_t i = xs.size(); i-- > 0;) {
        const float after = i + 1 == xs.size() ? static_cast<float>(canvas.width) : xs[i + 1];
        xs[i] = std::min(xs[i], after - minGap);
    }

    std::vector<Cut> cuts;
    for (size_t i = 0; i < xs.size(); ++i) {
        const float before = i == 0 ? 0 : xs[i - 1];
        const float after = i + 1 == xs.size() ? static_cast<float>(canvas.width) : xs[i + 1];
        // The narrower of the two neighbouring pieces limits the knob. It reaches 1.55 radii past
        // the line, at most about 0.43 of this room unless the minimum radius of 2 applies, so two
        // knobs entering one piece stay apart.
        const float room = std::min(xs[i] - before, after - xs[i]);
        const float radius = std::max(2.0f, std::min(canvas.height * 0.08f, room * 0.28f));
        // Knobs alternate: cut 0 juts right and cut 1 left, both into piece 1.
        const bool right = i % 2 == 0;
        const float side = right ? 1.0f : -1.0f;
        const Vec2 knob{xs[i] + side * radius * 0.55f, InkMiddle(canvas, static_cast<int>(xs[i]))};
        cuts.push_back({xs[i], knob, radius, right});
    }
    return cuts;
}

uint8_t Byte(float v) {
    // Clamped before the conversion, as 1.01 would otherwise round to 258 and wrap round to 2.
    return static_cast<uint8_t>(std::lround(engine::Clamp(v, 0, 1) * 255));
}

CharacterPieces CutIntoPieces(const Canvas& canvas, int count) {
    const std::vector<Cut> cuts = PlanCuts(canvas, count);
    // Counts the cuts that a point lies to the right of. With count - 1 cuts the result stays
    // within 0 to count - 1, so it can index the boxes directly.
    const auto pieceAt = [&cuts](Vec2 p) {
        int piece = 0;
        for (const Cut& cut : cuts)
            if (cut.LeftDistance(p) > 0) ++piece;
        return piece;
    };

    CharacterPieces out;
    out.size = {static_cast<float>(canvas.width), static_cast<float>(canvas.height)};
    // Inclusive bounds as left, top, right, bottom, starting inside out; a right edge still below
    // the left one later marks a piece without ink.
    std::vector<std::array<int, 4>> boxes(static_cast<size_t>(count),
                                          {canvas.width, canvas.height, -1, -1});
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            // About one step of 255: fainter traces do not widen a piece's box.
            if (canvas.At(x, y).a <= 0.004f) continue;
            auto& box = boxes[static_cast<size_t>(pieceAt({x + 0.5f, y + 0.5f}))];
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                   std::max(box[3], y)};
        }

    for (int piece = 0; piece < count; ++piece) {
        auto [x0, y0, x1, y1] = boxes[static_cast<size_t>(piece)];
        if (x1 < x0) x0 = x1 = y0 = y1 = 0;  // no ink: an empty one-pixel piece
        Image image = Blank(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                // Boxes of neighbouring pieces overlap where a knob juts in, so ownership is
                // tested again for each pixel.
                if (pieceAt(p) != piece) continue;
                const Premul c = canvas.At(x, y);
                if (c.a <= 0) continue;
                // Back to straight colour for the image; the test above keeps the division away
                // from zero.
                Color straight{c.r / c.a, c.g / c.a, c.b / c.a, c.a};
                // A light seam just inside the piece's own cuts.
                for (int side : {piece - 1, piece}) {
                    // Piece k lies between cuts k - 1 and k, so the first piece has no left cut
                    // and the last no right one.
                    if (side < 0 || side >= static_cast<int>(cuts.size())) continue;
                    const float d = std::abs(cuts[static_cast<size_t>(side)].LeftDistance(p));
                    // The seam's share is 0.75 up to 0.6 pixels from the cut and fades to nothing
                    // at 2.2.
                    straight = Mix(straight, kSeam, 0.75f * (1 - SmoothStep(0.6f, 2.2f, d)));
                }
                // Hides the result of the same name until the end of this loop body.
                uint8_t* out = image.At(x - x0, y - y0);
                out[0] = Byte(straight.r);
                out[1] = Byte(straight.g);
                out[2] = Byte(straight.b);
                out[3] = Byte(straight.a);
            }
        // Must come before the image is moved away. Images and places share their index.
        out.places.push_back({static_cast<float>(x0), static_cast<float>(y0),
                              static_cast<float>(image.width), static_cast<float>(image.height)});
        out.images.push_back(std::move(image));
    }
    return out;
}

}  // namespace

std::shared_ptr<const CharacterPieces> CutCharacter(const std::string& skeletonAsset, int count) {
    // Limited before the lookup, so a count of 0 and a count of 1 share one entry.
    count = std::clamp(count, 1, kMaxCharacterPieces);
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, std::shared_ptr<const CharacterPieces>> made;
    // Held while drawing too: simultaneous requests for one character draw it once, but callers
    // asking for another one wait as well.
    const std::lock_guard lock(mutex);
    // A new entry starts null and is filled below. Entries are never dropped, and callers share
    // the same constant pieces.
    auto& slot = made[{skeletonAsset, count}];
    if (!slot)
        slot =
            std::make_shared<const CharacterPieces>(CutIntoPieces(DrawWhole(skeletonAsset), count));
    return slot;
}

namespace {

// The pieces laid at their places, each pixel told apart as the lit piece's or the others'.
struct InPlaceLayers {
    int width, height;
    Canvas lit;
    std::vector<float> shadow;  // alpha of the other pieces
};

InPlaceLayers LayPieces(const CharacterPieces& cut, int piece) {
    const int width = std::max(1, static_cast<int>(cut.size.x));
    const int height = std::max(1, static_cast<int>(cut.size.y));
    InPlaceLayers layers{width, height, Canvas(width, height),
                         std::vector<float>(static_cast<size_t>(width) * height, 0)};
    // Stops at the shorter list, so an image without a place is skipped. A piece index that
    // matches no image leaves the lit layer clear and puts all the pieces in shadow.
    for (size_t k = 0; k < cut.images.size() && k < cut.places.size(); ++k) {
        const Image& image = cut.images[k];
        const int x0 = static_cast<int>(cut.places[k].x), y0 = static_cast<int>(cut.places[k].y);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const int px = x0 + x, py = y0 + y;
                // Crops whatever would fall outside the whole picture's size.
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const Premul texel = Texel(image, x, y);
                if (static_cast<int>(k) == piece)
                    Over(layers.lit.At(px, py), texel);
                else {
                    float& a = layers.shadow[static_cast<size_t>(py) * width + px];
                    // Coverage builds up without passing 1: two halves give 0.75.
                    a = a + texel.a * (1 - a);
                }
            }
    }
    return layers;
}

// Box average of `step` x `step` source pixels.
Canvas ShrinkLayers(const InPlaceLayers& layers, int step, std::vector<float>& shadowOut) {
    // Rounded up, so a remainder gets a pixel of its own: 1000 columns at step 3 give 334, the
    // last averaging a single column.
    const int width = (layers.width + step - 1) / step, height = (layers.height + step - 1) / step;
    Canvas out(width, height);
    shadowOut.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Premul sum;
            float shadow = 0;
            int taps = 0;
            for (int sy = y * step; sy < std::min(layers.height, (y + 1) * step); ++sy)
                for (int sx = x * step; sx < std::min(layers.width, (x + 1) * step); ++sx) {
                    const Premul& c = layers.lit.At(sx, sy);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                    shadow += layers.shadow[static_cast<size_t>(sy) * layers.width + sx];
                    ++taps;
                }
            // Divides by the pixels really read, so the short blocks at the right and bottom do
            // not come out fainter.
            const float n = static_cast<float>(std::max(taps, 1));
            out.At(x, y) = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
            shadowOut[static_cast<size_t>(y) * width + x] = shadow / n;
        }
    return out;
}

// Distance from each pixel of a `pad`-wide frame around `lit` to the nearest pixel the piece
// covers, in two chamfer passes: the rim behind the piece is a band of this distance.
std::vector<float> DistanceToPiece(const Canvas& lit, int pad) {
    const int width = lit.width + 2 * pad, height = lit.height + 2 * pad;
    constexpr float kFar = 1e9f, kDiagonal = 1.41421356f;
    // If no pixel is covered, the distances stay huge and no rim appears.
    std::vector<float> d(static_cast<size_t>(width) * height, kFar);
    const auto at = [&](int x, int y) -> float& { return d[static_cast<size_t>(y) * width + x]; };
    for (int y = 0; y < lit.height; ++y)
        for (int x = 0; x < lit.width; ++x)
            if (lit.At(x, y).a >= 0.5f) at(x + pad, y + pad) = 0;
    const auto relax = [&](int x, int y, int dx, int dy, float step) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) return;
        // A step costs 1 straight and 1.414 diagonally, so two across and one down reads 2.414,
        // slightly more than the true 2.236.
        at(x, y) = std::min(at(x, y), at(nx, ny) + step);
    };
    // Looks at neighbours this pass has already settled, to the left and above, carrying distances
    // down and to the right.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            relax(x, y, -1, 0, 1);
            relax(x, y, 0, -1, 1);
            relax(x, y, -1, -1, kDiagonal);
            relax(x, y, 1, -1, kDiagonal);
        }
    // The reverse order carries them up and to the left. Both passes are needed, since a pixel may
    // have its nearest covered one on either side.
    for (int y = height - 1; y >= 0; --y)
        for (int x = width - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 1);
            relax(x, y, 0, 1, 1);
            relax(x, y, 1, 1, kDiagonal);
            relax(x, y, -1, 1, kDiagonal);
        }
    return d;
}

}  // namespace

engine::Image PieceInPlacePicture(const CharacterPieces& cut, int piece, int maxSide) {
    // A warm grey at 0.55 alpha, already premultiplied.
    const Premul shadowInk{0.45f * 0.55f, 0.42f * 0.55f, 0.38f * 0.55f, 0.55f};
    const Color rim = Color::Rgb(0xffc93c);
    const InPlaceLayers layers = LayPieces(cut, piece);
    const int longest = std::max(layers.width, layers.height);
    // Rounds up so that the longer side fits: 1000 pixels with a limit of 300 give step 4 and 250
    // pixels. Smaller pictures keep step 1 and are not enlarged; the rim's frame is added on top
    // of the limit.
    const int step = std::max(1, (longest + std::max(maxSide, 1) - 1) / std::max(maxSide, 1));
    std::vector<float> shadow;
    const Canvas lit = ShrinkLayers(layers, step, shadow);
    const int radius = std::max(2, std::max(lit.width, lit.height) / 48);
    // The rim ends half a pixel beyond its radius, so one more pixel lets it fade out before the
    // picture's edge. A 250 pixel side gives radius 5, pad 6 and 262 pixels in all.
    const int pad = radius + 1;
    Image image = Blank(lit.width + 2 * pad, lit.height + 2 * pad);
    const std::vector<float> distance = DistanceToPiece(lit, pad);
    ForEachRow(image.width, image.height, [&](int py) {
        const int y = py - pad;
        for (int px = 0; px < image.width; ++px) {
            const int x = px - pad;
            // The frame has no pixels in the layers, so they may be read only behind this test.
            const bool inside = x >= 0 && y >= 0 && x < lit.width && y < lit.height;
            Premul c;
            if (inside) {
                const float a = shadow[static_cast<size_t>(y) * lit.width + x];
                // All four channels are scaled together, which keeps the colour premultiplied.
                c = {shadowInk.r * a, shadowInk.g * a, shadowInk.b * a, shadowInk.a * a};
            }
            const float rimCover =
                1 - SmoothStep(radius - 1.0f, radius + 0.5f,
                               distance[static_cast<size_t>(py) * image.width + px]);
            // The rim goes over the shadows and under the piece. It is also full beneath the
            // piece, so soft edges blend into gold and not into the shadow.
            Over(c, {rim.r * rimCover, rim.g * rimCover, rim.b * rimCover, rimCover});
            if (inside) Over(c, lit.At(x, y));
            uint8_t* out = image.At(px, py);
            const float a = c.a;
            // Straight colour again; a clear pixel gets black instead of a division by zero.
            out[0] = Byte(a > 0 ? c.r / a : 0);
            out[1] = Byte(a > 0 ? c.g / a : 0);
            out[2] = Byte(a > 0 ? c.b / a : 0);
            out[3] = Byte(a);
        }
    });
    return image;
}

engine::Image PieceGlowPicture() {
    constexpr int kPixels = 256;
    constexpr int kRays = 14;
    const Color gold = Color::Rgb(0xffd54a), core = Color::Rgb(0xfff6c8);
    Image image = Blank(kPixels, kPixels);
    PaintUnit(image, [&](Vec2 p) {
        const float r = p.Length();
        if (r >= 1) return Color{0, 0, 0, 0};
        // The angle counted in rays, from -7 to 7. A whole number of rays makes both ends fall on
        // a ray's axis, so no break shows where the angle wraps.
        const float turn = std::atan2(p.y, p.x) / (2 * engine::kPi) * kRays;
        const float ray = std::abs(turn - std::round(turn)) * 2;  // 0 on a ray's axis, 1 between
        // Solid near the axis, gone at 0.6 of the way to the midline between two rays, and fading
        // outwards from radius 0.45 to 1.
        const float rayCover = (1 - SmoothStep(0.35f, 0.6f, ray)) * (1 - SmoothStep(0.45f, 1, r));
        const float halo = 1 - SmoothStep(0.0f, 0.62f, r);
        Color c = Mix(gold, core, halo);
        // The stronger of the two, not their sum, so alpha stays at or below 0.95. Beyond radius
        // 0.62 the halo is gone and plain gold rays remain, at no more than 0.75.
        c.a = std::max(rayCover * 0.75f, halo * 0.95f);
        return c;
    });
    return image;
}

}  // namespace art
