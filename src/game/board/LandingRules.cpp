#include "game/board/LandingRules.h"

#include <array>
#include <cmath>
#include <limits>

namespace LandingRules {
namespace {

constexpr float kTan30 = 0.57735026f;

enum Candidate { Left, Right, LowerLeft, LowerRight, UpperLeft, UpperRight, kCandidateCount };

// A candidate cell around the touched egg, as the grid numbers it before any renumbering.
Landing Make(const TouchedEgg& e, Candidate c, float s, float h) {
    const Node at = e.cell;
    const bool alt = e.isRow_Alternate;
    // Diagonal cells of a shifted row sit one column further right than those of an unshifted one.
    const int diagonalLeft = alt ? at.X : at.X - 1;
    Landing l;
    l.found = true;
    switch (c) {
        case Left:
            l.cell = {at.X - 1, at.Y};
            l.position = e.position + engine::Vec2{-2 * s, 0};
            break;
        case Right:
            l.cell = {at.X + 1, at.Y};
            l.position = e.position + engine::Vec2{2 * s, 0};
            break;
        case LowerLeft:
            l.cell = {diagonalLeft, at.Y - 1};
            l.position = e.position + engine::Vec2{-s, -h};
            break;
        case LowerRight:
            l.cell = {diagonalLeft + 1, at.Y - 1};
            l.position = e.position + engine::Vec2{s, -h};
            break;
        case UpperLeft:
            l.cell = {diagonalLeft, at.Y + 1};
            l.position = e.position + engine::Vec2{-s, h};
            break;
        case UpperRight:
            l.cell = {diagonalLeft + 1, at.Y + 1};
            l.position = e.position + engine::Vec2{s, h};
            break;
        default:
            break;
    }
    l.isRow_Alternate = l.cell.Y == at.Y ? alt : !alt;
    return l;
}

// Angle in degrees between the direction centre -> contact and straight down (or up).
float AngleToVertical(float dx, float dy, bool down) {
    const float len = std::sqrt(dx * dx + dy * dy);
    const float cosine = (down ? dy : -dy) / len;
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine))) * engine::kRadToDeg;
}

Candidate ByRule(const TouchedEgg& e, float dx, float dy, float s, float h,
                 const Occupied& occupied) {
    const auto freeCell = [&](Candidate c) { return !occupied(Make(e, c, s, h).cell); };
    const int ex = e.cell.X;
    const bool alt = e.isRow_Alternate;
    // Contacts on the side where no column exists go below.
    if (ex == 0 && dx > 0) return alt ? LowerLeft : LowerRight;
    if (ex == 11 && dx < 0 && !alt) return LowerLeft;
    if ((ex == 11 || ex == 10) && dx < 0 && alt) return LowerRight;

    const float t = std::fabs(dy / dx);
    if (t < kTan30) {
        if (dx > 0) return freeCell(Left) ? Left : (dy > 0 ? LowerLeft : UpperLeft);
        return freeCell(Right) ? Right : (dy > 0 ? LowerRight : UpperRight);
    }
    if (dy >= 0) {
        const bool down = true;
        if (dx >= 0)
            return freeCell(LowerLeft) ? LowerLeft
                                       : (AngleToVertical(dx, dy, down) > 30 ? Left : LowerRight);
        return freeCell(LowerRight) ? LowerRight
                                    : (AngleToVertical(dx, dy, down) > 30 ? Right : LowerLeft);
    }
    // Straight above the centre belongs to no quadrant; it is taken with the right-hand side.
    const bool down = false;
    if (dx > 0)
        return freeCell(UpperLeft) ? UpperLeft
                                   : (AngleToVertical(dx, dy, down) > 30 ? Left : UpperRight);
    return freeCell(UpperRight) ? UpperRight
                                : (AngleToVertical(dx, dy, down) > 30 ? Right : UpperLeft);
}

bool Usable(const Landing& l, const Occupied& occupied) {
    return ColumnInRange(l.cell.X, l.isRow_Alternate) && l.cell.Y >= -1 && !occupied(l.cell);
}

// Marks a cell below row 0 for renumbering and gives it its number after the renumbering.
Landing Renumbered(Landing l) {
    if (l.cell.Y < 0) {
        l.renumberRows = true;
        l.cell.Y += 1;
    }
    return l;
}

}  // namespace

bool ColumnInRange(int x, bool shifted) {
    return x >= 0 && x <= (shifted ? kMaxColumn - 1 : kMaxColumn);
}

Landing AgainstEgg(const TouchedEgg& egg, engine::Vec2 contact, float s, float h,
                   const Occupied& occupied) {
    const float dx = egg.position.x - contact.x;
    const float dy = egg.position.y - contact.y;
    Landing chosen = Make(egg, ByRule(egg, dx, dy, s, h, occupied), s, h);
    if (Usable(chosen, occupied)) return Renumbered(chosen);

    // The rule's cell cannot take the egg: the nearest cell around the touched egg that can.
    Landing best;
    float bestDistance = std::numeric_limits<float>::max();
    for (int c = 0; c < kCandidateCount; ++c) {
        const Landing l = Make(egg, static_cast<Candidate>(c), s, h);
        const float d = (l.position - contact).LengthSquared();
        if (Usable(l, occupied) && d < bestDistance) {
            best = l;
            bestDistance = d;
        }
    }
    return best.found ? Renumbered(best) : Landing{};
}

Landing AgainstWallTop(const TouchedEgg& topRight, engine::Vec2 contact, float s,
                       const Occupied& occupied) {
    const float distance = std::fabs(contact.x - topRight.position.x);
    int n = 0;
    while (distance > s + 2 * s * n) ++n;
    const int direction = contact.x > topRight.position.x ? 1 : -1;
    const auto cellAt = [&](int steps) {
        Landing l;
        l.found = true;
        l.cell = {topRight.cell.X + direction * steps, topRight.cell.Y};
        l.position = topRight.position + engine::Vec2{direction * 2 * s * steps, 0};
        l.isRow_Alternate = topRight.isRow_Alternate;
        return l;
    };
    const Landing chosen = cellAt(n);
    if (Usable(chosen, occupied)) return chosen;

    // The nearest free cell of the top row to the one the rule gave.
    Landing best;
    int bestDistance = std::numeric_limits<int>::max();
    for (int x = 0; x <= kMaxColumn; ++x) {
        const int steps = (x - topRight.cell.X) * direction;
        Landing l = cellAt(steps);
        const int d = std::abs(x - chosen.cell.X);
        if (Usable(l, occupied) && d < bestDistance) {
            best = l;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace LandingRules
