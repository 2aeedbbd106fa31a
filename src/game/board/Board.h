#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"
#include "engine/sequence/Sequence.h"
#include "game/board/EggTable.h"
#include "game/board/LandingRules.h"
#include "game/board/Node.h"
#include "game/flow/GameMode.h"
#include "game/flow/SubManager.h"

namespace engine {
class UiText;
}
class Egg;
class ScoreUI;

// What a finished game shows on its result screen: points, or whole seconds in the time trial;
// isGameOver is false exactly when the game set a new best.
struct GameResult {
    int score = 0;
    bool isGameOver = true;
    bool isModeTime = false;
};
class TextTalk;

// The one grid of eggs of the play scene: spawns rows, moves them down, lands shots, breaks
// groups, drops what is left hanging, keeps the score and the combo. Eggs are its children;
// positions of eggs are local to the board's object, which stays where it was placed.
class Board : public SubManager {
  public:
    static inline engine::Weak<Board> instance;
    // Found in the loaded scene on first use.
    static Board* Instance();

    // Rows and columns.
    int ROWS = 0;              // row number the next spawned row gets
    int COlOUMNS = 0;          // eggs in the next spawned row
    int mNumberRowsInMod = 0;  // TimeTrail and Tutorial stop spawning when ROWS reaches it
    int defaultColoums = 12;   // scene value: eggs in the first row

    // Scene values: one template per colour slot, each egg carrying its colour id.
    std::vector<engine::Template*> mEggs;

    // Motion (world units and seconds; only y is used).
    engine::Vec2 mMaxSpeedRun;
    engine::Vec2 mDefaultSpeedRun;  // scene value: TimeTrail descent, y negative
    engine::Vec2 mMaxSpeedRunFirst;
    engine::Weak<engine::SceneObject> mLine_GioiHan;   // scene value: the limit line
    engine::Weak<engine::SceneObject> mLine_GameOver;  // scene value: the game-over line
    float mTimePushMatrixEggs = 0;                     // scene value: push duration
    float mS_Push = 0;                                 // scene value: push distance
    engine::Vec2 mSpeedRun;                            // velocity of every egg in the table
    float mSpeedRunFirst = 0;

    EggTable dictionNode;           // every egg fixed in the grid, by cell
    int mNumber_Color_Random = -1;  // colours in play; -1 before a game starts
    int mScore = 0;
    float sizeBubble = 0.45f;  // egg radius, half the spacing in a row
    float sizeYBubble = 0;     // row spacing
    int mMaxRow = 0;
    int mMaxCol = 0;
    float mA_Fast = 0, mA_Slow = 0, mA_Start = 0, mA_Push = 0, mV_Push = 0, mY_Push_Min = 0;
    float sx = 1, sy = 1;
    float mScale = 1;
    bool newRowEgg = false;
    bool isUpdateMap = false;  // flips on every renumbering; a row is shifted when odd XOR this
    bool isReadyPlay = false;
    bool isPushMap = false;

    // Scene values for vibrating and character eggs.
    int mNumberEggVibrate = 0;
    int mCountEggAppearVibrate = 0;
    float timeBtwEggVibrate = 0;
    int mScoreAppearCharPiece = 0;

    // Scene values: displays.
    engine::Weak<ScoreUI> mScoreUI;
    engine::Weak<engine::UiText> mTxtScore;  // score (Endless) or rows left (TimeTrail)
    engine::Weak<TextTalk> mTxtTalkChar2;    // combo names

    int countEggVibrate = 0;
    int countAppearCharPiece = 1;
    float timeEggAppearVibrate = 0;
    int mCombo = 1;
    float mTimeEndGame = 3;
    Node nodeGameover{0, 0};
    Node nodeMin{0, 0};
    bool hasEggChar = false;

    // Per-game counters for achievements.
    int mCountDropEggRedEggs = 0;
    int mCountCollectYellowEggs = 0;
    int mCountCollectOrangeEggs = 0;
    int mCountDynomtieCombo = 0;
    int mCountUseItemBoom = 0;

