/*
 * Answers questions about the egg grid, whose odd and even rows are offset by half a column.
 * Lookups go through dictionNode by column and row, and neighbour searches pick their offsets by
 * whether the row is shifted. MaxRow stores the highest row, which MaxCol and GetRowMin then read,
 * so it has to run before them after the grid changes.
 */
#include "game/board/Board.h"

#include <algorithm>
#include <limits>

#include "game/board/Egg.h"
#include "game/board/EggLayers.h"
#include "game/flow/CameraController.h"
#include "game/flow/Global.h"
#include "game/flow/SceneSearch.h"
#include "game/ui/ReferenceFrame.h"

namespace {

// Neighbour offsets in enumeration order (dx outer, dy inner). A shifted row has no
// (-1, -1) and (-1, +1); an unshifted row has no (+1, -1) and (+1, +1).
constexpr Node kShiftedNeighbours[] = {{-1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
// Both tables must hold kNeighbourCount entries, since callers walk them by that count.
constexpr Node kUnshiftedNeighbours[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}};

}  // namespace

// The scene is searched only while no board is remembered; OnCreate normally fills this in first.
Board* Board::Instance() {
    if (!instance) instance = FindInScene<Board>();
    return instance.Get();
}

GameMode Board::Mode() {
    return Global::Instance()->GameData().GameMode();
}

const Node* Board::NeighbourOffsets(bool shifted) {
    return shifted ? kShiftedNeighbours : kUnshiftedNeighbours;
}

void Board::OnCreate() {
    if (!instance) instance = this;
    EggLayers::Register();
    const engine::Vec2 ratio = ReferenceFrame::ScreenRatio();
    sx = ratio.x;
    sy = ratio.y;
    if (sy < sx) mScale = CameraController::width / 5.4f;
    // Scales the stored size in place, so a repeated call would apply the scale again.
    sizeBubble *= mScale;
}

int Board::AddSaturated(int total, int64_t add) {
    constexpr int64_t kLowest = std::numeric_limits<int>::min();
    constexpr int64_t kHighest = std::numeric_limits<int>::max();
    // Adds outside the int range are clamped first, so the sum itself cannot overflow.
    const int64_t sum = int64_t{total} + std::clamp(add, 2 * kLowest, 2 * kHighest);
    return static_cast<int>(std::clamp(sum, kLowest, kHighest));
}

bool Board::IsRowShifted(int y) const {
    // Comparing with zero also catches negative odd rows, whose remainder is -1. Setting
    // isUpdateMap swaps the roles: row 3 is shifted without it and unshifted with it.
    return ((y % 2) != 0) != isUpdateMap;
}

float Board::ColumnX(int x, bool shifted) const {
    // sizeBubble is half a column's spacing: column 3 lies at 6 of them, or at 7 in a shifted row.
    return (2 * x + (shifted ? 1 : 0)) * sizeBubble;
}

void Board::MaxRow() {
    mMaxRow = dictionNode.empty() ? 0 : std::max(0, dictionNode.HighestRow());
}

void Board::MaxCol() {
    mMaxCol = std::max(0, dictionNode.LastColumnOf(mMaxRow));
}

Node Board::GetRowMin() {
    // The scan is bounded by mMaxRow: rows above it (not yet counted) are not searched.
    Node lowest = nodeMin;
    if (!dictionNode.empty() && dictionNode.LowestRow() <= mMaxRow)
        lowest = {dictionNode.LastColumnOf(dictionNode.LowestRow()), dictionNode.LowestRow()};
    // Compared before nodeMin is replaced, and the speed is updated after, so UpdateCurSpeed sees
    // the new row. A change of column alone does not trigger it.
    const bool rowChanged = lowest.Y != nodeMin.Y;
    nodeMin = lowest;
    if (rowChanged) UpdateCurSpeed();
    return nodeMin;
}

Node Board::GetNodeMaxColByRow(int row) const {
    for (int x = 11; x >= 1; --x)
        if (dictionNode.contains({x, row})) return {x, row};
    // Column 0 is returned without a lookup, so this result does not prove that an egg is there.
    return {0, row};
}

std::vector<Node> Board::GetListEggAroundShooter(Node cell) const {
    std::vector<Node> around;
    const Egg* egg = EggAt(cell);
    if (!egg) return around;
    // The shift is taken from the egg itself rather than from IsRowShifted; an empty cell has
    // already returned an empty list.
    const Node* offsets = NeighbourOffsets(egg->isRow_Alternate);
    for (int i = 0; i < kNeighbourCount; ++i) {
        const Node n{cell.X + offsets[i].X, cell.Y + offsets[i].Y};
        if (dictionNode.contains(n)) around.push_back(n);
    }
    return around;
}

std::vector<Node> Board::GetHexagon(Node cell) const {
    // The centre is listed first even when it holds no egg; its row then counts as unshifted.
    std::vector<Node> area{cell};
    const Egg* egg = EggAt(cell);
    const bool shifted = egg && egg->isRow_Alternate;
    // Two columns away on the next rows is three half-spacings off on the far side.
    const int farSide = shifted ? -2 : 2;
    // Of the 25 cells scanned, the centre, four corners and two on the far side are skipped,
    // leaving 18 around the centre: two full rings of a hexagon.
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            if (dx == 0 && dy == 0) continue;
            if (std::abs(dx) == 2 && std::abs(dy) == 2) continue;
            if (dx == farSide && std::abs(dy) == 1) continue;
            const Node n{cell.X + dx, cell.Y + dy};
            if (dictionNode.contains(n)) area.push_back(n);
        }
    }
    return area;
}
