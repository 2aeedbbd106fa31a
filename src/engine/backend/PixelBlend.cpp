#include "engine/backend/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

uint32_t Blended(uint32_t source, uint32_t frame) {
    const uint32_t alpha = source >> 24;
    if (alpha == 0) return frame;
    if (alpha == 255) return source;
    uint32_t pixel = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t weight = shift == 24 ? 255 : alpha;
        const uint32_t s = (source >> shift) & 0xff, d = (frame >> shift) & 0xff;
        pixel |= (((s * weight) >> 8) + ((d * (255 - alpha)) >> 8)) << shift;
    }
    return pixel;
}

#if defined(__SSE2__)
// Two pixels' channels in 16-bit lanes, blended with their alphas in the same lanes.
__m128i BlendedLanes(__m128i source, __m128i frame, __m128i alpha) {
    const __m128i topByte = _mm_set1_epi64x(static_cast<long long>(0x00ffULL << 48));
    const __m128i sourceWeight = _mm_or_si128(alpha, topByte);
    const __m128i frameWeight = _mm_xor_si128(alpha, _mm_set1_epi16(0x00ff));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(source, sourceWeight), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(frame, frameWeight), 8));
}

// Four pixels at once; alpha 0 and 255 are chosen from the pixels themselves, as SDL skips or
// copies them.
__m128i Blended4(__m128i source, __m128i frame, __m128i alpha, __m128i clear, __m128i solid) {
    const __m128i zero = _mm_setzero_si128();
    // Each pixel's alpha in all four of its 16-bit lanes.
    const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i low =
        BlendedLanes(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(frame, zero),
                     _mm_unpacklo_epi32(pairs, pairs));
    const __m128i high =
        BlendedLanes(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(frame, zero),
                     _mm_unpackhi_epi32(pairs, pairs));
    const __m128i blended = _mm_packus_epi16(low, high);
    const __m128i kept = _mm_andnot_si128(_mm_or_si128(clear, solid), blended);
    return _mm_or_si128(kept,
                        _mm_or_si128(_mm_and_si128(clear, frame), _mm_and_si128(solid, source)));
}
#endif

void BlendRow(const uint32_t* source, uint32_t* frame, int width) {
    int x = 0;
#if defined(__SSE2__)
    // Sprites are mostly clear around and solid within: four such pixels are skipped or copied.
    constexpr int kAllFour = 0xffff;
    for (; x + 4 <= width; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
        if (_mm_movemask_epi8(clear) == kAllFour) continue;
        __m128i* to = reinterpret_cast<__m128i*>(frame + x);
        const __m128i solid = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
        if (_mm_movemask_epi8(solid) == kAllFour) {
            _mm_storeu_si128(to, s);
            continue;
        }
        _mm_storeu_si128(to, Blended4(s, _mm_loadu_si128(to), alpha, clear, solid));
    }
#endif
    for (; x < width; ++x) frame[x] = Blended(source[x], frame[x]);
}

}  // namespace

bool BlendsLikeSdl() {
#if defined(__SSE2__)
    return true;
#else
    return false;
#endif
}

Blit CutBlit(Blit blit, int sourceWidth, int sourceHeight, int clipX, int clipY, int clipWidth,
             int clipHeight) {
    if (blit.sourceX < 0) {
        blit.width += blit.sourceX;
        blit.x -= blit.sourceX;
        blit.sourceX = 0;
    }
    blit.width = std::min(blit.width, sourceWidth - blit.sourceX);
    if (blit.sourceY < 0) {
        blit.height += blit.sourceY;
        blit.y -= blit.sourceY;
        blit.sourceY = 0;
    }
    blit.height = std::min(blit.height, sourceHeight - blit.sourceY);
    if (const int cut = clipX - blit.x; cut > 0) {
        blit.width -= cut;
        blit.x += cut;
        blit.sourceX += cut;
    }
    blit.width -= std::max(0, blit.x + blit.width - clipX - clipWidth);
    if (const int cut = clipY - blit.y; cut > 0) {
        blit.height -= cut;
        blit.y += cut;
        blit.sourceY += cut;
    }
    blit.height -= std::max(0, blit.y + blit.height - clipY - clipHeight);
    return blit;
}

void BlendOver(const PixelGrid& source, const PixelGrid& frame, const Blit& blit) {
    for (int row = 0; row < blit.height; ++row) {
        const uint32_t* from = source.pixels +
                               static_cast<std::ptrdiff_t>(blit.sourceY + row) * source.pitch +
                               blit.sourceX;
        uint32_t* to =
            frame.pixels + static_cast<std::ptrdiff_t>(blit.y + row) * frame.pitch + blit.x;
        BlendRow(from, to, blit.width);
    }
}

}  // namespace engine
