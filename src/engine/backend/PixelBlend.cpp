/*
 * Blends rows of 32-bit pixels, alpha in the top byte, over a frame, either plainly or with a
 * tint. CutBlit trims a blit to its source and clip first, because the blending itself checks no
 * bounds. ForEachRow then hands the rows to BlendRow or TintedRow, which take pixels in eights
 * with AVX2, in fours with SSE2 and the rest singly, as far as build and processor allow. All
 * three widths must give the same result, or a pixel's colour would depend on its place in the
 * row.
 */
#include "engine/backend/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__)
#include <immintrin.h>
// These compilers can build single functions for AVX2 through the target attribute, so the rest of
// the program still runs on processors without it.
#define EGGSLING_AVX2 1
#endif

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

#if defined(EGGSLING_AVX2)
// Must be asked before calling a function marked for AVX2, whose instructions fault on a processor
// that lacks them. The answer is kept after the first call.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Shifting by 8 divides by 256 instead of 255, so 200 at alpha 128 over 100 gives 100 + 49 = 149.
// Alpha 0 and 255 are handled apart, since the shift would darken them: 255 * 255 >> 8 is 254.
uint32_t Blended(uint32_t source, uint32_t frame) {
    const uint32_t alpha = source >> 24;
    if (alpha == 0) return frame;
    if (alpha == 255) return source;
    uint32_t pixel = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The alpha channel is not multiplied by itself: alpha 128 over a frame alpha of 255 gives
        // 127 + 126 = 253.
        const uint32_t weight = shift == 24 ? 255 : alpha;
        const uint32_t s = (source >> shift) & 0xff, d = (frame >> shift) & 0xff;
        pixel |= (((s * weight) >> 8) + ((d * (255 - alpha)) >> 8)) << shift;
    }
    return pixel;
}

#if defined(__SSE2__)
// Two pixels' channels in 16-bit lanes, blended with their alphas in the same lanes.
__m128i BlendedLanes(__m128i source, __m128i frame, __m128i alpha) {
    // Sets the weight of the fourth lane, the pixel's own alpha, to 255, as `weight` does in
    // Blended.
    const __m128i topByte = _mm_set1_epi64x(static_cast<long long>(0x00ffULL << 48));
    const __m128i sourceWeight = _mm_or_si128(alpha, topByte);
    // For a value of one byte, flipping its eight bits is the same as 255 - alpha.
    const __m128i frameWeight = _mm_xor_si128(alpha, _mm_set1_epi16(0x00ff));
    // A product is at most 255 * 255 = 65025, so the low 16 bits hold all of it and the unsigned
    // shift is exact.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(source, sourceWeight), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(frame, frameWeight), 8));
}

// Four pixels at once; alpha 0 and 255 are chosen from the pixels themselves, as SDL skips or
// copies them.
__m128i Blended4(__m128i source, __m128i frame, __m128i alpha, __m128i clear, __m128i solid) {
    const __m128i zero = _mm_setzero_si128();
    // Each pixel's alpha in all four of its 16-bit lanes.
    const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    // Bytes are widened to 16 bits to make room for the products: pixels 0 and 1 here, 2 and 3
    // below. Packing puts the four back in order.
    const __m128i low =
        BlendedLanes(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(frame, zero),
                     _mm_unpacklo_epi32(pairs, pairs));
    const __m128i high =
        BlendedLanes(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(frame, zero),
                     _mm_unpackhi_epi32(pairs, pairs));
    const __m128i blended = _mm_packus_epi16(low, high);
    // The masks are all ones or all zeros for a pixel, so it comes from exactly one of the blend,
    // the frame or the source.
    const __m128i kept = _mm_andnot_si128(_mm_or_si128(clear, solid), blended);
    return _mm_or_si128(kept,
                        _mm_or_si128(_mm_and_si128(clear, frame), _mm_and_si128(solid, source)));
}
#endif

uint32_t Over255(uint32_t x) {
    return x / 255;
}

// Rounds down after each step, and TintedLanes must keep the same steps in the same order. With
// source 200 at alpha 255, tint 128 and tint alpha 128 over 100: the colour becomes 100, weighted
// 50, and the frame adds 49, giving 99. The top byte of the result stays 0.
uint32_t TintedBlended(uint32_t source, uint32_t frame, const Tint& tint) {
    const uint32_t alpha = Over255((source >> 24) * tint.a);
    uint32_t pixel = 0;
    const uint32_t tints[] = {tint.b, tint.g, tint.r};
    for (int channel = 0; channel < 3; ++channel) {
        const int shift = 8 * channel;
        const uint32_t s = Over255(Over255(((source >> shift) & 0xff) * tints[channel]) * alpha);
        const uint32_t d = (frame >> shift) & 0xff;
        pixel |= (s + Over255((255 - alpha) * d)) << shift;
    }
    return pixel;
}

