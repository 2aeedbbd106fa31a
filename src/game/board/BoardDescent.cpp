// Set-up, game start, row spawning and the motion of the grid.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sequence/Sequence.h"
#include "engine/time/Time.h"
#include "game/board/Board.h"
#include "game/board/BoardItems.h"
#include "game/board/BoardSound.h"
#include "game/board/CameraEffect.h"
#include "game/board/Egg.h"
#include "game/board/EggLayers.h"
#include "game/board/ShooterLink.h"
#include "game/collection/CharacterController.h"
#include "game/flow/CameraController.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPoolExtensions.h"
#include "game/save/PrefData.h"
#include "game/sound/AudioClipDefine.h"
#include "game/ui/TutorialPopup.h"

namespace {

// The default egg radius; a fixed number in the descent plan, not the scaled radius.
constexpr float kRadius = 0.45f;
// The practice game shows the guided tutorial from this step on.
constexpr int kPracticeStep = 4;
constexpr int kEggPoolSize = 50;
// The slow approach never drops below this speed.
constexpr float kMinApproachSpeed = 0.01f;
// TimeTrail holds the grid within this distance of the game-over line.
constexpr float kHoldBand = 0.1f;

// A line missing from the scene counts as height 0, so the descent rules still get a number to
// work with.
float WorldY(const engine::Weak<engine::SceneObject>& line) {
    return line ? line->Position().y : 0.0f;
}

struct ModeSetup {
    int colours;
    int rows;  // 0: unchanged
};

// The level is clamped to 1..3 before it indexes the tables: level 0 reads the first entry and
// level 5 the third, so an out-of-range value stays inside the arrays.
ModeSetup SetupFor(GameMode mode, int level) {
    static constexpr int kTrailColours[] = {5, 7, 9};
    static constexpr int kTrailRows[] = {60, 30, 15};
    static constexpr int kEndlessColours[] = {3, 4, 6};
    const int i = std::clamp(level, 1, 3) - 1;
    switch (mode) {
        case GameMode::Tutorial:
            return {1, 3};
        case GameMode::TimeTrail:
            return {kTrailColours[i], kTrailRows[i]};
        default:
            return {kEndlessColours[i], 0};
    }
}

}  // namespace

// Under uniform acceleration the distance is covered at the mean of both speeds, so the start
// speed is 2d / time - endSpeed. From 0 to -10 in 2 s, ending at rest, gives -10. `time` must not
// be 0.
float Board::calculatorV(float from, float to, float endSpeed, float time) {
    return (2 * (to - from) - endSpeed * time) / time;
}

// This is (endSpeed - start speed) / time with calculatorV's result put in. The same move from 0
// to -10 in 2 s gives +5, which brings -10 to rest.
float Board::calculatorA(float from, float to, float endSpeed, float time) {
    return (2 * endSpeed * time - 2 * (to - from)) / (time * time);
}

float Board::LimitY() const {
    return WorldY(mLine_GioiHan);
}
float Board::GameOverY() const {
    return WorldY(mLine_GameOver);
}

// An empty nodeMin cell yields 0, which is also a possible height, so the speed methods test
// EggAt(nodeMin) before they rely on this.
float Board::LowestEdge() const {
    const Egg* lowest = EggAt(nodeMin);
    return lowest ? lowest->Object().Position().y - sizeBubble : 0.0f;
}

