// Landing cells, breaking groups and dropping the eggs left hanging.
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/Random.h"
#include "game/board/Board.h"
#include "game/board/Egg.h"
#include "game/board/ScoreUI.h"

namespace {

// Marks for searches over the grid: columns 0..11 of rows bottom..top, kept row by row inside a
// border of unmarkable cells, so that no step to a neighbour needs a bounds test. With the eggs
// added, a cell can be marked only where an egg is.
class SearchGrid {
  public:
    SearchGrid(int bottom, int top)
        : bottom(bottom), top(top), state(static_cast<size_t>(top - bottom + 3) * kWidth, 0) {
        for (int shifted = 0; shifted < 2; ++shifted) {
            const Node* offsets = Board::NeighbourOffsets(shifted != 0);
            for (int i = 0; i < Board::kNeighbourCount; ++i)
                steps[shifted][i] = offsets[i].Y * kWidth + offsets[i].X;
        }
    }
    // Over the rows the board's eggs are in.
    explicit SearchGrid(const EggTable& table)
        : SearchGrid(table.empty() ? 0 : table.LowestRow(),
                     table.empty() ? 0 : table.HighestRow()) {}

    void AddEggs(const Board& board) {
        for (int y = bottom; y <= top; ++y)
            for (int x = 0; x < EggTable::kColumns; ++x)
                if (const Egg* egg = board.EggAt({x, y}))
                    state[Index({x, y})] |= kEgg | (egg->isRow_Alternate ? kShifted : 0);
    }

    bool Covers(Node cell) const {
        return EggTable::ColumnInGrid(cell.X) && cell.Y >= bottom && cell.Y <= top;
    }
    // The cell must be covered.
    bool Marked(Node cell) const { return (state[Index(cell)] & kMarked) != 0; }
    void Block(Node cell) { state[Index(cell)] |= kMarked; }
    // Marks an egg; false for a cell without an egg or one marked before.
    bool Mark(Node cell) { return MarkAt(Index(cell)); }
    // Marks the unmarked eggs around the egg at `cell` and writes them from `out` on, in
    // enumeration order; returns the end of what it wrote.
    Node* MarkNeighbours(Node cell, Node* out) {
        const int at = Index(cell);
        const bool shifted = (state[at] & kShifted) != 0;
        const Node* offsets = Board::NeighbourOffsets(shifted);
        for (int i = 0; i < Board::kNeighbourCount; ++i)
            if (MarkAt(at + steps[shifted][i]))
                *out++ = {cell.X + offsets[i].X, cell.Y + offsets[i].Y};
        return out;
    }

  private:
    static constexpr int kWidth = EggTable::kColumns + 2;
    enum : uint8_t { kEgg = 1, kShifted = 2, kMarked = 4 };

    int Index(Node cell) const { return (cell.Y - bottom + 1) * kWidth + cell.X + 1; }
    bool MarkAt(int index) {
        if ((state[index] & (kEgg | kMarked)) != kEgg) return false;
        state[index] |= kMarked;
        return true;
    }

    int bottom;
    int top;
    std::vector<uint8_t> state;
    std::array<std::array<int, Board::kNeighbourCount>, 2> steps{};
};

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
    SearchGrid reached(dictionNode);
    // The group doubles as the queue: everything before `next` has been expanded.
    std::vector<Node> group{egg.gridPosition};
    if (reached.Covers(egg.gridPosition)) reached.Block(egg.gridPosition);
    for (size_t next = 0; next < group.size(); ++next) {
        const Node a = group[next];
        const Egg* at = EggAt(a);
        if (!at) continue;
        const Node* offsets = NeighbourOffsets(at->isRow_Alternate);
        for (int i = 0; i < kNeighbourCount; ++i) {
            const Node n{a.X + offsets[i].X, a.Y + offsets[i].Y};
            const Egg* other = EggAt(n);
            if (!other || reached.Marked(n) || other->id != colour ||
                other->mEggStyle == ::EggStyle::Charater)
                continue;
            reached.Block(n);
            group.push_back(n);
        }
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
    // The group's cells and the starts found so far are marked.
    SearchGrid marks(dictionNode);
    for (const Node& c : group)
        if (marks.Covers(c)) marks.Block(c);
    std::vector<Node> starts;
    for (const Node& c : group) {
        const Egg* egg = EggAt(c);
        if (!egg) continue;
        const Node* offsets = NeighbourOffsets(egg->isRow_Alternate);
        for (int i = 0; i < kNeighbourCount; ++i) {
            const Node n{c.X + offsets[i].X, c.Y + offsets[i].Y};
            if (!EggAt(n) || marks.Marked(n)) continue;
            marks.Block(n);
            starts.push_back(n);
        }
    }
    return starts;
}

std::vector<Node> Board::GetListFallDown(const std::vector<Node>& starts,
                                         const std::vector<Node>& group) const {
    // Below the lowest egg nothing can be reached, so the search starts there.
    const int bottom = dictionNode.empty() ? 0 : std::max(0, dictionNode.LowestRow());
    if (bottom > mMaxRow) return {};
    SearchGrid grid(bottom, mMaxRow);
    grid.AddEggs(*this);
    for (const Node& c : group)
        if (grid.Covers(c)) grid.Block(c);

    // Each component is searched at the end of the result, its tail doubling as the queue
    // (everything before `next` has been expanded), and cut off again when it is held. No egg
    // is marked twice, so the table's size bounds the result.
    std::vector<Node> result(dictionNode.size());
    Node* const first = result.data();
    Node* end = first;
    for (const Node& start : starts) {
        if (!grid.Covers(start) || !grid.Mark(start)) continue;
        Node* const component = end;
        *end++ = start;
        bool held = false;
        for (const Node* next = component; next < end; ++next) {
            held = held || next->Y == mMaxRow;
            end = grid.MarkNeighbours(*next, end);
        }
        if (held) end = component;
    }
    result.resize(static_cast<size_t>(end - first));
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