#if defined(__SSE2__)
// x / 255 for every 16-bit lane x up to 255 * 255, exactly: (x + 1 + (x >> 8)) >> 8.
__m128i Over255(__m128i x) {
    // The largest input gives 65025 + 1 + 254 = 65280, which still fits 16 bits and yields 255. At
    // the first step, 254 yields 0 and 255 yields 1.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                          8);
}

// Two pixels' channels in 16-bit lanes (blue, green, red, alpha), tinted and blended.
__m128i TintedLanes(__m128i source, __m128i frame, __m128i tint) {
    const __m128i tinted = Over255(_mm_mullo_epi16(source, tint));
    // The pattern 0xff picks the fourth lane for all four, spreading each pixel's tinted alpha
    // over its channels.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xff), 0xff);
    const __m128i weighted = Over255(_mm_mullo_epi16(tinted, alpha));
    const __m128i left = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(weighted, Over255(_mm_mullo_epi16(left, frame)));
}

__m128i TintedBlended4(__m128i source, __m128i frame, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low =
        TintedLanes(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(frame, zero), tint);
    const __m128i high =
        TintedLanes(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(frame, zero), tint);
    // The lanes worked out an alpha as well; it is cleared to match TintedBlended.
    return _mm_and_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(0x00ffffff));
}
#endif

#if defined(EGGSLING_AVX2)
__attribute__((target("avx2"))) __m256i Over255(__m256i x) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// `TintedLanes` on both 128-bit halves.
__attribute__((target("avx2"))) __m256i TintedLanes8(__m256i source, __m256i frame, __m256i tint) {
    const __m256i tinted = Over255(_mm256_mullo_epi16(source, tint));
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(tinted, 0xff), 0xff);
    const __m256i weighted = Over255(_mm256_mullo_epi16(tinted, alpha));
    const __m256i left = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    return _mm256_add_epi16(weighted, Over255(_mm256_mullo_epi16(left, frame)));
}

// The pixels of the row tinted and blended eight at a time: how many, a multiple of eight.
__attribute__((target("avx2"))) int TintEights(const uint32_t* source, uint32_t* frame, int width,
                                               const Tint& tint) {
    // Listed from the lowest lane up, in the order the channels have in a pixel's bytes.
    const __m256i lanes =
        _mm256_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a, tint.b,
                          tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        // Loads and stores are the unaligned kind, since a blit may start at any pixel of a row.
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + x));
        __m256i* to = reinterpret_cast<__m256i*>(frame + x);
        const __m256i f = _mm256_loadu_si256(to);
        // Unpacking and packing both work inside each 128-bit half. Low holds pixels 0, 1, 4, 5
        // and high holds 2, 3, 6, 7, so packing them restores the order 0 to 7.
        const __m256i low =
            TintedLanes8(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(f, zero), lanes);
        const __m256i high =
            TintedLanes8(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(f, zero), lanes);
        _mm256_storeu_si256(
            to, _mm256_and_si256(_mm256_packus_epi16(low, high), _mm256_set1_epi32(0x00ffffff)));
    }
    return x;
}
#endif

void TintedRow(const uint32_t* source, uint32_t* frame, int width, const Tint& tint) {
    int x = 0;
#if defined(EGGSLING_AVX2)
    // The loops below go on from the x returned here: a width of 15 is done as 8 + 4 + 3.
    if (HasAvx2()) x = TintEights(source, frame, width, tint);
#endif
#if defined(__SSE2__)
    const __m128i lanes =
        _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
    for (; x + 4 <= width; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        __m128i* to = reinterpret_cast<__m128i*>(frame + x);
        _mm_storeu_si128(to, TintedBlended4(s, _mm_loadu_si128(to), lanes));
    }
#endif
    for (; x < width; ++x) frame[x] = TintedBlended(source[x], frame[x], tint);
}

#if defined(EGGSLING_AVX2)
// Eight pixels at once where the processor has AVX2: the same steps as `Blended4`, on both
// 128-bit halves.
__attribute__((target("avx2"))) __m256i BlendedLanes8(__m256i source, __m256i frame,
                                                      __m256i alpha) {
    const __m256i topByte = _mm256_set1_epi64x(static_cast<long long>(0x00ffULL << 48));
    const __m256i sourceWeight = _mm256_or_si256(alpha, topByte);
    const __m256i frameWeight = _mm256_xor_si256(alpha, _mm256_set1_epi16(0x00ff));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(source, sourceWeight), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(frame, frameWeight), 8));
}

