#include "engine/backend/ChangedRegions.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace engine {
namespace {

// A draw missing from one frame is looked for this far ahead in the other.
constexpr size_t kResyncReach = 16;
// More regions than this are merged: each costs a pass over the draws.
constexpr size_t kMostRegions = 8;

// The bounds first: they tell most draws apart at once.
bool SameStamp(const Stamp& a, const Stamp& b) {
    return a.bounds == b.bounds && a.covers == b.covers && a.look == b.look;
}

// What of `area` lies outside `cover`, where that is a rectangle; all of it otherwise.
PixelRect Uncovered(const PixelRect& area, const PixelRect& cover) {
    const PixelRect under = area.Intersection(cover);
    if (under.Empty()) return area;
    if (under == area) return {};
    const int right = area.x + area.width, bottom = area.y + area.height;
    const int underRight = under.x + under.width, underBottom = under.y + under.height;
    if (under.width == area.width) {
        if (under.y == area.y) return {area.x, underBottom, area.width, bottom - underBottom};
        if (underBottom == bottom) return {area.x, area.y, area.width, under.y - area.y};
    }
    if (under.height == area.height) {
        if (under.x == area.x) return {underRight, area.y, right - underRight, area.height};
        if (underRight == right) return {area.x, area.y, under.x - area.x, area.height};
    }
    return area;
}

}  // namespace

bool PixelRect::Intersects(const PixelRect& other) const {
    return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
           other.y < y + height && !Empty() && !other.Empty();
}

bool PixelRect::Contains(const PixelRect& other) const {
    return other.x >= x && other.y >= y && other.x + other.width <= x + width &&
           other.y + other.height <= y + height;
}

PixelRect PixelRect::Intersection(const PixelRect& other) const {
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const int right = std::min(x + width, other.x + other.width);
    const int bottom = std::min(y + height, other.y + other.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

PixelRect PixelRect::Union(const PixelRect& other) const {
    if (other.Empty()) return *this;
    if (Empty()) return other;
    const int left = std::min(x, other.x);
    const int top = std::min(y, other.y);
    const int right = std::max(x + width, other.x + other.width);
    const int bottom = std::max(y + height, other.y + other.height);
    return {left, top, right - left, bottom - top};
}

void ChangedRegions::Begin(int width, int height) {
    std::swap(last_, current_);
    current_.clear();
    lastWidth_ = width_;
    lastHeight_ = height_;
    width_ = width;
    height_ = height;
}

void ChangedRegions::Add(const Stamp& stamp) {
    current_.push_back(stamp);
}

void ChangedRegions::Finish(bool everything) {
    regions_.clear();
    whole_ = false;
    if (everything || width_ != lastWidth_ || height_ != lastHeight_) {
        MakeWhole();
        return;
    }
    Match();
    ChangeWhatShows();
    while (WidenForWholeDraws()) {
    }
}

void ChangedRegions::MakeWhole() {
    regions_.assign(1, PixelRect{0, 0, width_, height_});
    whole_ = true;
}

// Walks both frames' draws in order; matched draws are left alone, the others changed.
void ChangedRegions::Match() {
    unmatched_.clear();
    covering_.clear();
    size_t last = 0, current = 0;
    while (last < last_.size() && current < current_.size()) {
        if (SameStamp(last_[last], current_[current])) {
            if (!current_[current].covers.Empty()) covering_.emplace_back(current, last);
            ++last;
            ++current;
            continue;
        }
        bool removed = false;
        if (const size_t skip = Resync(last, current, removed)) {
            size_t& at = removed ? last : current;
            for (size_t end = at + skip; at < end; ++at) unmatched_.push_back({removed, at});
            continue;
        }
        unmatched_.push_back({true, last++});
        unmatched_.push_back({false, current++});
    }
    for (; last < last_.size(); ++last) unmatched_.push_back({true, last});
    for (; current < current_.size(); ++current) unmatched_.push_back({false, current});
}

void ChangedRegions::ChangeWhatShows() {
    for (const Unmatched& draw : unmatched_) Change(Showing(draw));
}

// The part of an unmatched draw's pixels that an unchanged cover drawn after it, in its own
// frame, leaves to show: below such a cover both frames show the cover and what follows it.
// Only a cover over a whole side is cut off, so that a rectangle remains.
PixelRect ChangedRegions::Showing(const Unmatched& draw) const {
    const Stamp& stamp = (draw.inLast ? last_ : current_)[draw.index];
    PixelRect shows = stamp.bounds.Intersection({0, 0, width_, height_});
    for (const auto& [current, last] : covering_) {
        if ((draw.inLast ? last : current) <= draw.index) continue;
        shows = Uncovered(shows, current_[current].covers);
        if (shows.Empty()) break;
    }
    return shows;
}

// How many draws to skip to meet the other frame again: in the last frame (`removed`, they are
// gone) or in this one (they are new); 0 when neither is near.
size_t ChangedRegions::Resync(size_t last, size_t current, bool& removed) const {
    for (size_t skip = 1; skip <= kResyncReach; ++skip) {
        if (last + skip < last_.size() && SameStamp(last_[last + skip], current_[current])) {
            removed = true;
            return skip;
        }
        if (current + skip < current_.size() && SameStamp(last_[last], current_[current + skip])) {
            removed = false;
            return skip;
        }
    }
    return 0;
}

// Adds the part of `bounds` on the frame, merged with every region it meets.
void ChangedRegions::Change(const PixelRect& bounds) {
    PixelRect region = bounds.Intersection({0, 0, width_, height_});
    if (region.Empty()) return;
    for (size_t i = 0; i < regions_.size();) {
        if (regions_[i].Intersects(region)) {
            region = region.Union(regions_[i]);
            regions_[i] = regions_.back();
            regions_.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    regions_.push_back(region);
    if (regions_.size() > kMostRegions) MergeClosestPair();
}

// The two regions whose union adds the least area become one.
void ChangedRegions::MergeClosestPair() {
    size_t bestA = 0, bestB = 1;
    long long bestGrowth = std::numeric_limits<long long>::max();
    for (size_t a = 0; a < regions_.size(); ++a) {
        for (size_t b = a + 1; b < regions_.size(); ++b) {
            const long long growth =
                regions_[a].Union(regions_[b]).Area() - regions_[a].Area() - regions_[b].Area();
            if (growth < bestGrowth) {
                bestGrowth = growth;
                bestA = a;
                bestB = b;
            }
        }
    }
    const PixelRect merged = regions_[bestA].Union(regions_[bestB]);
    regions_[bestB] = regions_.back();
    regions_.pop_back();
    regions_.erase(regions_.begin() + static_cast<long>(bestA));
    Change(merged);
}

// True when a region grew, since it may now reach other draws.
bool ChangedRegions::WidenForWholeDraws() {
    for (const Stamp& stamp : current_) {
        if (!stamp.keepWhole) continue;
        const PixelRect bounds = stamp.bounds.Intersection({0, 0, width_, height_});
        for (const PixelRect& region : regions_) {
            if (!region.Intersects(bounds) || region.Contains(bounds)) continue;
            Change(bounds);
            return true;
        }
    }
    return false;
}

}  // namespace engine
