#include "game/bot/AutoPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/UiRect.h"
#include "game/board/ShooterLink.h"
#include "game/bot/BotAim.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneDefined.h"
#include "game/flow/SceneSearch.h"
#include "game/items/ItemController.h"
#include "game/save/PrefData.h"
#include "game/services/AdsManager.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/PlayerLoader.h"
#include "game/ui/GameOverPopupBase.h"
#include "game/ui/RateUsPopup.h"
#include "game/ui/RevivalPopup.h"

namespace {

// A person looks at the board for a moment, then drags for a few frames.
constexpr int kMinThinkFrames = 6;
constexpr int kMaxThinkFrames = 18;
constexpr int kMinDragFrames = 4;
constexpr int kMaxDragFrames = 9;
// How far above the slingshot the finger goes, in world units.
constexpr float kReach = 3.2f;
// The drag starts off the aim by up to this many degrees and closes in on it.
constexpr float kStartWobble = 14;
// A shot still flying after this long is given up on.
constexpr int kMaxFlightFrames = 300;
// A play that stopped without ending (a popup nobody answers), or that hands out no egg to
// shoot, is restarted after this long.
constexpr int kFramesStalled = 1800;
// A person reads a popup for a moment before tapping. A rewarded video is watched longer than
// the stand-in's runs, an interstitial until it can be closed; then the back key closes it.
constexpr int kReadFrames = 45;
constexpr int kVideoWatchFrames = 16 * 60;
constexpr int kInterstitialFrames = 6 * 60;
constexpr int kBackEvery = 30;
// The longest the bot holds its fire for the grid to come down.
constexpr int kLongestDareFrames = 60 * 60;
// The share of the Pteranodon's flights the bot goes for; for those, most shots try to meet
// its egg while it is within reach.
constexpr float kChasedFlights = 0.35f;
constexpr float kChaseShots = 0.7f;
// The release reaches the game this many frames after the drag's last point.
constexpr int kReleaseFrames = 2;
constexpr float kFrameSeconds = 1.0f / 60;

PlayerLoader* Loader() {
    PlayerController* shooter = PlayerController::Instance();
    return shooter ? shooter->mPlayerLoader : nullptr;
}

bool ShakingEggInView(const Board& board) {
    for (const auto& [cell, egg] : board.dictionNode)
        if (egg->IsVibrate() && egg->Object().Position().y < CameraController::size) return true;
    return false;
}

bool Landed(const Egg* egg) {
    return !egg || egg->isFinish || egg->isFallDown || !egg->Object().ActiveInHierarchy();
}

// The one-time explanations would stop play for a reader the bot does not have.
void MarkExplanationsSeen() {
    PrefData::SetTutorialDragonFly(1);
    PrefData::SetTutorialItemBoom(1);
    PrefData::SetTutorialItemScoreMul(1);
    PrefData::SetTutorialItemPush(1);
    PrefData::SetTutorialItemSight(1);
}

// Every popup is one of the panel stack's panels: looking through those spares a walk over the
// whole scene each frame.
template <typename P>
P* Shown(const PopupUI* stack) {
    if (!stack) return nullptr;
    for (const engine::Weak<Panel>& panel : stack->panels) {
        auto* popup = dynamic_cast<P*>(panel.Get());
        if (popup && popup->Object().ActiveInHierarchy()) return popup;
    }
    return nullptr;
}

bool Usable(const engine::UiButton* button) {
    return button && button->Object().ActiveInHierarchy() && button->Interactable();
}

}  // namespace

AutoPlayer::AutoPlayer(engine::Engine& engine, uint32_t seed) : engine(engine), rng(seed) {
    MarkExplanationsSeen();
    hook = engine.AddHook(engine::FramePhase::AfterFrame, [this] { AfterFrame(); });
}

AutoPlayer::~AutoPlayer() {
    engine.RemoveHook(hook);
}

BotStats AutoPlayer::Stats() const {
    BotStats totals = stats;
    totals.eggsBroken = table.broken;
    totals.eggsFallen = table.fallen;
    totals.itemsTaken = table.items;
    totals.bombs = game.bombs;
    totals.pteranodonsShotDown = game.shotDown;
    totals.coloursAdded = game.coloursAdded;
    totals.piecesWon = game.piecesWon;
    totals.score = finishedScore + lastScore;
    totals.bestScore = PrefData::HighScore();
    return totals;
}

void AutoPlayer::AfterFrame() {
    ++stats.frames;
    if (stats.frames > 1) stats.logicMs.Add(engine.LastLogicSeconds() * 1000);
    Observe();
    CountEnds();
    if (liftAt) {
        engine::Input::Queue({engine::PointerEvent::Kind::Up, 0, *liftAt});
        liftAt.reset();
        return;
    }
    if (AnswerPopups()) {
        AbandonDrag();
        return;
    }
    WatchForEnd();
    if (GameManager::IsPlaying())
        Play();
    else
        AbandonDrag();
}

