#pragma once
#include <cstdint>

#include "engine/backend/PixelGrid.h"

namespace engine {

// Blending a picture with alpha over a frame as SDL's software renderer blends a texture drawn
// at its own size, untinted and unfaded, into a frame with the same colour channels: to the same
// pixels, four at a time, and without SDL's cost per draw (a queued command, a blit set up).
// Channels are 8 bits, alpha the top byte. Each channel becomes (s * a >> 8) + (d * (255 - a) >> 8)
// and the frame's top byte (s_a * 255 >> 8) + (d_a * (255 - a) >> 8); alpha 0 leaves the pixel
// and 255 copies it. Only where SDL blends with these steps (its MMX blitter) is
// `BlendsLikeSdl` true.
bool BlendsLikeSdl();

// An unscaled blit: the width x height part of the source at (sourceX, sourceY), drawn with its
// top-left corner at (x, y) of the frame.
struct Blit {
    int sourceX = 0;
    int sourceY = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// `blit` cut as SDL cuts one: its part to the source's size, then what it covers to the clip
// rectangle. Nothing is left when its width or height is 0 or less.
Blit CutBlit(Blit blit, int sourceWidth, int sourceHeight, int clipX, int clipY, int clipWidth,
             int clipHeight);

// Blends `blit` of `source` over `frame`; it lies inside both.
void BlendOver(const PixelGrid& source, const PixelGrid& frame, const Blit& blit);

// A tint and a fade, as bytes: SDL's colour and alpha modulation.
struct Tint {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
};

inline bool IsUntinted(const Tint& t) {
    return t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
}

// Blends `blit` of `source` tinted over a frame without alpha (its top byte left 0), as SDL's
// software renderer blends a tinted or faded texture drawn at its own size (its generic blitter
// for these formats): the source's channels and alpha are multiplied by the tint's and divided
// by 255, its channels by its alpha, and each frame channel becomes s + (255 - a) * d / 255,
// every division rounding down.
void BlendTintedOver(const PixelGrid& source, const PixelGrid& frame, const Blit& blit,
                     const Tint& tint);

}  // namespace engine
