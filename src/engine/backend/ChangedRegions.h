#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of whole frame pixels, top-left origin.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(width) * height; }
    bool Intersects(const PixelRect& other) const;
    bool Contains(const PixelRect& other) const;
    PixelRect Intersection(const PixelRect& other) const;
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect Union(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

// Everything that decides the pixels one draw puts on the frame. Two draws with equal looks
// give the same pixels, so the drawer fills it from what it really hands to the renderer (whole
// pixels where the renderer cuts to whole pixels), not from the command as it was asked.
struct StampLook {
    enum class Kind : uint8_t { Blit, Fill, Turned, Geometry };
    Kind kind = Kind::Fill;
    int texture = -1;
    uint32_t generation = 0;  // which texture has held the slot
    float source[4] = {};     // x, y, width, height in the texture; zero for all of it
    float place[5] = {};      // x, y, width, height (whole for blits and fills), turn
    uint8_t rgba[4] = {};
    bool flipX = false;
    bool flipY = false;
    bool filtered = false;
    bool opaque = false;      // replaces what is below instead of blending
    float radialAmount = -1;  // negative: not a radial fill
    bool radialClockwise = false;
    bool clipped = false;
    PixelRect clip;

    bool operator==(const StampLook&) const = default;
};

// What one draw command leaves on the frame.
struct Stamp {
    StampLook look;
    PixelRect bounds;  // every pixel the draw may change
    // Whether only drawing it whole, in one region, gives its pixels.
    bool keepWhole = false;
    // Pixels it surely paints over whatever is below, opaque; none for most draws.
    PixelRect covers;
};

// Which parts of a frame differ from the last one, so that only they are drawn again. The
// draws of two frames are matched in order (a draw added, removed or changed among unchanged
// ones is found as such); every pixel a draw not matched may touch is changed. A pixel outside
// the changed regions is then covered by the same draws, in the same order, as in the last
// frame, and keeps its colour, since a draw cut to a region gives there the pixels it gives
// whole; a draw for which that does not hold is kept whole, widening a region it is partly in.
// What changed under an unchanged opaque draw coming after it cannot show, and is left out.
// Regions do not overlap, and many are merged into a few. When the last frame's pixels are no
// guide, the whole frame is the one region.
class ChangedRegions {
  public:
    void Begin(int width, int height);
    void Add(const Stamp& stamp);
    // Compares the frame with the last one; `everything` when the last frame's pixels are gone.
    void Finish(bool everything);

    const std::vector<PixelRect>& Regions() const { return regions_; }
    // Whether the one region is the whole frame.
    bool Whole() const { return whole_; }
    const std::vector<Stamp>& Stamps() const { return current_; }

  private:
    // A draw not matched in the other frame: which frame and where in it.
    struct Unmatched {
        bool inLast = false;
        size_t index = 0;
    };

    void Match();
    void ChangeWhatShows();
    PixelRect Showing(const Unmatched& draw) const;
    size_t Resync(size_t last, size_t current, bool& removed) const;
    void Change(const PixelRect& bounds);
    void MergeClosestPair();
    bool WidenForWholeDraws();
    void MakeWhole();

    int width_ = 0, height_ = 0;
    int lastWidth_ = -1, lastHeight_ = -1;
    std::vector<Stamp> last_;
    std::vector<Stamp> current_;
    std::vector<PixelRect> regions_;
    bool whole_ = true;
    std::vector<Unmatched> unmatched_;
    // Unchanged draws that cover: their index in this frame and in the last.
    std::vector<std::pair<size_t, size_t>> covering_;
};

}  // namespace engine
