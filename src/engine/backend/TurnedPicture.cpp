#include "engine/backend/TurnedPicture.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// bottom, then top + ((bottom - top) * ey >> 16), with arithmetic shifts of negative steps.
// Every pixel comes out as SDL's does.
#if defined(__SSE2__)
// The four channels go at once in 16-bit lanes: the high half of a signed 16-bit product is that
// shift, and a weight of 32768 or more, read as signed, is 65536 short, which adds back
// `difference` to the high half.
inline __m128i Step(__m128i from, __m128i difference, __m128i weight) {
    const __m128i heavy = _mm_srai_epi16(weight, 15);
    return _mm_add_epi16(
        from, _mm_add_epi16(_mm_mulhi_epi16(difference, weight), _mm_and_si128(difference, heavy)));
}

// `at` is a texel with its right neighbour, and the two below them at `pitch`.
inline uint32_t Filtered(const uint32_t* at, int pitch, int ex, int ey, bool flipX, bool flipY) {
    const __m128i zero = _mm_setzero_si128();
    __m128i upper = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
    __m128i lower = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + pitch));
    if (flipY) std::swap(upper, lower);
    const __m128i top = _mm_unpacklo_epi8(upper, zero);
    const __m128i bottom = _mm_unpacklo_epi8(lower, zero);
    __m128i left = _mm_unpacklo_epi64(top, bottom);
    __m128i right = _mm_unpackhi_epi64(top, bottom);
    if (flipX) std::swap(left, right);
    // ex in every lane for both rows, ey in the lanes of the upper one.
    const __m128i weights = _mm_cvtsi32_si128(
        static_cast<int>(static_cast<uint32_t>(ex) | static_cast<uint32_t>(ey) << 16));
    const __m128i xWeight =
        _mm_unpacklo_epi64(_mm_shufflelo_epi16(weights, 0x00), _mm_shufflelo_epi16(weights, 0x00));
    const __m128i yWeight = _mm_shufflelo_epi16(weights, 0x55);
    const __m128i rows = Step(left, _mm_sub_epi16(right, left), xWeight);
    const __m128i down = _mm_sub_epi16(_mm_srli_si128(rows, 8), rows);
    const __m128i pixel = Step(rows, down, yWeight);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(pixel, pixel)));
}
#else
inline uint32_t FilteredChannel(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex,
                                int ey, int shift) {
    const int topLeft = static_cast<int>((c00 >> shift) & 0xff);
    const int topRight = static_cast<int>((c01 >> shift) & 0xff);
    const int bottomLeft = static_cast<int>((c10 >> shift) & 0xff);
    const int bottomRight = static_cast<int>((c11 >> shift) & 0xff);
    const int top = ((((topRight - topLeft) * ex) >> 16) + topLeft) & 0xff;
    const int bottom = ((((bottomRight - bottomLeft) * ex) >> 16) + bottomLeft) & 0xff;
    return static_cast<uint32_t>(((((bottom - top) * ey) >> 16) + top) & 0xff) << shift;
}

inline uint32_t Filtered(const uint32_t* at, int pitch, int ex, int ey, bool flipX, bool flipY) {
    uint32_t c00 = at[0], c01 = at[1], c10 = at[pitch], c11 = at[pitch + 1];
    if (flipX) {
        std::swap(c00, c01);
        std::swap(c10, c11);
    }
    if (flipY) {
        std::swap(c00, c10);
        std::swap(c01, c11);
    }
    uint32_t pixel = 0;
    for (int shift = 0; shift < 32; shift += 8)
        pixel |= FilteredChannel(c00, c01, c10, c11, ex, ey, shift);
    return pixel;
}
#endif

// One row of the turned picture: `sdx`, `sdy` walk the source by `icos`, `isin` per pixel.
void TurnRow(const PixelGrid& source, int sdx, int sdy, int icos, int isin, bool flipX, bool flipY,
             uint32_t* row, int width) {
    const int lastX = source.width - 1;
    const int lastY = source.height - 1;
    // Kept apart from `source`, which the row's stores might otherwise be changing.
    const uint32_t* const pixels = source.pixels;
    const int pitch = source.pitch;
    // A pixel needs its right and lower neighbours: the last column and row are not sampled. A
    // row crosses the picture once, so the pixels that sample it are one run.
    auto samples = [&](int x) {
        int dx = (sdx + x * icos) >> 16;
        int dy = (sdy + x * isin) >> 16;
        if (flipX) dx = lastX - dx;
        if (flipY) dy = lastY - dy;
        return dx >= 0 && dy >= 0 && dx < lastX && dy < lastY;
    };
    int first = 0;
    while (first < width && !samples(first)) row[first++] = 0;
    int end = width;
    while (end > first && !samples(end - 1)) row[--end] = 0;
    for (int x = first; x < end; ++x) {
        const int ax = sdx + x * icos, ay = sdy + x * isin;
        const int dx = flipX ? lastX - (ax >> 16) : ax >> 16;
        const int dy = flipY ? lastY - (ay >> 16) : ay >> 16;
        const uint32_t* at = pixels + static_cast<std::ptrdiff_t>(dy) * pitch + dx;
        row[x] = Filtered(at, pitch, ax & 0xffff, ay & 0xffff, flipX, flipY);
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
