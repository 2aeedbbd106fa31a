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

// Angle in degrees between the direction centre -> contact, (-dx, -dy), and straight down (or up).
float AngleToVertical(float dx, float dy, bool down) {
    return std::atan2(std::fabs(dx), down ? dy : -dy) * engine::kRadToDeg;
}

bool Finite(engine::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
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

    // |dy / dx| below tan 30, without dividing by a zero dx.
    if (std::fabs(dy) < kTan30 * std::fabs(dx)) {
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
    const engine::Vec2 fromContact = egg.position - contact;
    if (!(s > 0 && h > 0) || !Finite(fromContact)) return {};
    const float dx = fromContact.x;
    // A contact at the very centre has no side; shots come from below, so it counts as below.
    const float dy = dx == 0 && fromContact.y == 0 ? s : fromContact.y;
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
    if (!(s > 0) || !std::isfinite(distance)) return {};
    const auto inTopRow = [&](int column) {
        Landing l;
        l.found = true;
        l.cell = {column, topRight.cell.Y};
        l.position = topRight.position + engine::Vec2{2 * s * (column - topRight.cell.X), 0};
        l.isRow_Alternate = topRight.isRow_Alternate;
        return l;
    };
    // Spacings from the top-right egg to the cell under the contact; past the last column the
    // count stops, as any further cell is out of range too.
    int n = 0;
    while (n <= kMaxColumn && distance > s + 2 * s * n) ++n;
    const int direction = contact.x > topRight.position.x ? 1 : -1;
    const Landing chosen = inTopRow(topRight.cell.X + direction * n);
    if (Usable(chosen, occupied)) return chosen;

    // The free cell of the top row nearest to the contact; of two as near (to a thousandth of
    // the radius, which rounding cannot tell apart), the left one.
    const float tie = 0.001f * s;
    Landing best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int x = 0; x <= kMaxColumn; ++x) {
        const Landing l = inTopRow(x);
        const float d = std::fabs(l.position.x - contact.x);
        if (Usable(l, occupied) && d < bestDistance - tie) {
            best = l;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace LandingRules