    // Properties.
    int MROWS() const { return ROWS; }
    void SetMROWS(int value) { ROWS = value; }
    int NumberRowsInMod() const { return mNumberRowsInMod; }
    void SetNumberRowsInMod(int value) { mNumberRowsInMod = value; }
    int DefaultColoums() const { return defaultColoums; }
    float GetSizeBubble() const { return sizeBubble; }
    void SetGetSizeBubble(float value) { sizeBubble = value; }
    float SizeYBubble() const { return sizeYBubble; }
    int GetMaxRow() const { return mMaxRow; }
    int GetMaxCol() const { return mMaxCol; }
    float Scale() const { return mScale; }
    bool IsReadyPlay() const { return isReadyPlay; }
    void SetIsReadyPlay(bool value) { isReadyPlay = value; }
    int CountEggVibrate() const { return countEggVibrate; }
    void SetCountEggVibrate(int value) { countEggVibrate = value; }
    bool HasEggChar() const { return hasEggChar; }
    void SetHasEggChar(bool value) { hasEggChar = value; }
    int Score() const { return mScore; }
    void SetScore(int value);  // Endless also shows it
    // Reads the combo bonus. Writing 0 resets the combo, anything else adds to it; then the
    // combo step runs.
    int Combo() const;
    void SetCombo(int value);
    // Writing adds to the counter.
    int MCountDropEggRedEggs() const { return mCountDropEggRedEggs; }
    void SetMCountDropEggRedEggs(int add) { Add(mCountDropEggRedEggs, add); }
    int MCountCollectYellowEggs() const { return mCountCollectYellowEggs; }
    void SetMCountCollectYellowEggs(int add) { Add(mCountCollectYellowEggs, add); }
    int MCountCollectOrangeEggs() const { return mCountCollectOrangeEggs; }
    void SetMCountCollectOrangeEggs(int add) { Add(mCountCollectOrangeEggs, add); }

    // The score, the combo and the counters stop at the limits of int instead of wrapping round
    // into negative numbers.
    static int AddSaturated(int total, int64_t add);

    // Grid queries.
    void MaxRow();
    void MaxCol();
    Node GetRowMin();
    Node GetNodeMaxColByRow(int row) const;
    std::vector<Node> GetListEggAroundShooter(Node cell) const;
    std::vector<Node> GetHexagon(Node cell) const;
    Egg* EggAt(Node cell) const { return dictionNode.EggAt(cell); }  // null when the cell is empty
    // The six neighbour offsets of a cell in a shifted or unshifted row, in enumeration order.
    static constexpr int kNeighbourCount = 6;
    static const Node* NeighbourOffsets(bool shifted);

    // Kinematics: the start speed, and the uniform acceleration, that cover to - from in `time`
    // ending at `endSpeed`.
    static float calculatorV(float from, float to, float endSpeed, float time);
    static float calculatorA(float from, float to, float endSpeed, float time);

    // Play life cycle.
    void StartGame() override;
    // After `delay`, an interstitial if one is ready, then the result screen: when the
    // interstitial reports its end, or after this long if it never does.
    static constexpr double kAdvertWaitSeconds = 15;
    void GameOver(float delay) override;
    void CallBackShowFull(int32_t state, int32_t type);

    // Rows and descent.
    void InitEgg(int x, int y);
    // Takes an egg of `tpl` from the pool and fixes it in `cell` at `localPosition`; null (with a
    // log line) when the template makes no egg or the column is outside the grid. Bounds are not
    // refreshed.
    Egg* PutEgg(const engine::Template* tpl, Node cell, bool shifted, engine::Vec2 localPosition);
    void SetCurentSpeedEgg();
    void SetStatusReadyPlay();
    void UpdateCurSpeed();
    engine::Sequence PushMatrixEgg();
    void UpdateRowAllEgg();
    bool CheckRowMinInBottom() const;
    // Local position of a cell's column in its row: 2Xs, or (2X + 1)s when the row is shifted.
    float ColumnX(int x, bool shifted) const;
    bool IsRowShifted(int y) const;