void Board::OnStart() {
    const float s = sizeBubble;
    const float W = CameraController::width;
    const float H = CameraController::size;
    // Touching eggs in adjacent rows have centres 2s apart and s sideways, which leaves sqrt(3) *
    // s in height: about 0.779 for s = 0.45.
    sizeYBubble = std::sqrt(4 * s * s - s * s);
    const float h = sizeYBubble;

    SetScore(0);
    ROWS = 0;
    COlOUMNS = defaultColoums;
    PrefData::SetReviveCount(0);

    Object().SetPosition({s - W, H + h});
    EventDispatcher::Instance().Dispatch(EventKey::SET_POS_BOX_TOP);
    newRowEgg = true;
    isUpdateMap = false;
    isReadyPlay = false;

    if (auto* line = mLine_GameOver.Get()) {
        if (auto* sprite = line->GetComponent<engine::SpriteRenderer>())
            sprite->size = {2 * W + 0.5f, 0.11f};
        line->SetPosition({0, (6 * h - H) / mScale});
    }
    for (engine::Template* tpl : mEggs) CreatePool(tpl, kEggPoolSize);
    if (auto* line = mLine_GioiHan.Get()) line->SetPosition({0, (15 * h - H) / mScale});

    timeEggAppearVibrate = engine::Random::Range(1.0f, timeBtwEggVibrate);
    mTimeEndGame = 2;
    // Must follow the placing of the board and both lines, because the plan is computed from their
    // heights.
    PlanDescent();
    hasEggChar = false;
    countAppearCharPiece = 1;
    mCombo = 0;
}

void Board::PlanDescent() {
    const float y0 = Object().Position().y;
    const float yL = LimitY();
    const float yG = GameOverY();
    const float start = y0 - kRadius;
    const float vFirst = calculatorV(start, yL, 0, 2);
    mMaxSpeedRunFirst = mSpeedRun = {0, vFirst};
    mA_Slow = calculatorA(yL, yG, 0, 50);
    mMaxSpeedRun = {0, calculatorV(yL + kRadius, yG, 0, 50)};
    // The push starts at mV_Push and loses speed evenly until it rests after mS_Push: a distance
    // of 1 in 1 s gives speed 2 and acceleration -2.
    mA_Push = -2 * mS_Push / (mTimePushMatrixEggs * mTimePushMatrixEggs);
    mV_Push = 2 * mS_Push / mTimePushMatrixEggs;
    const float vmax = mMaxSpeedRun.y;
    // At end speed vmax, a duration of 2d / vmax would need a start speed of exactly 0. A shorter
    // one keeps the start moving downward: d = -10 and vmax = -4 give 5, cut to 4.5, and a first
    // speed of about -0.44.
    float T = 2 * (yL - y0 + kRadius) / vmax;
    T = T < 7 ? T - 0.5f : 7.0f;
    mSpeedRunFirst = calculatorV(start, yL, vmax, T);
    mA_Fast = calculatorA(start, yL, vmax, T);
    mA_Start = calculatorA(start, yL, vFirst, 2);
}

void Board::StartGame() {
    SubManager::StartGame();
    gameEnded = false;
    PlayBoardSound(AudioClipDefine::START);
    PlayBoardSound(AudioClipDefine::BACKGROUNDMUSICINGAME);
    CharacterController::Ensure().RandomCharacter();
    const ModeSetup setup = SetupFor(Mode(), PrefData::LevelMode());
    // OnFrame returns early while this is -1, so no row spawns before the colour count is known.
    mNumber_Color_Random = setup.colours;
    if (setup.rows > 0) mNumberRowsInMod = setup.rows;
    mCountDropEggRedEggs = mCountCollectYellowEggs = mCountCollectOrangeEggs = 0;
    mCountDynomtieCombo = mCountUseItemBoom = 0;
    // The practice game goes on with the guided tutorial's in-game steps.
    if (Mode() == GameMode::Tutorial)
        TutorialPopup::Start(TutorialResource::kGuided, kPracticeStep, ShowType::DissmissCurrent);
    EventDispatcher::Instance().Dispatch(EventKey::LOAD_EGG_SHOOT);
}

// A requested row spawns before the speed is chosen and the eggs are moved, so new eggs take the
// same step as the rest and the spacing holds.
void Board::OnFrame() {
    if (!GameManager::IsPlaying() || mNumber_Color_Random == -1) return;
    const GameMode mode = Mode();
    // An empty grid has no top egg to request the next row further down, so Endless requests it
    // here.
    if (mode == GameMode::Endless && dictionNode.empty()) newRowEgg = true;
    if (newRowEgg) SpawnRow();
    SetCurentSpeedEgg();
    MoveEggs(engine::Time::DeltaTime());
    // Once the top row has sunk more than one spacing below the board's origin, the next frame may
    // add a row above it. With a top at -0.80 and a spacing of 0.779, the new row starts near
    // -0.02.
    if (const Egg* top = EggAt({mMaxCol, mMaxRow});
        top && top->Object().LocalPosition().y < -sizeYBubble)
        newRowEgg = mode == GameMode::Endless || ROWS < mNumberRowsInMod;
    RunSpecialEggSteps();
    CheckGameOver();
}

