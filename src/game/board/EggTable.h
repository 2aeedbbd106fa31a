#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "game/board/Node.h"

class Egg;

// The board's egg table: every egg fixed in the grid, by cell. The cells of the rows in use lie in
// one row-major array, so a look-up is an index, and the table is walked row by row from the
// lowest occupied row up, each row from column 0 to 11. Only columns 0 to 11 can hold an egg.
// The table owns no egg.
class EggTable {
  public:
    static constexpr int kColumns = 12;
    using value_type = std::pair<Node, Egg*>;

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = EggTable::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = value_type;  // made on reading: the table stores no pairs
        using pointer = void;

        const_iterator() = default;
        value_type operator*() const {
            return {{static_cast<int32_t>(slot % kColumns),
                     static_cast<int32_t>(firstRow + static_cast<int64_t>(slot / kColumns))},
                    cells[slot]};
        }
        const_iterator& operator++() {
            ++slot;
            SkipEmpty();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return slot == other.slot; }

      private:
        friend class EggTable;
        const_iterator(Egg* const* cells, int64_t firstRow, size_t slot, size_t last)
            : cells(cells), firstRow(firstRow), slot(slot), last(last) {
            SkipEmpty();
        }
        void SkipEmpty() {
            while (slot < last && !cells[slot]) ++slot;
        }
        Egg* const* cells = nullptr;
        int64_t firstRow = 0;
        size_t slot = 0;
        size_t last = 0;  // one past the highest occupied row's last cell
    };
    using iterator = const_iterator;

    static bool ColumnInGrid(int x) { return x >= 0 && x < kColumns; }

    bool empty() const { return count == 0; }
    size_t size() const { return count; }
    bool contains(Node cell) const { return EggAt(cell) != nullptr; }
    // Null when the cell is empty.
    Egg* EggAt(Node cell) const {
        return ColumnInGrid(cell.X) && RowInWindow(cell.Y) ? cells[SlotOf(cell)] : nullptr;
    }
    Egg* at(Node cell) const;  // throws std::out_of_range when the cell is empty

    // Puts `egg` in `cell`, in place of any egg there; a null egg empties the cell. False, and
    // nothing changes, when the column is outside the grid.
    bool insert_or_assign(Node cell, Egg* egg);
    size_t erase(Node cell);  // eggs removed: 0 or 1
    void clear();

    // Every egg one row up, Y + 1: the keys change, nothing moves in memory.
    void RaiseRows();

    // The lowest and highest occupied rows; only meaningful when the table is not empty.
    int LowestRow() const { return lowest; }
    int HighestRow() const { return highest; }
    // The rightmost occupied column of `row`, or -1 when the row is empty.
    int LastColumnOf(int row) const;

    const_iterator begin() const {
        return empty() ? end()
                       : const_iterator(cells.data(), firstRow, SlotOf({0, lowest}), EndSlot());
    }
    const_iterator end() const { return {cells.data(), firstRow, EndSlot(), EndSlot()}; }

  private:
    bool RowInWindow(int64_t row) const {
        return row >= firstRow && row - firstRow < static_cast<int64_t>(rowCounts.size());
    }
    // The cell's row must be in the window.
    size_t SlotOf(Node cell) const {
        return static_cast<size_t>(cell.Y - firstRow) * kColumns + static_cast<size_t>(cell.X);
    }
    size_t EndSlot() const { return empty() ? 0 : SlotOf({0, highest}) + kColumns; }
    int EggsInRow(int row) const;
    // Makes the window cover `row` as well as every occupied row.
    void Cover(int row);

    std::vector<Egg*> cells;           // rows of the window, bottom up, kColumns each
    std::vector<uint8_t> rowCounts;    // eggs per row of the window
    std::vector<Egg*> spareCells;      // storage a new window is laid out in, kept for reuse
    std::vector<uint8_t> spareCounts;  // likewise
    int64_t firstRow = 0;              // the row number of the window's first row
    size_t count = 0;
    int lowest = 0;
    int highest = 0;
};
