#pragma once
// Shared pieces of the board tests: full rows, a stand-in item controller, a shooter to read
// first-shot and loaded eggs from, and small readers of the board's state.
#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "game/board/Board.h"
#include "game/board/BoardItems.h"
#include "game/board/Egg.h"
#include "game/scenes/BoardSandbox.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/PlayerLoader.h"

// Failures name the cell instead of dumping its bytes.
inline void PrintTo(const Node& cell, std::ostream* out) {
    *out << "column " << cell.X << " row " << cell.Y;
}

namespace boardtest {

// A parameterised test's name from its case's readable name: words joined in camel case.
inline std::string CaseName(const char* name) {
    std::string out;
    bool upper = true;
    for (const char* p = name; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (!std::isalnum(c)) {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
        upper = false;
    }
    return out;
}

// Every column of rows `from`..`to` in colour `id`, rows shifted by the parity rule.
inline std::vector<SandboxCell> FullRows(int from, int to, int id = 1, bool isUpdateMap = false) {
    std::vector<SandboxCell> cells;
    for (int y = from; y <= to; ++y) {
        const bool shifted = ((y % 2) != 0) != isUpdateMap;
        for (int x = 0; x <= (shifted ? 10 : 11); ++x) cells.push_back({{x, y}, id});
    }
    return cells;
}

// Sets the colour (and style) of cells already in the list.
inline void Paint(std::vector<SandboxCell>& cells, std::initializer_list<Node> at, int id,
                  EggStyle style = EggStyle::None) {
    for (SandboxCell& c : cells)
        if (std::find(at.begin(), at.end(), c.cell) != at.end()) {
            c.id = id;
            c.style = style;
        }
}

inline void Remove(std::vector<SandboxCell>& cells, std::initializer_list<Node> at) {
    std::erase_if(cells, [&](const SandboxCell& c) {
        return std::find(at.begin(), at.end(), c.cell) != at.end();
    });
}

inline std::vector<Node> Keys(const Board& board) {
    std::vector<Node> keys;
    for (const auto& [cell, egg] : board.dictionNode) keys.push_back(cell);
    std::sort(keys.begin(), keys.end(),
              [](Node a, Node b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
    return keys;
}

// The board-local point where a shot touches the egg at `cell` from direction `angle`
// (degrees, counter-clockwise from +x) at the egg's rim.
inline engine::Vec2 Rim(const Board& board, Node cell, float angleDegrees) {
    const engine::Vec2 centre = board.EggAt(cell)->Object().LocalPosition();
    return centre + engine::Vec2::Rotate({board.sizeBubble, 0}, angleDegrees);
}

// Moves every egg so that the lowest row's bottom edge is at world height `edge`.
inline void PlaceBottomEdge(Board& board, float edge) {
    const Egg* lowest = board.EggAt(board.nodeMin);
    const float shift = edge - (lowest->Object().Position().y - board.sizeBubble);
    for (const auto& [cell, egg] : board.dictionNode)
        egg->Object().SetLocalPosition(egg->Object().LocalPosition() + engine::Vec2{0, shift});
}

inline float BottomEdge(const Board& board) {
    return board.EggAt(board.nodeMin)->Object().Position().y - board.sizeBubble;
}

// A stand-in item controller with a fixed state; records the items started.
class FakeItems : public BoardItems {
  public:
    FakeItems() { Register(this); }
    ~FakeItems() override { Unregister(this); }

    int coefficient = 1;
    bool mulPoint = false;
    bool sight = false;
    bool startCount = false;
    std::vector<int> multipliers;
    int sights = 0, pushes = 0, booms = 0, boomEffects = 0, flyingEggsHit = 0;
    float clock = 0;

    int Coefficient() const override { return coefficient; }
    bool IsUseItemMulPoint() const override { return mulPoint; }
    bool IsUseItemSight() const override { return sight; }
    void SetStartCount(bool value) override { startCount = value; }
    void UseItemMulPoints(int point) override { multipliers.push_back(point); }
    void ActiveItemSight() override { ++sights; }
    void UseItemPushEggs() override { ++pushes; }
    void UseItemBoom() override { ++booms; }
    void ShowEffectBoom(engine::SceneObject*, engine::Vec2) override { ++boomEffects; }
    void SetDeaciveItemEggColor() override { ++flyingEggsHit; }
    float TimeModeTime() const override { return clock; }
};

// An egg waiting in the loader.
inline Egg& LoadedEgg(BoardSandbox& sandbox, int id) {
    Egg& egg = sandbox.MakeShot(id, EggStyle::None, {0, -20});
    egg.Reset();
    return egg;
}

}  // namespace boardtest