bool Board::TutorialSkips(int column, int row) const {
    if (Mode() != GameMode::Tutorial) return false;
    if (row == 0) return column != 5 && column != 6;
    if (row == 1) return column < 4 || column > 6;
    return false;
}

void Board::SpawnRow() {
    newRowEgg = false;
    for (int i = 0; i < COlOUMNS; ++i)
        if (!TutorialSkips(i, ROWS)) InitEgg(i, ROWS);
    ROWS += 1;
    // An odd count goes up by one and an even count down by one, so a start of 12 gives 12, 11, 12
    // and so on.
    COlOUMNS += COlOUMNS % 2 != 0 ? 1 : -1;
}

void Board::InitEgg(int x, int y) {
    const bool shifted = IsRowShifted(y);
    float localY = 0;
    // Row numbers grow upward, so y - 1 is the row beneath. The height is read from an egg there
    // because the grid keeps moving; without one the row starts at the board's origin.
    if (!dictionNode.empty())
        if (const Egg* below = EggAt(GetNodeMaxColByRow(y - 1)))
            localY = below->Object().LocalPosition().y + sizeYBubble;

    const int slot = engine::Random::Range(0, mNumber_Color_Random);
    if (slot >= static_cast<int>(mEggs.size()) || !mEggs[slot]) {
        engine::LogError("[Board] No egg template for colour slot {}", slot);
        return;
    }
    Egg* egg = PutEgg(mEggs[slot], {x, y}, shifted, {ColumnX(x, shifted), localY});
    if (!egg) return;
    if (Mode() == GameMode::Tutorial && x == 5 && y == 1) egg->SetEggStyle(::EggStyle::Charater);
    RefreshBounds();
}

Egg* Board::PutEgg(const engine::Template* tpl, Node cell, bool shifted,
                   engine::Vec2 localPosition) {
    // Checked before Spawn, so a refused column takes nothing from the pool.
    if (!EggTable::ColumnInGrid(cell.X)) {
        engine::LogError("[Board] Column {} is outside the grid", cell.X);
        return nullptr;
    }
    engine::SceneObject* object = Spawn(tpl, &Object(), localPosition);
    Egg* egg = object ? object->GetComponent<Egg>() : nullptr;
    if (!egg) {
        engine::LogError("[Board] Egg template {} makes no Egg", tpl ? tpl->path : "(none)");
        if (object) Recycle(object);
        return nullptr;
    }
    // Reset precedes the assignments below, so the grid state they set is what remains on a reused
    // egg.
    egg->Reset();
    egg->SetFreezeBody();
    egg->isFinish = true;
    object->SetLayer(EggLayers::Egg);
    object->SetTag(EggTags::Egg);
    egg->isRow_Alternate = shifted;
    egg->SetActiveCollider(true);
    egg->gridPosition = cell;
    dictionNode.insert_or_assign(cell, egg);
    return egg;
}

void Board::RefreshBounds() {
    MaxRow();
    MaxCol();
    GetRowMin();
}

void Board::MoveEggs(float dt) {
    const engine::Vec2 step = mSpeedRun * dt;
    for (const auto& [cell, egg] : dictionNode) {
        engine::SceneObject& object = egg->Object();
        object.SetLocalPosition(object.LocalPosition() + step);
    }
}

void Board::SetCurentSpeedEgg() {
    if (!EggAt(nodeMin)) return;
    const float e = LowestEdge();
    if (Mode() == GameMode::TimeTrail)
        SpeedRuleTimeTrail(e);
    else
        SpeedRuleEndless(e);
}

