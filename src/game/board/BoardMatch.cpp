// Landing cells, breaking groups and dropping the eggs left hanging.
#include <deque>
#include <unordered_set>

#include "engine/core/Random.h"
#include "game/board/Board.h"
#include "game/board/Egg.h"
#include "game/board/ScoreUI.h"

namespace {

// Cells are coded Y * 12 + X while searching for held eggs.
constexpr int kCodeColumns = 12;

}  // namespace

LandingRules::Landing Board::LandingCellAgainstEgg(const Egg& touched, engine::Vec2 hit) {
    const LandingRules::TouchedEgg egg{touched.gridPosition, touched.isRow_Alternate,
                                       touched.Object().LocalPosition()};
    const engine::Vec2 contact = Object().InverseTransformPoint(hit);
    LandingRules::Landing landing =
        LandingRules::AgainstEgg(egg, contact, sizeBubble, sizeYBubble,
                                 [this](Node cell) { return dictionNode.contains(cell); });
    if (landing.found && landing.renumberRows) UpdateRowAllEgg();
    return landing;
}

LandingRules::Landing Board::LandingCellAgainstWallTop(engine::Vec2 hit) {
    const Egg* top = EggAt({mMaxCol, mMaxRow});
    if (!top) return {};
    const LandingRules::TouchedEgg egg{top->gridPosition, top->isRow_Alternate,
                                       top->Object().LocalPosition()};
    return LandingRules::AgainstWallTop(egg, Object().InverseTransformPoint(hit), sizeBubble,
                                        [this](Node cell) { return dictionNode.contains(cell); });
}

void Board::CheckBubbleShooterArrive(Egg& egg) {
    CheckEatBubble(egg);
    RefreshBounds();
}

void Board::CheckEatBubble(Egg& egg) {
    const std::vector<Node> group = GetListNodeEat(egg);
    if (group.empty()) {
        SetCombo(0);
        UpdateUIRows();
        return;
    }
    const std::vector<Node> fall = GetListSelectCheckFallDown(group);
    SetCombo(1);
    const int points = Combo() + static_cast<int>((group.size() + fall.size()) / 3) * 10;
    AwardPoints(points, nullptr);

    std::vector<Egg*> broken;
    broken.reserve(group.size());
    for (const Node& cell : group) {
        if (Egg* e = EggAt(cell)) broken.push_back(e);
        dictionNode.erase(cell);
    }
    RefreshBounds();
    EatBubble(broken);
    if (!fall.empty()) FallDowBubble(fall);
    ShowPoints(points, egg);
}

std::vector<Node> Board::GetListNodeEat(const Egg& egg) const {
    if (egg.mEggStyle == ::EggStyle::Item_Bom) return GetHexagon(egg.gridPosition);
    return GetListNode_Normal(egg);
}

std::vector<Node> Board::GetListNode_Normal(const Egg& egg) const {
    const int colour = egg.id;
    std::deque<Node> open{egg.gridPosition};
    std::unordered_set<Node> reached{egg.gridPosition};
    std::vector<Node> group;
    while (!open.empty()) {
        const Node a = open.front();
        for (const Node& n : GetListEggAroundShooter(a)) {
            const Egg* other = EggAt(n);
            if (reached.contains(n) || other->id != colour ||
                other->mEggStyle == ::EggStyle::Charater)
                continue;
            reached.insert(n);
            open.push_back(n);
        }
        open.pop_front();
        group.push_back(a);
    }
    if (group.size() <= 2) group.clear();
    return group;
}

void Board::EatBubble(std::vector<Egg*>& eggs) {
    static constexpr int kVibrateExtras[] = {50, 100, 150};
    static constexpr int kBombExtra = 200;
    for (Egg* egg : eggs) {
        if (egg->IsVibrate()) AddExtraPoints(*egg, kVibrateExtras[engine::Random::Range(0, 3)]);
        if (egg->mEggStyle == ::EggStyle::Item_Bom) AddExtraPoints(*egg, kBombExtra);
        egg->DeactiveEgg();
    }
    eggs.clear();
}

std::vector<Node> Board::GetListSelectCheckFallDown(const std::vector<Node>& group) const {
    return GetListFallDown(GetListSelectNeighbors_ListNodeEat(group), group);
}

std::vector<Node> Board::GetListSelectNeighbors_ListNodeEat(const std::vector<Node>& group) const {
    const std::unordered_set<Node> inGroup(group.begin(), group.end());
    std::unordered_set<Node> added;
    std::vector<Node> starts;
    for (const Node& c : group) {
        for (const Node& n : GetListEggAroundShooter(c)) {
            if (inGroup.contains(n) || !added.insert(n).second) continue;
            starts.push_back(n);
        }
    }
    return starts;
}

std::vector<Node> Board::GetListFallDown(const std::vector<Node>& starts,
                                         const std::vector<Node>& group) const {
    const int rows = mMaxRow + 1;
    const auto inGrid = [rows](int x, int y) {
        return x >= 0 && x < kCodeColumns && y >= 0 && y < rows;
    };
    // A cell is marked once it is queued, or is part of the group.
    std::vector<char> marked(static_cast<size_t>(rows) * kCodeColumns, 0);
    for (const Node& c : group)
        if (inGrid(c.X, c.Y)) marked[c.Y * kCodeColumns + c.X] = 1;

    std::vector<Node> result;
    std::vector<int> component;
    for (const Node& start : starts) {
        if (!inGrid(start.X, start.Y)) continue;
        const int k = start.Y * kCodeColumns + start.X;
        if (marked[k]) continue;
        marked[k] = 1;
        component.assign(1, k);
        bool held = false;
        // The component doubles as the queue: everything before `next` has been expanded.
        for (size_t next = 0; next < component.size(); ++next) {
            const int x = component[next] % kCodeColumns;
            const int y = component[next] / kCodeColumns;
            if (y == mMaxRow) held = true;
            const Node* offsets = NeighbourOffsets(EggAt({x, y})->isRow_Alternate);
            for (int i = 0; i < kNeighbourCount; ++i) {
                const int nx = x + offsets[i].X, ny = y + offsets[i].Y;
                if (!inGrid(nx, ny)) continue;
                const int g = ny * kCodeColumns + nx;
                if (marked[g] || !dictionNode.contains({nx, ny})) continue;
                marked[g] = 1;
                component.push_back(g);
            }
        }
        if (held) continue;
        for (int code : component) result.push_back({code % kCodeColumns, code / kCodeColumns});
    }
    return result;
}

void Board::FallDowBubble(const std::vector<Node>& cells) {
    for (const Node& cell : cells) {
        Egg* egg = EggAt(cell);
        dictionNode.erase(cell);
        if (egg) egg->EggFallDown();
    }
    GetRowMin();
}

void Board::DeactivateBubbleFallDown(Egg& egg) {
    egg.EggFallDown();
}