// A record is deciphered on every read, so the revival count is read only when the game's
// state changes: a revival sets the game playing in the same call that counts it.
void AutoPlayer::CountEnds() {
    const GameState state = GameManager::State();
    if (state == lastState) return;
    if (state == GameState::Over) ++stats.gameOvers;
    lastState = state;
    const int revives = PrefData::ReviveCount();
    if (revives > lastReviveCount) ++stats.revivals;
    lastReviveCount = revives;
}

bool AutoPlayer::AnswerPopups() {
    const AdsManager* ads = AdsManager::Instance();
    if (ads && ads->mIsShowingAds) {
        const int watch = reviveAsked ? kVideoWatchFrames : kInterstitialFrames;
        if (++adFrames > watch && adFrames % kBackEvery == 0) engine::Input::QueueBack();
        endedFrames = 0;
        return true;
    }
    adFrames = 0;
    if (!popupStack) popupStack = FindInScene<PopupUI>();
    const PopupUI* stack = popupStack.Get();
    const RateUsPopup* rate = Shown<RateUsPopup>(stack);
    const RevivalPopup* revival = rate ? nullptr : Shown<RevivalPopup>(stack);
    const GameOverPopupBase* result = rate || revival ? nullptr : Shown<GameOverPopupBase>(stack);
    if (!rate && !revival && !result) {
        popupFrames = 0;
        lastPopup = nullptr;
        reviveAsked = false;
        return false;
    }
    endedFrames = 0;
    const char* shown = rate ? "Rate-us" : revival ? "Revival offer" : "Result screen";
    if (shown != lastPopup) engine::LogInfo("[AutoPlayer] {} up at frame {}", shown, stats.frames);
    lastPopup = shown;
    // The result screen shows the score the records were compared with.
    if (result && Board::Mode() == GameMode::Endless)
        stats.highestGameScore = std::max(stats.highestGameScore, result->mScore);
    if (++popupFrames < kReadFrames) return true;
    if (rate) {
        TapButton(Usable(rate->btnClose.Get()) ? rate->btnClose.Get() : rate->btnNo.Get());
    } else if (revival) {
        // One try per offer: with no video ready the countdown runs out.
        if (!reviveAsked && PrefData::ReviveCount() == 0) {
            TapButton(revival->btnRevive.Get());
            reviveAsked = true;
        }
    } else if (Usable(result->btnTryAgain.Get())) {
        TapButton(result->btnTryAgain.Get());
    }
    return true;
}

void AutoPlayer::TapButton(const engine::UiButton* button) {
    if (!Usable(button)) return;
    const auto* rect = button->Object().GetComponent<engine::UiRect>();
    if (!rect) return;
    const engine::Rect area = rect->ScreenRect();
    const engine::Vec2 centre{area.x + area.width / 2, area.y + area.height / 2};
    engine::Input::Queue({engine::PointerEvent::Kind::Down, 0, centre});
    // The finger lifts on the next frame, as a tap does.
    liftAt = centre;
    popupFrames = 0;
}

void AutoPlayer::Observe() {
    Board* current = Board::Instance();
    if (current != board.Get()) {
        finishedScore += lastScore;
        lastScore = 0;
        board = current;
        table.Forget();
        game.Forget();
        if (current) ++stats.games;
    }
    if (!current) return;
    lastScore = current->Score();
    table.Look(*current);
    game.Look(*current, ItemController::Instance(), engine::Time::DeltaTime());
    stats.highestCombo = std::max(stats.highestCombo, current->mCombo);
}

void AutoPlayer::WatchForEnd() {
    const bool frozen = engine::Time::TimeScale() == 0;
    if (GameManager::IsPlaying() && !frozen && idleFrames < kFramesStalled) {
        endedFrames = 0;
        return;
    }
    if (++endedFrames >= kFramesStalled) Restart();
}

void AutoPlayer::Restart() {
    engine::LogInfo("[AutoPlayer] Game {} ended with {} points; starting the next", stats.games,
                    lastScore);
    // Whatever stopped the game may have stopped its time too; a new game needs it running.
    engine::Time::SetTimeScale(1);
    engine.Scenes().LoadScene(static_cast<int>(SceneDefined::Index::GamePlay));
    AbandonDrag();
    endedFrames = idleFrames = 0;
}

engine::Vec2 AutoPlayer::ShooterPosition() const {
    const PlayerController* shooter = PlayerController::Instance();
    return shooter ? shooter->Object().Position() : engine::Vec2{};
}

void AutoPlayer::Touch(engine::PointerEvent::Kind kind, engine::Vec2 world) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::Input::Queue({kind, 0, camera->WorldToScreen(world)});
}

