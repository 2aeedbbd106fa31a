/*
 * Builds the shell's pictures from formulas. Most are stacks of layers, a signed-distance shape
 * with a paint, which Layered blends from first to last; the backgrounds are instead one colour
 * function of position, run by Backdrop. Both share rows over threads, so shapes and paints are
 * called concurrently and must not change shared state. RegisterShellArt hands the builders to the
 * texture store by name, while SplashPictures runs four of them at once and returns the results.
 */
#include "game/art/ShellArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Textures.h"
#include "game/art/Raster.h"

namespace art {
namespace {

using engine::Color;
using engine::Vec2;
// Signed distance in pixels (negative inside) from a point in pixels, origin at the picture's
// centre, y up.
using Shape = std::function<float(Vec2)>;
using Paint = std::function<Color(Vec2)>;

const Color kInk = Color::Rgb(0x4a2c17);
const Color kCream = Color::Rgb(0xfffaf0);

// The shape decides how much of a pixel is covered and the paint its colour there; the paint is
// asked only where the cover is above zero.
struct Layer {
    Shape shape;
    Paint paint;
};

Paint Solid(Color c) {
    return [c](Vec2) { return c; };
}

// Top to bottom over `halfHeight` pixels either side of the centre.
Paint Vertical(Color top, Color bottom, float halfHeight) {
    return [=](Vec2 p) {
        // With a half height of 76, a point 38 above the centre gets 0.5 + 38 / 152 = 0.75 of the
        // top colour. Beyond the half height the end colours carry on unchanged.
        return Mix(bottom, top, engine::Clamp(0.5f + p.y / (2 * halfHeight), 0, 1));
    };
}

engine::Image Layered(int width, int height, const std::vector<Layer>& layers) {
    engine::Image image = Blank(width, height);
    ForEachRow(width, height, [&](int y) {
        for (int x = 0; x < width; ++x) {
            // Samples pixel centres: in a 512-pixel picture the first column is at -255.5 and the
            // top row at +255.5.
            const Vec2 p{x + 0.5f - width / 2.0f, height / 2.0f - (y + 0.5f)};
            for (const Layer& layer : layers) {
                const float cover = Coverage(layer.shape(p));
                if (cover > 0) Blend(image, x, y, layer.paint(p), cover);
            }
        }
    });
    return image;
}

// The shape in `fill`, ringed by `width` pixels of `outline`.
void AddOutlined(std::vector<Layer>& layers, const Shape& shape, Paint fill, Color outline,
                 float width) {
    // The outline is the whole shape grown by `width`, not a hollow ring, so it must go in before
    // the fill, and a translucent fill lets it show through. The picture needs that much room
    // around the shape.
    layers.push_back({[shape, width](Vec2 p) { return shape(p) - width; }, Solid(outline)});
    layers.push_back({shape, std::move(fill)});
}

// A white highlight.
Layer Gloss(Shape shape, float alpha) {
    return {std::move(shape), Solid({1, 1, 1, alpha})};
}

float Circle(Vec2 p, Vec2 centre, float radius) {
    return (p - centre).Length() - radius;
}

// `half` includes the rounded corners, so `radius` must not exceed its smaller side. For half
// sizes 250 and 20 with radius 20, the centre gives qx -230 and qy 0, hence a distance of -20: the
// nearest edge is 20 pixels away.
float RoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    const Vec2 d = p - centre;
    const float qx = std::abs(d.x) - half.x + radius, qy = std::abs(d.y) - half.y + radius;
    const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Ring(Vec2 p, Vec2 centre, float radius, float halfThickness) {
    // Folding the distance around the circle line makes both rims edges: radius 36 with half
    // thickness 2 covers 34 to 38.
    return std::abs((p - centre).Length() - radius) - halfThickness;
}

// Distance to the figure of eight lying down that stands for "without end", reaching `reach`
// pixels either side of the centre; measured against points along the curve, worked out once.
class Lemniscate {
  public:
    explicit Lemniscate(float reach) {
        for (int i = 0; i < kSteps; ++i) {
            const float t = 2 * engine::kPi * i / kSteps;
            // At t = 0 the point is (reach, 0), at half a turn (-reach, 0), and the curve passes
            // through the centre twice in between.
            const float s = std::sin(t), k = reach / (1 + s * s);
            points_[i] = {k * std::cos(t), k * s * std::cos(t)};
        }
    }