void Board::SpeedRuleEndless(float e) {
    const float y0 = Object().Position().y;
    const float yL = LimitY();
    const float yG = GameOverY();
    if (isPushMap) {
        // e + sizeBubble is the lowest egg's centre, so the bracket is the distance already
        // pushed. Going past the planned distance would make v2 negative, hence the clamp before
        // the root.
        const float v2 = mV_Push * mV_Push + 2 * mA_Push * (e - mY_Push_Min + sizeBubble);
        mSpeedRun = {0, std::sqrt(std::max(0.0f, v2))};
    } else if (e > yL) {
        if (isReadyPlay)
            mSpeedRun = {
                0, -std::sqrt(mSpeedRunFirst * mSpeedRunFirst + 2 * mA_Fast * (e - y0 + kRadius))};
        else
            mSpeedRun = {0, mSpeedRun.y + mA_Start * engine::Time::DeltaTime()};
    } else if (e > yG) {
        if (!ShooterLink::FirstShoot()) {
            mSpeedRun = {};
        } else if (isReadyPlay) {
            // The speed comes from the distance left and would reach 0 at the game-over line. The
            // floor keeps the grid moving at 0.01 or more, so its edge really gets to the line
            // that CheckGameOver tests.
            const float v = -std::sqrt(-2 * mA_Slow * (yG - e));
            mSpeedRun = {0, std::min(v, -kMinApproachSpeed)};
        } else {
            SetStatusReadyPlay();
        }
    } else {
        mSpeedRun = {};
    }
}

void Board::SpeedRuleTimeTrail(float e) {
    const float yG = GameOverY();
    if (e > yG + kHoldBand) {
        mSpeedRun = mDefaultSpeedRun;
        return;
    }
    // Below the band the grid climbs back at the same speed, and inside it rests; the band
    // prevents jitter around the line. The count is switched on only from here, not during the
    // descent above.
    mSpeedRun = e < yG - kHoldBand ? -mDefaultSpeedRun : engine::Vec2{};
    if (BoardItems* items = BoardItems::Current()) items->SetStartCount(true);
}

void Board::SetStatusReadyPlay() {
    // A repeated call must not put the speed back to mMaxSpeedRun.
    if (isReadyPlay) return;
    isReadyPlay = true;
    mSpeedRun = mMaxSpeedRun;
}

// Recomputes the speed from the present height alone, so the descent can resume after a push has
// moved the grid.
void Board::UpdateCurSpeed() {
    if (!EggAt(nodeMin)) return;
    const float a = LowestEdge();
    const float yL = LimitY();
    const float yG = GameOverY();
    if (a <= yG)
        mSpeedRun = {};
    else if (a <= yL)
        mSpeedRun = {0, -std::sqrt(-2 * mA_Slow * (yG - a))};
    else
        mSpeedRun = {0, -std::sqrt(mSpeedRunFirst * mSpeedRunFirst +
                                   2 * mA_Fast * (a - Object().Position().y + kRadius))};
}

engine::Sequence Board::PushMatrixEgg() {
    isPushMap = true;
    // SpeedRuleEndless measures the pushed distance from this centre, so it is taken before the
    // wait.
    if (const Egg* lowest = EggAt(nodeMin)) mY_Push_Min = lowest->Object().Position().y;
    if (CameraEffect* camera = CameraEffect::Instance()) camera->EffCamera();
    co_await engine::Wait(mTimePushMatrixEggs);
    UpdateCurSpeed();
    isPushMap = false;
}

void Board::UpdateRowAllEgg() {
    // Raising a row by one flips its parity, and flipping this flag cancels that: row 2 with false
    // and row 3 with true are both unshifted, so no egg has to move sideways.
    isUpdateMap = !isUpdateMap;
    // Each egg's own cell and its table key must agree, so both go up by one; ROWS follows to keep
    // the next spawned row directly above the top one.
    for (const auto& [cell, egg] : dictionNode) egg->gridPosition.Y += 1;
    dictionNode.RaiseRows();
    ROWS += 1;
    RefreshBounds();
}

bool Board::CheckRowMinInBottom() const {
    const Egg* lowest = EggAt(nodeMin);
    if (!lowest) return false;
    // True when the lowest egg's bottom edge is at most one row spacing above the game-over line.
    return lowest->Object().LocalPosition().y + Object().LocalPosition().y <=
           GameOverY() + sizeYBubble + sizeBubble;
}
