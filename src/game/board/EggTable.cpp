/*
 * Keeps the eggs in a window of consecutive rows that starts at firstRow, and lays out a larger
 * window through Cover when an insert falls outside it. Inserts and erases keep the cells, the
 * eggs per row, the total and the lowest and highest occupied rows in step. Iteration and Cover
 * rely on those bounds, so a slot must not be written without updating the rest.
 */
#include "game/board/EggTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// A new window has room for at least this many rows.
constexpr int64_t kMinRows = 16;

}  // namespace

int EggTable::EggsInRow(int row) const {
    return RowInWindow(row) ? rowCounts[static_cast<size_t>(row - firstRow)] : 0;
}

Egg* EggTable::at(Node cell) const {
    if (Egg* egg = EggAt(cell)) return egg;
    throw std::out_of_range("no egg at (" + std::to_string(cell.X) + ", " + std::to_string(cell.Y) +
                            ")");
}

int EggTable::LastColumnOf(int row) const {
    if (EggsInRow(row) == 0) return -1;
    for (int x = kColumns - 1; x >= 0; --x)
        if (cells[SlotOf({x, row})]) return x;
    return -1;
}

bool EggTable::insert_or_assign(Node cell, Egg* egg) {
    if (!ColumnInGrid(cell.X)) return false;
    if (!egg) {
        erase(cell);
        return true;
    }
    // Cover may swap the vectors, so the slot reference is taken only after it.
    Cover(cell.Y);
    Egg*& slot = cells[SlotOf(cell)];
    // Replacing an egg leaves the counts and bounds as they are; only a newly filled cell changes
    // them.
    if (!slot) {
        rowCounts[static_cast<size_t>(cell.Y - firstRow)] += 1;
        // The old bounds mean nothing while the table is empty, so the first egg sets both.
        lowest = count == 0 ? cell.Y : std::min(lowest, cell.Y);
        highest = count == 0 ? cell.Y : std::max(highest, cell.Y);
        ++count;
    }
    slot = egg;
    return true;
}

size_t EggTable::erase(Node cell) {
    if (!ColumnInGrid(cell.X) || !RowInWindow(cell.Y)) return 0;
    Egg*& slot = cells[SlotOf(cell)];
    if (!slot) return 0;
    slot = nullptr;
    uint8_t& inRow = rowCounts[static_cast<size_t>(cell.Y - firstRow)];
    --inRow;
    --count;
    // The bounds can move only when a row has emptied. An empty table must return here, since the
    // loops below would find no occupied row to stop at.
    if (inRow > 0 || count == 0) return 1;
    while (EggsInRow(lowest) == 0) ++lowest;
    while (EggsInRow(highest) == 0) --highest;
    return 1;
}

void EggTable::clear() {
    std::fill(cells.begin(), cells.end(), nullptr);
    std::fill(rowCounts.begin(), rowCounts.end(), 0);
    count = 0;
}

void EggTable::RaiseRows() {
    firstRow += 1;
    lowest += 1;
    highest += 1;
}

void EggTable::Cover(int row) {
    if (RowInWindow(row)) return;
    const int64_t low = empty() ? row : std::min(row, lowest);
    const int64_t high = empty() ? row : std::max(row, highest);
    const int64_t span = high - low + 1;
    // As many rows again to spare, most of them above: rows are spawned at the top.
    const int64_t rows = std::max(2 * span, kMinRows);
    // A first egg at row 0 gives span 1, 16 rows and first = 0 - 15 / 4 = -3, so the window covers
    // rows -3 to 12.
    const int64_t first = low - (rows - span) / 4;
    spareCells.assign(static_cast<size_t>(rows) * kColumns, nullptr);
    spareCounts.assign(static_cast<size_t>(rows), 0);
    if (!empty()) {
        // Both slots are at column 0, so dividing them by kColumns gives whole row indexes for the
        // counts.
        const size_t from = SlotOf({0, lowest});
        const size_t to = SlotOf({0, highest}) + kColumns;
        const auto target = static_cast<size_t>(lowest - first);
        std::copy(cells.begin() + from, cells.begin() + to, spareCells.begin() + target * kColumns);
        std::copy(rowCounts.begin() + from / kColumns, rowCounts.begin() + to / kColumns,
                  spareCounts.begin() + target);
    }
    cells.swap(spareCells);
    rowCounts.swap(spareCounts);
    firstRow = first;
}
