/*
 * Checks that a backend which keeps its frame and redraws only what changed shows the same pixels
 * as one that draws everything. A seeded Scenario holds pictures and sprites and changes them at
 * random in each step. Its draw list goes to a long-lived backend and to a new one made for that
 * frame, and the two screenshots are compared. Both must give the pictures the same texture ids,
 * since the sprites refer to a picture by its index in the Scenario.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/backend/BackendTestSupport.h"
#include "engine/backend/SdlBackend.h"
#include "engine/prefs/PrefsTestSupport.h"

namespace {

using namespace backend_test;
using engine::Color;
using engine::DrawCommand;
using engine::Image;
using engine::Rect;
using engine::SdlBackend;
using engine::Vec2;

constexpr int kWidth = 160;
constexpr int kHeight = 240;
constexpr int kFrames = 200;

// A picture with soft edges and texels differing everywhere, so that a pixel out of place shows.
Image Pattern(int width, int height, uint32_t seed, bool opaque) {
    // Four bytes per texel; the cast comes first so that the product is computed as size_t and not
    // as int.
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* texel = image.At(x, y);
            // The cast keeps the low 8 bits of the random number, so the full range 0 to 255
            // occurs.
            for (int c = 0; c < 3; ++c) texel[c] = static_cast<uint8_t>(random());
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // The outermost texels are clear and the rest run from 96 to 96 + 159 = 255, so the
            // sum fits its byte.
            texel[3] = opaque ? 255 : static_cast<uint8_t>(edge ? 0 : 96 + random() % 160);
        }
    }
    return image;
}

// Frames of sprites that move by fractions and by whole pixels, grow, turn, flip, fade, are cut
// by clips, swept by radial fills, come, go, change places and change pictures, over a
// background that is sometimes left out so that the clear colour shows, and under an opaque
// banner that moves, comes and goes.
class Scenario {
  public:
    explicit Scenario(uint32_t seed) : random_(seed) {
        // Picture 0 is the background: 80x120 and opaque, drawn at twice its size to fill the
        // 160x240 screen.
        pictures_.push_back(Pattern(kWidth / 2, kHeight / 2, 1, true));
        // Pictures 1 to 5 grow from 8x10 to 20x18, each with its own seed; only the last starts
        // out opaque.
        for (uint32_t i = 0; i < 5; ++i)
            pictures_.push_back(Pattern(8 + 3 * i, 10 + 2 * i, 10 + i, i == 4));
        for (int i = 0; i < 16; ++i) sprites_.push_back(NewSprite());
    }

    const std::vector<Image>& Pictures() const { return pictures_; }

    // Changes the scene; returns which picture was replaced, or -1.
    int Step(std::string& what) {
        what.clear();
        // Each sprite is drawn by lot on its own; with 16 sprites about one changes per frame (16
        // * 0.06 = 0.96), so most of the picture stays as it was.
        for (DrawCommand& sprite : sprites_)
            if (Chance(0.06)) Change(sprite, what);
        if (Chance(0.1)) Add(what);
        // The size checks keep at least two sprites, so the modulo in Remove, Swap and Change's
        // callers never meets an empty scene.
        if (Chance(0.1) && sprites_.size() > 2) Remove(what);
        if (Chance(0.1) && sprites_.size() > 2) Swap(what);
        if (Chance(0.05)) {
            background_ = !background_;
            what += "background shown or hidden; ";
        }
        if (Chance(0.03)) {
            clear_ = Color{Unit(), Unit(), Unit(), 1};
            what += "clear colour; ";
        }
        if (Chance(0.04)) {
            banner_ = !banner_;
            what += "banner shown or hidden; ";
        }
        if (Chance(0.05)) {
            // Moves by a fraction of a pixel or by a whole -2 to 2 pixels, since the two can round
            // differently at the edges.
            bannerTop_ +=
                Chance(0.5) ? Between(-0.4f, 0.4f) : static_cast<float>(random_() % 5) - 2;
            what += "banner moved; ";
        }
        if (!Chance(0.05)) return -1;
        // Gives 1 to 5, so the background picture is never replaced.
        const int replaced = 1 + static_cast<int>(random_() % (pictures_.size() - 1));
        // The new picture is one texel wider than the old, so a stale copy would be wrong in size
        // as well as in content. It is never opaque, so picture 5 loses its opacity the first time
        // it is chosen.
        pictures_[replaced] = Pattern(pictures_[replaced].width + 1, pictures_[replaced].height,
                                      static_cast<uint32_t>(random_()), false);
        what += "picture " + std::to_string(replaced) + " replaced; ";
        return replaced;
    }

    // The order is the drawing order: background, then sprites in their own order, then the banner
    // over them. Swapping two sprites therefore changes the frame wherever they overlap.
    engine::DrawList List() const {
        engine::DrawList list{clear_, {}};
        if (background_)
            list.commands.push_back(
                Quad({kWidth / 2.0f, kHeight / 2.0f}, {kWidth, kHeight}, Color::White(), 0));
        list.commands.insert(list.commands.end(), sprites_.begin(), sprites_.end());
        // Opaque over what moves below it, as a bar over the play field.
        if (banner_)
            list.commands.push_back(
                Quad({kWidth / 2.0f, bannerTop_ + 20}, {kWidth, 40}, Color{0.9f, 0.8f, 0.3f, 1}));
        return list;
    }

  private:
    // The library's distributions may give other values on another platform, so a seed names a
    // scene only for one build. The test does not mind, as both backends get the same list.
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    float Unit() { return std::uniform_real_distribution<float>(0, 1)(random_); }
    float Between(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }

    DrawCommand NewSprite() {
        // Six values for the six pictures, used directly as texture ids. Id 0, the background, is
        // turned into a solid quad below.
        const int texture = static_cast<int>(random_() % 6);
        // Centres may lie up to 10 pixels outside the screen, so that some sprites are cut by its
        // edge.
        DrawCommand sprite = Quad({Between(-10, kWidth + 10), Between(-10, kHeight + 10)},
                                  {Between(4, 30), Between(4, 30)}, Color::White(), texture);
        if (texture == 0) sprite.texture = engine::kNoTexture;  // a solid quad
        // Half of the sprites share one whole-pixel size; the others keep a fractional one.
        if (Chance(0.5)) sprite.size = {12, 14};
        return sprite;
    }

    void Change(DrawCommand& sprite, std::string& what) {
        // The remainder is 0 to 8, so default stands for the single value 8 and all nine changes
        // are equally likely.
        switch (random_() % 9) {
            case 0:
                sprite.center += Vec2{Between(-0.4f, 0.4f), Between(-0.4f, 0.4f)};
                what += "nudged; ";
                break;
            case 1:
                // Whole steps from -3 to 3 each way. Both can be 0, so the log may say "moved" for
                // a sprite that stayed.
                sprite.center += Vec2{static_cast<float>(random_() % 7) - 3,
                                      static_cast<float>(random_() % 7) - 3};
                what += "moved; ";
                break;
            case 2:
                sprite.size = Chance(0.5) ? Vec2{Between(3, 40), Between(3, 40)}
                                          : sprite.size * Between(0.9f, 1.1f);
                what += "resized; ";
                break;
            case 3:
                // Three in ten go back to exactly 0, so that a turned sprite also returns to being
                // upright.
                sprite.rotation = Chance(0.7) ? Between(-180, 180) : 0;
                what += "turned; ";
                break;
            case 4:
                sprite.flipX = Chance(0.5);
                sprite.flipY = Chance(0.3);
                what += "flipped; ";
                break;
            case 5:
                // Half of the tints are fully opaque; the others fade the sprite as well.
                sprite.color = Color{Unit(), 1, Unit(), Chance(0.5) ? 1 : Unit()};
                what += "tinted; ";
                break;
            case 6:
                // An empty optional takes an earlier clip away again, so sprites also grow back to
                // their full extent.
                sprite.clip =
                    Chance(0.6) ? std::optional<Rect>(Rect{Between(0, kWidth), Between(0, kHeight),
                                                           Between(2, 60), Between(2, 60)})
                                : std::nullopt;
                what += "clipped; ";
                break;
            case 7:
                sprite.radial =
                    Chance(0.6)
                        ? std::optional<engine::RadialFill>(engine::RadialFill{Unit(), Chance(0.5)})
                        : std::nullopt;
                what += "swept; ";
                break;
            default:
                // The cut reaches to 6 across and 7 down, which fits the smallest picture, 8x10;
                // replaced pictures only grow wider.
                sprite.source = Chance(0.5) ? Rect{1, 1, 5, 6} : Rect{};
                what += "cut from its picture; ";
                break;
        }
    }

    void Add(std::string& what) {
        // One more place than there are sprites, so a new one can also go on top of all the
        // others.
        const size_t at = random_() % (sprites_.size() + 1);
        sprites_.insert(sprites_.begin() + static_cast<long>(at), NewSprite());
        what += "sprite added at " + std::to_string(at) + "; ";
    }

    void Remove(std::string& what) {
        const size_t at = random_() % sprites_.size();
        sprites_.erase(sprites_.begin() + static_cast<long>(at));
        what += "sprite " + std::to_string(at) + " removed; ";
    }

    void Swap(std::string& what) {
        // Both may be the same sprite, in which case nothing changes.
        const size_t a = random_() % sprites_.size(), b = random_() % sprites_.size();
        std::swap(sprites_[a], sprites_[b]);
        what += "sprites " + std::to_string(a) + " and " + std::to_string(b) + " swapped; ";
    }

    std::mt19937 random_;
    std::vector<Image> pictures_;
    std::vector<DrawCommand> sprites_;
    bool background_ = true;
    bool banner_ = true;
    float bannerTop_ = 10;
    Color clear_{0.2f, 0.3f, 0.4f, 1};
};

class SdlBackendRedrawTest : public testing::TestWithParam<uint32_t> {
  protected:
    // Each name is written over in every frame, so the folder holds at most the latest pair.
    Picture Shot(SdlBackend& backend, const char* name) {
        const std::string path = (folder.Path() / name).string();
        EXPECT_TRUE(backend.SaveScreenshot(path));
        return Picture(path);
    }

    prefs_test::TempFolder folder;
};

// A backend that kept its frame and drew only what changed shows, frame after frame, exactly
// what a new backend drawing the same frame whole shows.
TEST_P(SdlBackendRedrawTest, FramesDrawnInPartsEqualFramesDrawnWhole) {
    // The scene's pictures are created in index order here and in every new backend below, which
    // is what makes texture ids and picture indexes agree.
    Scenario scenario(GetParam());
    SdlBackend kept(SdlBackend::Mode::Offscreen, kWidth, kHeight);
    for (const Image& picture : scenario.Pictures()) ASSERT_GE(kept.CreateTexture(picture).id, 0);
    std::string what;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (const int replaced = scenario.Step(what); replaced >= 0) {
            // The old texture goes first so that its slot is free; the new one must get the same
            // id, since the sprites still refer to it. Without this check a wrong id would look
            // like a redraw error.
            kept.DestroyTexture(replaced);
            ASSERT_EQ(kept.CreateTexture(scenario.Pictures()[replaced]).id, replaced);
        }
        const engine::DrawList list = scenario.List();
        kept.Render(list);
        // A new backend has no earlier frame to build on, so it has to draw the whole list.
        SdlBackend fresh(SdlBackend::Mode::Offscreen, kWidth, kHeight);
        for (const Image& picture : scenario.Pictures()) fresh.CreateTexture(picture);
        fresh.Render(list);
        const std::string difference =
            FirstDifference(Shot(kept, "kept.png"), Shot(fresh, "fresh.png"));
        // Stops at the first difference, as the frames after it would build on a wrong one. Step
        // clears the text each time, so it names only the changes leading to this frame.
        ASSERT_EQ(difference, "") << "frame " << frame << " after: " << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SdlBackendRedrawTest, testing::Values(1u, 2u, 3u),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

}  // namespace
