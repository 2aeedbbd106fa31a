#pragma once
// A board alone in a headless scene, for the board lab, tests and benchmarks: lay out cells,
// land shots through the operations the game uses, and read what happened.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/testing/Harness.h"
#include "game/board/EggStyle.h"
#include "game/board/Node.h"
#include "game/flow/GameMode.h"

class Board;
class Egg;
class ItemController;
class PlayerController;
class TextTalk;
namespace engine {
class UiText;
class World;
}  // namespace engine

struct SandboxCell {
    Node cell;
    int id = 1;  // colour id 1..9
    EggStyle style = EggStyle::None;
    std::optional<bool> alt = std::nullopt;  // the row's shift; by default the board's parity rule
};

struct LandingReport {
    Node cell = Node::NoCell();  // the cell the shot took; NoCell when it took none
    bool renumbered = false;
    std::vector<Node> broken;  // in row, then column order
    std::vector<Node> fallen;
    int points = 0;  // score added by this landing
    int score = 0;
    int combo = 0;  // mCombo after the landing
    // Items started, by the style of each broken item egg, in the order of `broken`.
    std::vector<EggStyle> items;
    bool push = false;  // the landing started a push of the grid
};

class BoardSandbox {
  public:
    struct Options {
        GameMode mode = GameMode::Endless;
        int level = 1;  // 1 easy .. 3 hard
        engine::testing::HarnessOptions screen = {};
        // A slingshot (shooter and loader) as in the game: landings then go through the
        // shooter's cell operations, and the board reads its first shot and loaded eggs.
        bool shooter = false;
        // An item controller as in the game: breaking item eggs starts their items, and an
        // active multiplier counts in the points.
        bool items = false;
    };

    explicit BoardSandbox(Options options);
    BoardSandbox();
    ~BoardSandbox();
    BoardSandbox(const BoardSandbox&) = delete;
    BoardSandbox& operator=(const BoardSandbox&) = delete;

    engine::testing::Harness& GetHarness() { return *harness_; }
    Board& GetBoard() const { return *board_; }
    engine::UiText& ScoreText() const { return *score_; }
    engine::UiText& TalkText() const { return *talk_; }
    PlayerController* Shooter() const { return shooter_; }
    ItemController* Items() const { return items_; }
    // Runs frames of play.
    void Step(int frames = 1, double dt = 1.0 / 60) { harness_->Step(frames, dt); }

    // Replaces the grid with `cells` (row y at local height y x row spacing); rows already
    // spawned are removed and no new row is due. `rows` becomes ROWS (default: top row + 1).
    void Lay(const std::vector<SandboxCell>& cells, bool isUpdateMap = false,
             std::optional<int> rows = std::nullopt);
    Egg& Place(const SandboxCell& cell);
    // A flying egg of colour `id`, launched from the board's local `position`.
    Egg& MakeShot(int id, EggStyle style, engine::Vec2 position);

    // A shot of colour `id` touching the egg at `touched` (or the top wall) at the board-local
    // point `contact`.
    LandingReport LandAgainstEgg(Node touched, engine::Vec2 contact, int id,
                                 EggStyle style = EggStyle::None);
    LandingReport TouchWallTop(engine::Vec2 contact, int id, EggStyle style = EggStyle::None);

    // Sets the multiplier (coefficient 2..4; 1 ends it) and the sight as the items would.
    void SetItems(int coefficient, bool sight);
    // Ends a push in progress at once, leaving the grid where it stands: no time passes
    // between landings.
    void SettleItems();

    // The grid, in row then column order.
    std::vector<SandboxCell> Cells() const;

    // Returns the eggs that left the board in the landings so far (broken, fallen, shots that
    // found no cell) to the pool, as leaving the view does in the game. Long runs of landings
    // call it between landings to stay linear in time and memory.
    void ClearOffBoard();

  private:
    void Build(engine::World& world, const Options& options);
    template <typename Land>
    LandingReport Report(Egg& shot, Land&& land);

    std::unique_ptr<engine::testing::Harness> harness_;
    Board* board_ = nullptr;
    engine::UiText* score_ = nullptr;
    engine::UiText* talk_ = nullptr;
    TextTalk* talkBubble_ = nullptr;
    PlayerController* shooter_ = nullptr;
    ItemController* items_ = nullptr;
    std::vector<Egg*> offBoard_;  // eggs that have left the board and are still in the scene
};
