#include "engine/backend/TurnedPicture.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Source positions are 16.16 fixed point, sampled at pixel centres.
constexpr int kOne = 1 << 16;
constexpr int kHalf = 1 << 15;

// SDL filters each channel in integer steps: top = c00 + ((c01 - c00) * ex >> 16), likewise
// bottom, then top + ((bottom - top) * ey >> 16), with arithmetic shifts of negative steps. Here
// the four channels go at once in 16-bit lanes: the high half of a signed 16-bit product is that
// shift, and a weight of 32768 or more, read as signed, is 65536 short, which adds back
// `difference` to the high half. Every pixel comes out as SDL's does.
inline __m128i Step(__m128i from, __m128i difference, __m128i weight, __m128i heavy) {
    return _mm_add_epi16(
        from, _mm_add_epi16(_mm_mulhi_epi16(difference, weight), _mm_and_si128(difference, heavy)));
}

// `upper` and `lower` hold a texel and its right neighbour, of a row and the row below.
inline uint32_t Filtered(__m128i upper, __m128i lower, int ex, int ey, bool flipX, bool flipY) {
    const __m128i zero = _mm_setzero_si128();
    if (flipY) std::swap(upper, lower);
    const __m128i top = _mm_unpacklo_epi8(upper, zero);
    const __m128i bottom = _mm_unpacklo_epi8(lower, zero);
    __m128i left = _mm_unpacklo_epi64(top, bottom);
    __m128i right = _mm_unpackhi_epi64(top, bottom);
    if (flipX) std::swap(left, right);
    const __m128i xWeight = _mm_set1_epi16(static_cast<int16_t>(ex));
    const __m128i xHeavy = _mm_set1_epi16(ex >= kHalf ? -1 : 0);
    const __m128i rows = Step(left, _mm_sub_epi16(right, left), xWeight, xHeavy);
    const __m128i yWeight = _mm_set1_epi16(static_cast<int16_t>(ey));
    const __m128i yHeavy = _mm_set1_epi16(ey >= kHalf ? -1 : 0);
    const __m128i down = _mm_sub_epi16(_mm_srli_si128(rows, 8), rows);
    const __m128i pixel = Step(rows, down, yWeight, yHeavy);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(pixel, pixel)));
}

// One row of the turned picture: `sdx`, `sdy` walk the source by `icos`, `isin` per pixel.
void TurnRow(const PixelGrid& source, int sdx, int sdy, int icos, int isin, bool flipX, bool flipY,
             uint32_t* row, int width) {
    const int lastX = source.width - 1;
    const int lastY = source.height - 1;
    for (int x = 0; x < width; ++x, sdx += icos, sdy += isin) {
        int dx = sdx >> 16;
        int dy = sdy >> 16;
        if (flipX) dx = lastX - dx;
        if (flipY) dy = lastY - dy;
        // A pixel needs its right and lower neighbours: the last column and row are not sampled.
        if (dx < 0 || dy < 0 || dx >= lastX || dy >= lastY) {
            row[x] = 0;
            continue;
        }
        const uint32_t* at = source.pixels + static_cast<std::ptrdiff_t>(dy) * source.pitch + dx;
        const __m128i upper = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
        const __m128i lower = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + source.pitch));
        row[x] = Filtered(upper, lower, sdx & 0xffff, sdy & 0xffff, flipX, flipY);
    }
}

}  // namespace

TurnedBox TurnedBounds(int width, int height, double degrees, double centerX, double centerY) {
    const double radians = degrees * (kPi / 180.0);
    const double sine = std::sin(radians);
    const double cosine = std::cos(radians);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (const auto& [cornerX, cornerY] : {std::pair{0.5, 0.5},
                                           {width - 0.5, 0.5},
                                           {0.5, height - 0.5},
                                           {width - 0.5, height - 0.5}}) {
        const double sx = cornerX - centerX;
        const double sy = cornerY - centerY;
        double x = cosine * sx - sine * sy;
        double y = sine * sx + cosine * sy;
        x += centerX;
        y += centerY;
        minX = first ? x : std::min(minX, x);
        maxX = first ? x : std::max(maxX, x);
        minY = first ? y : std::min(minY, y);
        maxY = first ? y : std::max(maxY, y);
        first = false;
    }
    const int left = static_cast<int>(std::floor(minX));
    const int top = static_cast<int>(std::floor(minY));
    return {left, top, static_cast<int>(std::ceil(maxX)) - left,
            static_cast<int>(std::ceil(maxY)) - top};
}

bool IsRightAngle(double degrees) {
    return static_cast<int>(degrees / 90) == degrees / 90;
}

void TurnPicture(const PixelGrid& source, double degrees, bool flipX, bool flipY, double centerX,
                 double centerY, const TurnedBox& box, const PixelGrid& out) {
    const double radians = degrees * (kPi / 180.0);
    // Walking the screen clockwise walks the source the other way.
    const int isin = static_cast<int>(-std::sin(radians) * kOne);
    const int icos = static_cast<int>(std::cos(radians) * kOne);
    const int cx = static_cast<int>(centerX * kOne);
    const int cy = static_cast<int>(centerY * kOne);
    for (int y = 0; y < box.height; ++y) {
        const double fromX = box.x + 0.5 - centerX;
        const double fromY = box.y + y + 0.5 - centerY;
        const int sdx = static_cast<int>((icos * fromX - isin * fromY) + cx - kHalf);
        const int sdy = static_cast<int>((isin * fromX + icos * fromY) + cy - kHalf);
        TurnRow(source, sdx, sdy, icos, isin, flipX, flipY,
                out.pixels + static_cast<std::ptrdiff_t>(y) * out.pitch, box.width);
    }
}

}  // namespace engine