    // The root of the nearest squared length is the nearest length, to the bit.
    float Distance(Vec2 p) const {
        float nearest = 1e18f;
        for (const Vec2& point : points_) nearest = std::min(nearest, (p - point).LengthSquared());
        return std::sqrt(nearest);
    }

  private:
    // For a reach of 46 neighbouring points lie at most about 1.8 pixels apart, so a stroke 7
    // pixels to each side shows no visible dents. A much larger reach would need more steps.
    static constexpr int kSteps = 160;
    std::array<Vec2, kSteps> points_;
};

// An egg standing upright, narrower at the top; close to a distance near its edge.
float EggShape(Vec2 p, Vec2 centre, Vec2 half) {
    const Vec2 d = p - centre;
    // The width scale shrinks going up: for half sizes 88 and 112 it is about 82 halfway to the
    // top and 94 halfway to the bottom.
    const float width = half.x * (1 - 0.13f * d.y / half.y);
    const Vec2 unit{d.x / width, d.y / half.y};
    // The unit length is 1 on the edge; multiplying by the smaller half size turns the excess back
    // into roughly pixels, which Coverage and the outline width rely on.
    return (unit.Length() - 1) * std::min(width, half.y);
}

// Backgrounds: u across, v down, both 0..1.
engine::Image Backdrop(int width, int height, const std::function<Color(float u, float v)>& paint) {
    engine::Image image = Blank(width, height);
    ForEachRow(width, height, [&](int y) {
        for (int x = 0; x < width; ++x)
            Blend(image, x, y, paint((x + 0.5f) / width, (y + 0.5f) / height));
    });
    return image;
}

engine::Image SplashBackground() {
    return Backdrop(270, 480, [](float u, float v) {
        const Color base = Mix(Color::Rgb(0x2a8a8f), Color::Rgb(0x0f3a40), v);
        // The glow is 1 at (0.5, 0.42) and falls to exp(-1.21), about 0.3, at the side edges of
        // that height.
        const float glow =
            std::exp(-(std::pow((u - 0.5f) * 2.2f, 2) + std::pow((v - 0.42f) * 3, 2)));
        return Mix(base, Color::Rgb(0x9fe6d8), glow * 0.35f);
    });
}

// A slingshot holding a speckled egg.
engine::Image SplashLogo() {
    const Color wood = Color::Rgb(0x9a6432), band = Color::Rgb(0x5a3522);
    // The bands and the highlight are placed from `egg`, but the spots below have fixed positions
    // and must be moved along with it by hand.
    const Vec2 fork{0, -30}, left{-120, 130}, right{120, 130}, egg{0, 70};
    std::vector<Layer> layers;
    const Shape frame = [=](Vec2 p) {
        // Taking the minimum merges the three limbs into one shape, so the ink runs around the
        // whole frame and not across the joint.
        return std::min({CapsuleDistance(p, {0, -215}, fork, 24),
                         CapsuleDistance(p, fork, left, 22), CapsuleDistance(p, fork, right, 22)});
    };
    AddOutlined(layers, frame, Vertical(Color::Rgb(0xc08345), wood, 200), kInk, 7);
    const Shape bands = [=](Vec2 p) {
        // The inner ends lie 70 pixels from the egg's middle, inside its edge, and the egg drawn
        // afterwards hides them.
        return std::min(CapsuleDistance(p, left, egg + Vec2{-70, -10}, 7),
                        CapsuleDistance(p, right, egg + Vec2{70, -10}, 7));
    };
    layers.push_back({bands, Solid(band)});
    const Shape shell = [=](Vec2 p) { return EggShape(p, egg, {88, 112}); };
    // The gradient is measured from the picture's centre, not the egg's: above y = 112 the shell
    // is plain cream, and its foot at y = -42 still has about 0.31 of it.
    AddOutlined(layers, shell, Vertical(kCream, Color::Rgb(0xf1c98a), 112), kInk, 7);
    const Color spot = Color::Rgb(0x67b84a);
    for (Vec2 at : {Vec2{-30, 120}, Vec2{35, 80}, Vec2{-40, 30}, Vec2{20, 10}, Vec2{5, 140}})
        layers.push_back({[at](Vec2 p) { return Circle(p, at, 13); }, Solid(spot)});
    layers.push_back(Gloss([=](Vec2 p) { return Circle(p, egg + Vec2{-38, 48}, 16); }, 0.7f));
    return Layered(512, 512, layers);
}

engine::Image CoverBackground() {
    return Backdrop(270, 480, [](float u, float v) {
        const Color base = Mix(Color::Rgb(0x2b2140), Color::Rgb(0x120e1e), v);
        // A faint field of eggs, every other row shifted.
        const float row = v * 24, shifted = u * 13.5f + (static_cast<int>(row) % 2) * 0.5f;
        // Offsets from the cell's middle are scaled so that length 1 is the egg's edge, 4.4 pixels
        // across and 6.8 up or down from its middle.
        const Vec2 cell{(shifted - std::floor(shifted) - 0.5f) / 0.22f,
                        (row - std::floor(row) - 0.5f) / 0.34f};
        const float egg = 1 - SmoothStep(0.85f, 1.0f, cell.Length());
        return Mix(base, Color::Rgb(0x6a5a8f), egg * 0.18f);
    });
}

// Frame and fill share this shape and the same picture size, so the fill lies exactly inside the
// frame's outline when both are drawn to the same rectangle.
const Shape kBar = [](Vec2 p) { return RoundBox(p, {0, 0}, {250, 20}, 20); };

engine::Image BarFrame() {
    std::vector<Layer> layers;
    // The bar's 20 pixels and the 3 of outline leave one spare pixel above and below in the
    // 48-pixel height.
    AddOutlined(layers, kBar, Solid(Color::Rgb(0x3b2a20, 0.92f)), Color::Rgb(0xfff1c9), 3);
    return Layered(512, 48, layers);
}

engine::Image BarFill() {
    std::vector<Layer> layers{{kBar, Vertical(Color::Rgb(0xffe27a), Color::Rgb(0xf08a1e), 20)}};
    layers.push_back(Gloss([](Vec2 p) { return RoundBox(p, {0, 8}, {236, 6}, 6); }, 0.4f));
    return Layered(512, 48, layers);
}

// A sunny morning: sky, a smoking volcano, clouds and two bands of green hills.
engine::Image HomeBackground() {
    constexpr int kWidth = 270, kHeight = 480;
    // Edges blend over about a pixel, so the picture stays smooth when it is stretched.
    const auto below = [](float v, float line) {
        return SmoothStep(line - 0.002f, line + 0.002f, v);
    };
    // The colour is mixed from far to near, each step covering the ones before: sky, sun, clouds,
    // smoke, volcano, far hills, near hills. Moving a step changes what hides what.
    return Backdrop(kWidth, kHeight, [below](float u, float v) {
        const float aspect = static_cast<float>(kHeight) / kWidth;
        Color c = Mix(Color::Rgb(0x5cc2f2), Color::Rgb(0xd9f4ff), SmoothStep(0.0f, 0.62f, v));
        // Height differences are multiplied by 480 / 270 so that both axes are measured in picture
        // widths and the sun comes out round.
        const float sun = Vec2{u - 0.82f, (v - 0.09f) * aspect}.Length();
        c = Mix(c, Color::Rgb(0xfff3b0), 1 - SmoothStep(0.085f, 0.095f, sun));
        c = Mix(c, Color::Rgb(0xfff3b0), (1 - SmoothStep(0.09f, 0.2f, sun)) * 0.35f);
        for (Vec2 cloud : {Vec2{0.2f, 0.2f}, Vec2{0.62f, 0.3f}, Vec2{0.3f, 0.4f}}) {
            const float d = Vec2{(u - cloud.x) / 0.13f, (v - cloud.y) * aspect / 0.07f}.Length();
            c = Mix(c, Color::White(), (1 - SmoothStep(0.85f, 1.0f, d)) * 0.85f);
        }
        // The puff's middle shifts right as v falls, so it leans as it rises. Its lower end is
        // covered by the volcano mixed in afterwards.
        const float smoke =
            Vec2{(u - 0.7f - (0.55f - v) * 0.5f) / 0.06f, (v - 0.5f) / 0.06f}.Length();
        c = Mix(c, Color::Rgb(0xe4ddd6), (1 - SmoothStep(0.6f, 1.0f, smoke)) * 0.7f);
        // v grows downwards, so the summit is at (0.7, 0.56) and the sides drop away evenly: at u
        // = 0.3 the rock starts at 0.78.
        const float slope = 0.56f + std::abs(u - 0.7f) * 0.55f;
        const Color rock = Mix(Color::Rgb(0xa88472), Color::Rgb(0x7a5a4a), (v - 0.56f) * 6);
        c = Mix(c, rock, below(v, slope));
        // This line stays between 0.67 and 0.73 and the nearer one between 0.765 and 0.835, so the
        // two hill bands cannot cross.
        const float far = 0.70f + 0.03f * std::sin(u * 9 + 1.0f);
        c = Mix(c, Mix(Color::Rgb(0x8fd16f), Color::Rgb(0x6fb452), (v - far) * 6), below(v, far));
        const float nearLine = 0.80f + 0.035f * std::sin(u * 5.5f + 3.0f);
        c = Mix(c, Mix(Color::Rgb(0x5aa845), Color::Rgb(0x2f6f2a), (v - nearLine) * 4),
                below(v, nearLine));
        return c;
    });
}

// A glossy pill for the two play buttons.
engine::Image PlayButton(Color top, Color bottom) {
    // A corner radius equal to the half height makes the ends half circles. With 8 pixels of ink
    // the pill reaches 236 by 84 from the centre, inside the picture's 240 by 88.
    const Shape pill = [](Vec2 p) { return RoundBox(p, {0, 0}, {228, 76}, 76); };
    std::vector<Layer> layers;
    AddOutlined(layers, pill, Vertical(top, bottom, 76), kInk, 8);
    layers.push_back(Gloss([](Vec2 p) { return RoundBox(p, {0, 36}, {190, 26}, 26); }, 0.28f));
    return Layered(480, 176, layers);
}

engine::Image RoundButton() {
    const Shape disc = [](Vec2 p) { return Circle(p, {0, 0}, 86); };
    std::vector<Layer> layers;
    // Disc and ink reach 93 pixels of the 96 available on each side.
    AddOutlined(layers, disc, Vertical(Color::Rgb(0xffedb3), Color::Rgb(0xf2a93b), 86), kInk, 7);
    layers.push_back(Gloss([](Vec2 p) { return EggShape(p, {-10, 46}, {52, 26}); }, 0.3f));
    return Layered(192, 192, layers);
}

// Icons: 128 pixels square, light shapes ringed in ink.
engine::Image Icon(const std::vector<Layer>& layers) {
    return Layered(128, 128, layers);
}

engine::Image EndlessIcon() {
    std::vector<Layer> layers;
    const Lemniscate curve(46);
    // Subtracting 7 turns the bare curve into a band 14 pixels thick. Each of the two layers keeps
    // its own copy of the point table, so nothing refers to the local curve after return.
    AddOutlined(
        layers, [curve](Vec2 p) { return curve.Distance(p) - 7; }, Solid(kCream), kInk, 6);
    return Icon(layers);
}

engine::Image TimeTrailIcon() {
    std::vector<Layer> layers;
    const Shape watch = [](Vec2 p) {
        // Case, crown and side button are one shape, so a single outline surrounds them.
        return std::min({Circle(p, {0, -6}, 44), RoundBox(p, {0, 44}, {11, 9}, 3),
                         CapsuleDistance(p, {30, 28}, {38, 36}, 6)});
    };
    AddOutlined(layers, watch, Solid(kCream), kInk, 6);
    layers.push_back({[](Vec2 p) { return Ring(p, {0, -6}, 36, 2); }, Solid(Color::Rgb(0xe0c89a))});
    const Shape hands = [](Vec2 p) {
        // Both hands start at (0, -6), the middle of the case and of the dial ring; the three must
        // move together.
        return std::min(CapsuleDistance(p, {0, -6}, {0, 22}, 5),
                        CapsuleDistance(p, {0, -6}, {18, -16}, 5));
    };
    layers.push_back({hands, Solid(Color::Rgb(0xd2452f))});
    return Icon(layers);
}

engine::Image ThemesIcon() {
    std::vector<Layer> layers;
    const Shape palette = [](Vec2 p) {
        // Swapping the coordinates lays the egg on its side with the narrow end to the left, 54
        // pixels along and 44 up and down.
        const float blob = EggShape(Vec2{p.y, -p.x}, {0, 0}, {44, 54});
        // The larger of a shape and a negated circle cuts the circle out. The outline grows into
        // the hole too, leaving an opening of radius 5 inside a 6-pixel ring of ink.
        return std::max(blob, -Circle(p, {20, -24}, 11));
    };
    AddOutlined(layers, palette, Solid(Color::Rgb(0xf6deb0)), kInk, 6);
    const Vec2 dots[] = {{-28, 8}, {-10, 28}, {16, 28}, {-20, -20}};
    const uint32_t colours[] = {0xe8453c, 0x3f8fe0, 0x5cb85c, 0xf2c12e};
    // Dots and colours are paired by index, so both lists must keep the same length as this count.
    for (int i = 0; i < 4; ++i)
        layers.push_back(
            {[c = dots[i]](Vec2 p) { return Circle(p, c, 9); }, Solid(Color::Rgb(colours[i]))});
    return Icon(layers);
}

engine::Image AchievementIcon() {
    std::vector<Layer> layers;
    const Shape handles = [](Vec2 p) {
        // The inner parts of the rings reach x = 14 on either side; the cup is drawn later and
        // covers them, leaving only the outer loops.
        return std::min(Ring(p, {-34, 22}, 15, 5), Ring(p, {34, 22}, 15, 5));
    };
    const Shape cup = [](Vec2 p) {
        // Cuts the circle flat at y = 42 to form the rim.
        const float bowl = std::max(Circle(p, {0, 22}, 34), p.y - 42);
        return std::min(
            {bowl, RoundBox(p, {0, -22}, {7, 14}, 2), RoundBox(p, {0, -44}, {28, 9}, 4)});
    };
    const Paint gold = Vertical(Color::Rgb(0xffe27a), Color::Rgb(0xe39a1c), 50);
    AddOutlined(layers, handles, gold, kInk, 6);
    AddOutlined(layers, cup, gold, kInk, 6);
    layers.push_back(Gloss([](Vec2 p) { return RoundBox(p, {-12, 24}, {5, 12}, 5); }, 0.5f));
    return Icon(layers);
}

engine::Image LeaderBoardIcon() {
    std::vector<Layer> layers;
    // The three bars stand on the common line y = -40, as each centre minus its half height shows:
    // -18 - 22, -26 - 14 and -4 - 36. The middle bar comes last, so its ink lies over that of its
    // neighbours in the 6-pixel gaps.
    AddOutlined(
        layers,
        [](Vec2 p) {
            return RoundBox(p, {-36, -18}, {15, 22}, 4);
        },
        Solid(Color::Rgb(0xd7dde3)), kInk, 6);
    AddOutlined(
        layers,
        [](Vec2 p) {
            return RoundBox(p, {36, -26}, {15, 14}, 4);
        },
        Solid(Color::Rgb(0xe3a06a)), kInk, 6);
    AddOutlined(
        layers,
        [](Vec2 p) {
            return RoundBox(p, {0, -4}, {15, 36}, 4);
        },
        Solid(Color::Rgb(0xffd34d)), kInk, 6);
    return Icon(layers);
}

engine::Image SettingIcon() {
    std::vector<Layer> layers;
    const Shape gear = [](Vec2 p) {
        const float r = p.Length(), angle = std::atan2(p.y, p.x);
        // The cosine repeats eight times around, giving eight teeth. SmoothStep flattens its peaks
        // and valleys, so the radius rests at 48 or 38 with short flanks between.
        const float teeth = 38 + 10 * SmoothStep(-0.25f, 0.25f, std::cos(8 * angle));
        // The second term cuts the round hole of radius 15.
        return std::max(r - teeth, -(r - 15));
    };
    AddOutlined(layers, gear, Solid(Color::Rgb(0xdfe9f2)), kInk, 6);
    return Icon(layers);
}

engine::Image TutorialIcon() {
    std::vector<Layer> layers;
    const Shape mark = [](Vec2 p) {
        // Removes the ring's lower left quarter, where x is below 0 and y below 20. What remains
        // ends at (0, 0), where the stem begins.
        const float arc = std::max(Ring(p, {0, 20}, 20, 8), std::min(-p.x, 20 - p.y));
        return std::min({arc, CapsuleDistance(p, {0, 0}, {0, -14}, 8), Circle(p, {0, -40}, 9)});
    };
    AddOutlined(layers, mark, Solid(kCream), kInk, 6);
    return Icon(layers);
}

}  // namespace

void RegisterShellArt(engine::Textures& textures) {
    textures.RegisterGenerator(kSplashBackground, SplashBackground);
    textures.RegisterGenerator(kSplashLogo, SplashLogo);
    textures.RegisterGenerator(kCoverBackground, CoverBackground);
    textures.RegisterGenerator(kBarFrame, BarFrame);
    textures.RegisterGenerator(kBarFill, BarFill);
    textures.RegisterGenerator(kHomeBackground, HomeBackground);
    // PlayButton takes colours and a generator takes no arguments, so each button's colours are
    // fixed in a small lambda.
    textures.RegisterGenerator(
        kButtonEndless, [] { return PlayButton(Color::Rgb(0x9be865), Color::Rgb(0x3c9a2c)); });
    textures.RegisterGenerator(
        kButtonTimeTrail, [] { return PlayButton(Color::Rgb(0x8fd8ff), Color::Rgb(0x2b74cc)); });
    textures.RegisterGenerator(kButtonRound, RoundButton);
    textures.RegisterGenerator(kIconEndless, EndlessIcon);
    textures.RegisterGenerator(kIconTimeTrail, TimeTrailIcon);
    textures.RegisterGenerator(kIconThemes, ThemesIcon);
    textures.RegisterGenerator(kIconAchievement, AchievementIcon);
    textures.RegisterGenerator(kIconLeaderBoard, LeaderBoardIcon);
    textures.RegisterGenerator(kIconSetting, SettingIcon);
    textures.RegisterGenerator(kIconTutorial, TutorialIcon);
}

// Uses the same names and builders as RegisterShellArt; a change to one of these four has to be
// made in both places.
std::vector<NamedPicture> SplashPictures() {
    std::vector<NamedPicture> pictures;
    pictures.push_back({kSplashBackground, SplashBackground()});
    pictures.push_back({kSplashLogo, SplashLogo()});
    pictures.push_back({kBarFrame, BarFrame()});
    pictures.push_back({kBarFill, BarFill()});
    return pictures;
}

// With the splash's four names this covers the registered pictures except kCoverBackground. A new
// home screen picture must be added here as well as registered.
std::vector<std::string> HomeScreenPictures() {
    return {kHomeBackground,  kButtonEndless,   kIconEndless,  kButtonTimeTrail,
            kIconTimeTrail,   kButtonRound,     kIconTutorial, kIconThemes,
            kIconAchievement, kIconLeaderBoard, kIconSetting};
}

}  // namespace art