__attribute__((target("avx2"))) __m256i Blended8(__m256i source, __m256i frame, __m256i alpha,
                                                 __m256i clear, __m256i solid) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i pairs = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    const __m256i low =
        BlendedLanes8(_mm256_unpacklo_epi8(source, zero), _mm256_unpacklo_epi8(frame, zero),
                      _mm256_unpacklo_epi32(pairs, pairs));
    const __m256i high =
        BlendedLanes8(_mm256_unpackhi_epi8(source, zero), _mm256_unpackhi_epi8(frame, zero),
                      _mm256_unpackhi_epi32(pairs, pairs));
    const __m256i blended = _mm256_packus_epi16(low, high);
    const __m256i kept = _mm256_andnot_si256(_mm256_or_si256(clear, solid), blended);
    return _mm256_or_si256(
        kept, _mm256_or_si256(_mm256_and_si256(clear, frame), _mm256_and_si256(solid, source)));
}

// The pixels of the row blended eight at a time: how many, a multiple of eight.
__attribute__((target("avx2"))) int BlendEights(const uint32_t* source, uint32_t* frame,
                                                int width) {
    // The byte mask has one bit for each of 32 bytes; all of them set read as -1 in an int.
    constexpr int kAllEight = -1;
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + x));
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, _mm256_setzero_si256());
        // Eight clear pixels leave the frame as it is, so it is neither read nor written.
        if (_mm256_movemask_epi8(clear) == kAllEight) continue;
        __m256i* to = reinterpret_cast<__m256i*>(frame + x);
        const __m256i solid = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
        if (_mm256_movemask_epi8(solid) == kAllEight) {
            _mm256_storeu_si256(to, s);
            continue;
        }
        // A mixed group is blended whole, and the two masks then put back the clear and solid
        // pixels unblended.
        _mm256_storeu_si256(to, Blended8(s, _mm256_loadu_si256(to), alpha, clear, solid));
    }
    return x;
}

#endif

void BlendRow(const uint32_t* source, uint32_t* frame, int width) {
    int x = 0;
#if defined(EGGSLING_AVX2)
    if (HasAvx2()) x = BlendEights(source, frame, width);
#endif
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
    // Takes the last three pixels at most after the fours, or the whole row in a build without
    // SSE2.
    for (; x < width; ++x) frame[x] = Blended(source[x], frame[x]);
}

}  // namespace

// Depends on the build alone. Whether the processor has AVX2 does not matter, as the fours give
// the same pixels as the eights.
bool BlendsLikeSdl() {
#if defined(__SSE2__)
    return true;
#else
    return false;
#endif
}

// Trims to the source first and the clip second. A cut at the left or top moves the source and
// frame starts together, so the remaining pixels keep their places. A blit that lies wholly
// outside ends with a width or height of zero or less, for which the row loops do nothing.
Blit CutBlit(Blit blit, int sourceWidth, int sourceHeight, int clipX, int clipY, int clipWidth,
             int clipHeight) {
    // Columns before the source are dropped: sourceX -2, x 5 and width 10 become sourceX 0, x 7
    // and width 8.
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
    // With the clip starting at 0, a blit at x -3 of width 10 becomes x 0, width 7, and reads 3
    // pixels further into the source.
    if (const int cut = clipX - blit.x; cut > 0) {
        blit.width -= cut;
        blit.x += cut;
        blit.sourceX += cut;
    }
    // Uses the x and width already cut on the left. In a clip from 0 to 100, a blit at 90 of width
    // 20 loses 10; one that ends inside loses nothing.
    blit.width -= std::max(0, blit.x + blit.width - clipX - clipWidth);
    if (const int cut = clipY - blit.y; cut > 0) {
        blit.height -= cut;
        blit.y += cut;
        blit.sourceY += cut;
    }
    blit.height -= std::max(0, blit.y + blit.height - clipY - clipHeight);
    return blit;
}

// Each row of `blit`: its source and its frame pixels.
template <typename Row>
void ForEachRow(const PixelGrid& source, const PixelGrid& frame, const Blit& blit, Row row) {
    for (int y = 0; y < blit.height; ++y) {
        // The pitch counts pixels, not bytes, as it moves a pointer to 32-bit values. The cast
        // makes the product wider than int where pointers are.
        const uint32_t* from = source.pixels +
                               static_cast<std::ptrdiff_t>(blit.sourceY + y) * source.pitch +
                               blit.sourceX;
        uint32_t* to =
            frame.pixels + static_cast<std::ptrdiff_t>(blit.y + y) * frame.pitch + blit.x;
        row(from, to);
    }
}

void BlendOver(const PixelGrid& source, const PixelGrid& frame, const Blit& blit) {
    ForEachRow(source, frame, blit,
               [&](const uint32_t* from, uint32_t* to) { BlendRow(from, to, blit.width); });
}

// No pixel is skipped here: even a clear source pixel writes its frame pixel back, with the same
// colour and a top byte of 0.
void BlendTintedOver(const PixelGrid& source, const PixelGrid& frame, const Blit& blit,
                     const Tint& tint) {
    ForEachRow(source, frame, blit,
               [&](const uint32_t* from, uint32_t* to) { TintedRow(from, to, blit.width, tint); });
}

}  // namespace engine