    // The cell for a shot touching `touched` (or the top wall) at world point `hit`. When the
    // cell lies below row 0 every row is renumbered first. `found` is false when no cell can take
    // the egg. The shooter's cell operations forward here:
    //   auto landing = Board::Instance()->LandingCellAgainstEgg(egg, hit);
    //   gridPosition = landing.found ? landing.cell : Node::NoCell();
    //   return landing.position;
    LandingRules::Landing LandingCellAgainstEgg(const Egg& touched, engine::Vec2 hit);
    LandingRules::Landing LandingCellAgainstWallTop(engine::Vec2 hit);

    // Landing and breaking.
    void CheckBubbleShooterArrive(Egg& egg);
    void CheckEatBubble(Egg& egg);
    std::vector<Node> GetListNodeEat(const Egg& egg) const;
    std::vector<Node> GetListNode_Normal(const Egg& egg) const;
    void EatBubble(std::vector<Egg*>& eggs);

    // Detached eggs.
    std::vector<Node> GetListSelectCheckFallDown(const std::vector<Node>& group) const;
    std::vector<Node> GetListSelectNeighbors_ListNodeEat(const std::vector<Node>& group) const;
    std::vector<Node> GetListFallDown(const std::vector<Node>& starts,
                                      const std::vector<Node>& group) const;
    void FallDowBubble(const std::vector<Node>& cells);
    void DeactivateBubbleFallDown(Egg& egg);

    // Special eggs (Endless). One egg at a time starts vibrating, up to mNumberEggVibrate at
    // once, on boards of at least mCountEggAppearVibrate eggs, while not both the multiplier and
    // the sight are on.
    void RandomEggVibrate();
    // Turns a random grid egg into the character egg; at most one on the board at a time.
    void RandomEggCharacter();
    // The character egg left the view: stops the game time, announces the next piece of the
    // target character (the last one in the tutorial) and stores it.
    void WinCharacterPiece();

    // Displays.
    void UpdateUIRows();

    // End of play.
    void CheckGameOver();
    void Revive();
    // Counts the game, shows the result screen, stores the best result and the achievement
    // counters of this game.
    void ShowDialogGameOver();
    // Compared with the stored best, before it changes.
    GameResult ResultOfGame() const;

    // The mode of the current play.
    static GameMode Mode();

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

  private:
    static void Add(int& counter, int64_t add) { counter = AddSaturated(counter, add); }
    void PlanDescent();
    void SpawnRow();
    bool TutorialSkips(int column, int row) const;
    void MoveEggs(float dt);
    void RefreshBounds();
    void RunComboStep();
    void ShowComboText(const std::string& text);
    void AwardPoints(int points, const Egg* at);
    void ShowPoints(int points, const Egg& at);
    void AddExtraPoints(Egg& egg, int extra);
    engine::Vec2 TextPosition(const Egg& egg) const;
    void GiveComboBomb();
    float LowestEdge() const;  // e: world y of the lowest row's bottom edge
    float LimitY() const;
    float GameOverY() const;
    void SpeedRuleEndless(float e);
    void SpeedRuleTimeTrail(float e);
    void RunSpecialEggSteps();
    // An egg at a random cell of the rows in play, or null.
    Egg* RandomGridEgg() const;
    engine::Sequence ShowResultAfter(float delay);
    // Set by the game over until the next start. A replay leaves this scene playing until the
    // new one is up, and a cleared time-trial board would otherwise end the game again.
    bool gameEnded = false;
    // The result screen of the ended game is up: it is shown once, whatever comes first.
    bool resultShown = false;
    void ShowResultOnce();
    void StoreRecords(const GameResult& result) const;
};
