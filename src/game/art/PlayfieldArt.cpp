/*
 * Paints the slingshot with its band and pouch, the nest, the two lines, the dinosaur and the
 * panel. PaintSized runs a point function over a picture whose two axes both span -1 to 1, so in
 * pictures that are not square a shape must allow for the stretch itself. Most shapes work out a
 * signed distance, scale it to pixels and pass it to Outlined, which adds the dark rim and the
 * soft edge. The scale factors are therefore tied to the picture sizes given in the public
 * functions.
 */
#include "game/art/PlayfieldArt.h"

#include <algorithm>
#include <cmath>

#include "game/art/Raster.h"

namespace art {
namespace {

const engine::Color kClear{0, 0, 0, 0};
const engine::Color kOutline = engine::Color::Rgb(0x2a1a10);

// Picture units stretched to a picture of `w` x `h` pixels; distances in pixels of the width.
engine::Image PaintSized(int w, int h, const std::function<engine::Color(engine::Vec2)>& paint) {
    engine::Image image = Blank(w, h);
    PaintUnit(image, paint);
    return image;
}

// A filled shape with a dark rim: `d` is the signed distance in pixels, `fill` the colour inside.
engine::Color Outlined(float d, engine::Color fill, float rimPixels) {
    // The rim lies inside the shape and blends into the fill over one pixel, so a wider rim eats
    // into the fill and leaves the outline where it was.
    engine::Color c = Mix(fill, kOutline, SmoothStep(-rimPixels - 1, -rimPixels, d));
    c.a = Coverage(d);
    return c;
}

// A y coordinate in units of x: the slingshot picture is 256 x 320.
constexpr float kForkAspect = 320.0f / 256.0f;

engine::Color ForkPixel(engine::Vec2 p) {
    // After this, one unit is 128 pixels along both axes, so the limbs keep an even thickness and
    // the factor 128 below fits any direction.
    const engine::Vec2 q{p.x, p.y * kForkAspect};
    const float radius = 0.11f;
    const engine::Vec2 joint{0, -0.05f};
    const float trunk = CapsuleDistance(q, {0, -1.15f}, joint, radius * 1.1f);
    const float left = CapsuleDistance(q, joint, {-0.66f, 0.95f}, radius);
    const float right = CapsuleDistance(q, joint, {0.66f, 0.95f}, radius);
    const float d = std::min({trunk, left, right}) * 128;
    // Past the soft edge, so the wood need not be worked out.
    if (d > 1) return kClear;
    // Wood grain: lighter towards the lit left side of each limb, with faint bands.
    const float grain = 0.9f + 0.1f * std::sin(q.y * 40 + std::sin(q.x * 9) * 2);
    // Adding 10 * q.x pushes points on the left towards the bright end, up to 1.10, and those on
    // the right towards 0.75.
    const float lit = 0.75f + 0.35f * SmoothStep(8, -8, d + 10 * q.x);
    engine::Color wood = Shade(engine::Color::Rgb(0x9a6332), grain * lit);
    // Rubber wraps at the two tips, where the band is tied.
    for (float side : {-1.0f, 1.0f}) {
        const float tip = (q - engine::Vec2{0.58f * side, 0.82f}).Length();
        // Slightly wider than the limb's 0.11, so the wrap crosses it fully. Only the colour
        // changes; d still sets the outline, so the wrap does not stick out.
        if (tip < 0.12f) wood = engine::Color::Rgb(0x5a2a22);
    }
    return Outlined(d, wood, 3);
}

engine::Color LinePixel(engine::Vec2 p, engine::Color core, float dashes, float glow) {
    const float across = std::abs(p.y);
    // Counts dashes from 0 to `dashes` across the picture. With 16 in 256 pixels, a dash and its
    // gap take 16 pixels, of which the dash is about 10. A whole number lets the line repeat
    // without a broken dash.
    const float t = (p.x + 1) * dashes * 0.5f;
    const bool dash = t - std::floor(t) < 0.62f;
    // Gaps keep a faint glow that fades away from the middle; a glow of 0 leaves them empty, as in
    // the limit line.
    if (!dash) return {core.r, core.g, core.b, glow * (1 - across)};
    engine::Color c =
        Mix(core, engine::Color::White(), (1 - SmoothStep(0.0f, 0.35f, across)) * 0.5f);
    c.a = core.a * (1 - SmoothStep(0.55f, 1.0f, across));
    return c;
}

engine::Color DinoPixel(engine::Vec2 p, engine::Color skin) {
    // Half of the 160 pixel width in DinoPicture; the two must change together.
    const float px = 80;  // pixels per unit
    // Scaling by the smaller radius makes this only a near distance, but it is zero exactly on the
    // ellipse, so the outline is right.
    const float body = (engine::Vec2{p.x / 0.55f, (p.y + 0.25f) / 0.45f}.Length() - 1) * 0.45f;
    const float head = (p - engine::Vec2{0.30f, 0.42f}).Length() - 0.30f;
    const float tail = CapsuleDistance(p, {-0.35f, -0.30f}, {-0.85f, -0.55f}, 0.12f);
    const float legL = CapsuleDistance(p, {-0.22f, -0.55f}, {-0.22f, -0.85f}, 0.10f);
    const float legR = CapsuleDistance(p, {0.20f, -0.55f}, {0.20f, -0.85f}, 0.10f);
    const float d = std::min({body, head, tail, legL, legR}) * px;
    if (d > 1) return kClear;
    // Lighter towards the upper left. Belly, plates, eye and smile then paint over the skin in
    // that order, and none of them changes the silhouette.
    engine::Color c = Shade(skin, 0.85f + 0.3f * SmoothStep(-0.6f, 0.6f, p.y - p.x * 0.3f));
    const float belly = (engine::Vec2{(p.x - 0.08f) / 0.30f, (p.y + 0.28f) / 0.30f}.Length() - 1);
    if (belly < 0) c = Mix(c, engine::Color::Rgb(0xf7e6b5), Coverage(belly * 30));
    for (float x : {-0.15f, 0.08f})  // back plates
        if (CapsuleDistance(p, {x, 0.12f}, {x - 0.06f, 0.28f}, 0.05f) < 0) c = Shade(skin, 0.6f);
    const float eye = (p - engine::Vec2{0.40f, 0.50f}).Length();
    if (eye < 0.10f)
        c = Mix(engine::Color::White(), engine::Color::Black(),
                SmoothStep(0.03f, 0.05f, 0.08f - eye));
    // Leaves a white ring from 0.045 to 0.10 around a black pupil.
    if (eye < 0.045f) c = engine::Color::Black();
    const float smile = std::abs((p - engine::Vec2{0.36f, 0.36f}).Length() - 0.14f);
    // Keeps only the lower arc of a circle of radius 0.14, trimmed at the left, as a line about 3
    // pixels thick.
    if (smile < 0.018f && p.y < 0.32f && p.x > 0.28f) c = kOutline;
    return Outlined(d, c, 2.5f);
}

}  // namespace

engine::Image SlingshotPicture() {
    return PaintSized(256, 320, ForkPixel);
}

engine::Image BandPicture() {
    return PaintSized(16, 64, [](engine::Vec2 p) {
        // Brightest at x = -0.3, a little left of the middle. Nothing here depends on y, so
        // stretching the band lengthways does not distort it.
        const float shade = 0.75f + 0.45f * (1 - std::abs(p.x + 0.3f));
        engine::Color c = Shade(engine::Color::Rgb(0x7a2418), shade);
        c.a = Coverage((std::abs(p.x) - 0.8f) * 8);
        return c;
    });
}

engine::Image PouchPicture() {
    return PaintSized(128, 64, [](engine::Vec2 p) {
        const float d = (engine::Vec2{p.x / 0.95f, (p.y + 0.1f) / 0.8f}.Length() - 1) * 60;
        // Dashes 0.1 long in every 0.2, along a curve that sinks towards the sides. Adding 2 keeps
        // fmod's input positive, so the spacing holds left of the centre.
        const float stitch =
            std::abs(p.y + 0.1f + 0.25f * p.x * p.x) < 0.05f && std::fmod(p.x + 2.0f, 0.2f) < 0.1f
                ? 0.7f
                : 1.0f;
        return Outlined(d, Shade(engine::Color::Rgb(0x6b4226), stitch * (0.9f + 0.3f * p.y)), 2);
    });
}

engine::Image NestPicture() {
    return PaintSized(128, 64, [](engine::Vec2 p) {
        const float d = (engine::Vec2{p.x / 0.95f, p.y / 0.75f}.Length() - 1) * 60;
        // Two crossing waves multiplied together give a woven look, with brightness between 0.55
        // and 1.05.
        const float straw =
            0.8f + 0.25f * std::sin(p.x * 30 + p.y * 12) * std::sin(p.x * 11 - p.y * 25);
        engine::Color c = Shade(engine::Color::Rgb(0xc89a4f), straw);
        const float hollow = engine::Vec2{p.x / 0.7f, (p.y - 0.1f) / 0.4f}.Length();
        // Darkest in the middle and fading to nothing at the hollow's rim, so it has no hard edge.
        if (hollow < 1) c = Mix(c, Shade(c, 0.55f), 1 - SmoothStep(0.6f, 1.0f, hollow));
        return Outlined(d, c, 2);
    });
}

engine::Image GameOverLinePicture() {
    return PaintSized(256, 16, [](engine::Vec2 p) {
        return LinePixel(p, {0.95f, 0.2f, 0.2f, 1}, 16, 0.25f);
    });
}

engine::Image LimitLinePicture() {
    return PaintSized(256, 8, [](engine::Vec2 p) { return LinePixel(p, {1, 1, 1, 0.45f}, 32, 0); });
}

engine::Image DinoPicture(engine::Color skin) {
    return PaintSized(160, 160, [skin](engine::Vec2 p) { return DinoPixel(p, skin); });
}

engine::Image PanelPicture() {
    return PaintSized(256, 96, [](engine::Vec2 p) {
        // A rounded bar: corner radius in pixels of a 256 x 96 picture.
        const engine::Vec2 px{std::abs(p.x) * 128, std::abs(p.y) * 48};
        // How far the point lies past the corner's centre at (98, 18); zero in the middle of the
        // bar, where d is then a flat -28.
        const engine::Vec2 inner{std::max(px.x - 128 + 30, 0.0f), std::max(px.y - 48 + 30, 0.0f)};
        // The outline falls where the length is 28, at 98 + 28 = 126 pixels across and 46 up,
        // which leaves a 2 pixel margin for the soft edge.
        const float d = inner.Length() - 30 + 2;
        engine::Color c = Mix(engine::Color::Rgb(0x3b2a4d, 0.88f),
                              engine::Color::Rgb(0x22182e, 0.88f), (1 - p.y) * 0.5f);
        c = Mix(c, engine::Color::Rgb(0xf5d06a), SmoothStep(-6, -3, d));
        // The gold rim is solid from 3 pixels inside the edge outwards, while the face stays at
        // 0.88 so the scene shows through.
        c.a = Coverage(d) * (d > -3 ? 1.0f : 0.88f);
        return c;
    });
}

}  // namespace art
