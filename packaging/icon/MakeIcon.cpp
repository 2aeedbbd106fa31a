// Draws the desktop icon from the game's own pictures, an egg resting in the slingshot, and
// writes it as PNG files of the sizes the icon theme asks for:
//   eggsling-icon OUTPUT_FOLDER SIZE...   writes OUTPUT_FOLDER/SIZExSIZE/apps/eggsling.png
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/SdlBackend.h"
#include "game/art/EggArt.h"
#include "game/art/PlayfieldArt.h"
#include "game/art/Raster.h"

namespace {

// Drawn large once, then averaged down, so even 16 pixels keep the shapes' edges smooth.
constexpr int kMasterPixels = 1024;
constexpr int kMinSize = 16;
constexpr int kMaxSize = 1024;
constexpr int kRedEgg = 0;

// One channel of `image` at (x, y) in pixels, read bilinearly; alpha-weighted so that clear
// pixels lend no colour.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

Premultiplied Texel(engine::Image& image, int x, int y) {
    x = std::clamp(x, 0, image.width - 1);
    y = std::clamp(y, 0, image.height - 1);
    const uint8_t* p = image.At(x, y);
    const float a = p[3] / 255.0f;
    return {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
}

engine::Color Unpremultiply(Premultiplied p) {
    if (p.a <= 0) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

engine::Color Sample(engine::Image& image, float x, float y) {
    const int x0 = static_cast<int>(std::floor(x - 0.5f)),
              y0 = static_cast<int>(std::floor(y - 0.5f));
    const float fx = x - 0.5f - x0, fy = y - 0.5f - y0;
    Premultiplied sum;
    for (auto [dx, dy, w] : {std::tuple{0, 0, (1 - fx) * (1 - fy)}, std::tuple{1, 0, fx * (1 - fy)},
                             std::tuple{0, 1, (1 - fx) * fy}, std::tuple{1, 1, fx * fy}}) {
        const Premultiplied t = Texel(image, x0 + dx, y0 + dy);
        sum = {sum.r + t.r * w, sum.g + t.g * w, sum.b + t.b * w, sum.a + t.a * w};
    }
    return Unpremultiply(sum);
}

// Draws `picture` over `canvas` into the box with top-left corner (left, top), `width` wide,
// keeping the picture's aspect.
void Stamp(engine::Image& canvas, engine::Image picture, float left, float top, float width) {
    const float scale = width / picture.width;
    const float height = picture.height * scale;
    for (int y = std::max(0, static_cast<int>(top));
         y < std::min<float>(canvas.height, top + height); ++y)
        for (int x = std::max(0, static_cast<int>(left));
             x < std::min<float>(canvas.width, left + width); ++x) {
            const engine::Color c =
                Sample(picture, (x + 0.5f - left) / scale, (y + 0.5f - top) / scale);
            art::Blend(canvas, x, y, c);
        }
}

// A rubber band from an arm's tip to the pouch, in master pixels.
void DrawBand(engine::Image& canvas, engine::Vec2 from, engine::Vec2 to, float thickness) {
    const engine::Color rubber = engine::Color::Rgb(0x7a2418);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const float d = art::CapsuleDistance({x + 0.5f, y + 0.5f}, from, to, thickness / 2);
            if (d < 1) art::Blend(canvas, x, y, rubber, art::Coverage(d));
        }
}

engine::Image DrawMaster() {
    const float n = kMasterPixels;
    engine::Image canvas = art::Blank(kMasterPixels, kMasterPixels);
    // The fork fills the height; the egg rests between its arms in the pouch, held by the bands.
    const float forkHeight = n * 0.92f, forkWidth = forkHeight * 256 / 320, forkTop = n * 0.06f;
    Stamp(canvas, art::SlingshotPicture(), (n - forkWidth) / 2, forkTop, forkWidth);
    const float tipX = 0.66f * forkWidth / 2, tipY = forkTop + 0.12f * forkHeight;
    const float eggWidth = n * 0.36f, eggTop = n * 0.12f;
    const float pouchWidth = n * 0.36f, pouchTop = eggTop + eggWidth * 0.62f;
    const float bandY = pouchTop + pouchWidth * 0.12f;
    DrawBand(canvas, {n / 2 - tipX, tipY}, {n / 2 - pouchWidth * 0.4f, bandY}, n * 0.03f);
    DrawBand(canvas, {n / 2 + tipX, tipY}, {n / 2 + pouchWidth * 0.4f, bandY}, n * 0.03f);
    Stamp(canvas, art::EggPicture(kRedEgg), (n - eggWidth) / 2, eggTop, eggWidth);
    Stamp(canvas, art::PouchPicture(), (n - pouchWidth) / 2, pouchTop, pouchWidth);
    return canvas;
}

// Each pixel of the result averages the master's pixels whose centres fall inside it.
engine::Image Shrink(engine::Image& master, int size) {
    engine::Image out = art::Blank(size, size);
    const double step = static_cast<double>(master.width) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Premultiplied sum;
            int count = 0;
            for (int sy = static_cast<int>(y * step); sy < static_cast<int>((y + 1) * step); ++sy)
                for (int sx = static_cast<int>(x * step); sx < static_cast<int>((x + 1) * step);
                     ++sx, ++count) {
                    const Premultiplied t = Texel(master, sx, sy);
                    sum = {sum.r + t.r, sum.g + t.g, sum.b + t.b, sum.a + t.a};
                }
            const float k = 1.0f / std::max(count, 1);
            art::Blend(out, x, y, Unpremultiply({sum.r * k, sum.g * k, sum.b * k, sum.a * k}));
        }
    return out;
}

bool ParseSize(const char* text, int& size) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < kMinSize || value > kMaxSize) return false;
    size = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        int size = 0;
        if (!ParseSize(argv[i], size)) {
            std::fprintf(stderr, "%s: the size %s is not %d to %d pixels\n", argv[0], argv[i],
                         kMinSize, kMaxSize);
            return 2;
        }
        sizes.push_back(size);
    }
    engine::Image master = DrawMaster();
    for (int size : sizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / name / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string file = (folder / "eggsling.png").string();
        if (error || !engine::SdlBackend::SavePicture(Shrink(master, size), file)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
            return 1;
        }
    }
    return 0;
}