void AutoPlayer::AbandonDrag() {
    if (phase == Phase::Dragging || phase == Phase::Releasing)
        Touch(engine::PointerEvent::Kind::Cancel, drag.empty() ? engine::Vec2{} : drag.back());
    phase = Phase::Thinking;
    phaseFrames = thinkFrames = 0;
    released.Reset();
    flying.Reset();
}

void AutoPlayer::StartDrag() {
    const Board* current = board.Get();
    PlayerLoader* loader = Loader();
    const engine::Physics2D* physics = engine::Physics2D::Current();
    if (!current || !loader || !loader->EggShoot() || !physics) return;
    const engine::Vec2 origin = ShooterPosition();
    const int frames = std::uniform_int_distribution<int>(kMinDragFrames, kMaxDragFrames)(rng);
    const AimPlan plan = AimAtPteranodon(frames).value_or(
        BotAim::Choose(*current, *physics, origin, loader->EggShoot()->id, rng));
    const float wobble = std::uniform_real_distribution<float>(-kStartWobble, kStartWobble)(rng);
    drag.clear();
    for (int i = 0; i <= frames; ++i) {
        const float t = static_cast<float>(i) / frames;
        const engine::Vec2 d = engine::Vec2::Rotate(plan.direction, wobble * (1 - t));
        drag.push_back(origin + d * (kReach * (0.7f + 0.3f * t)));
    }
    dragStep = 0;
    Touch(engine::PointerEvent::Kind::Down, drag.front());
    phase = Phase::Dragging;
}

std::optional<AimPlan> AutoPlayer::AimAtPteranodon(int dragFrames) {
    const std::optional<GameWatch::FlyingEgg> target = game.EggInFlight();
    const Board* current = board.Get();
    const engine::Physics2D* physics = engine::Physics2D::Current();
    if (!target || !current || !physics) return std::nullopt;
    std::uniform_real_distribution<float> chance(0, 1);
    if (game.Flights() != decidedFlight) {
        decidedFlight = game.Flights();
        chasing = chance(rng) < kChasedFlights;
    }
    if (!chasing || chance(rng) >= kChaseShots) return std::nullopt;
    const float delay = (dragFrames + kReleaseFrames) * kFrameSeconds;
    return BotAim::Intercept(*current, *physics, ShooterPosition(), ShooterLink::Speed(),
                             target->position, target->velocity, delay);
}

bool AutoPlayer::Daring() {
    const Board* current = board.Get();
    if (stats.shots < nextDareShot) return false;
    // Low down, a shaking egg in sight is the push to go for.
    const bool pushInSight =
        current && current->CheckRowMinInBottom() && ShakingEggInView(*current);
    if (!current || pushInSight || ++dareFrames > kLongestDareFrames) {
        nextDareShot = stats.shots + kShotsBetweenDares;
        dareFrames = 0;
        return false;
    }
    idleFrames = 0;  // waiting on purpose, not stalled
    return true;
}

void AutoPlayer::Play() {
    ++phaseFrames;
    ++idleFrames;
    PlayerLoader* loader = Loader();
    switch (phase) {
        case Phase::Thinking:
            if (!loader || !loader->EggShoot() || loader->IsLoadingEgg() || Daring()) return;
            if (thinkFrames == 0)
                thinkFrames =
                    std::uniform_int_distribution<int>(kMinThinkFrames, kMaxThinkFrames)(rng);
            if (phaseFrames < thinkFrames) return;
            StartDrag();
            phaseFrames = thinkFrames = 0;
            return;
        case Phase::Dragging:
            if (++dragStep < drag.size()) {
                Touch(engine::PointerEvent::Kind::Move, drag[dragStep]);
                return;
            }
            phase = Phase::Releasing;
            [[fallthrough]];
        case Phase::Releasing:
            // A release while the next egg swings in would be dropped; hold the aim until it sits.
            if (loader && loader->IsLoadingEgg()) return;
            released = loader ? loader->EggShoot() : nullptr;
            Touch(engine::PointerEvent::Kind::Up, drag.back());
            phase = Phase::Flying;
            phaseFrames = 0;
            return;
        case Phase::Flying:
            if (Egg* egg = released.Get(); egg && egg->isShootUp && !flying) {
                flying = egg;
                ++stats.shots;
                idleFrames = 0;
            }
            // Two frames for the release to reach the game; then wait for the shot to land.
            if (phaseFrames < 2 ||
                (flying && !Landed(flying.Get()) && phaseFrames < kMaxFlightFrames))
                return;
            if (const Egg* shot = flying.Get(); shot && Landed(shot)) table.ShotLanded(*shot);
            released.Reset();
            flying.Reset();
            phase = Phase::Thinking;
            phaseFrames = 0;
            return;
    }
}
