#pragma once
// Plays the game like a person would, through the real input path: it looks at the board,
// picks a target for the loaded egg, touches above the slingshot, drags for a few frames to the
// aim and lets go, then waits for the shot to land and the next egg to come. Now and then it
// shoots at the Pteranodon's egg, and now and then it lets the grid come down to the game-over
// line before it shoots again. It plays with the one-time explanations already seen. It
// answers the popups around the end of a game with taps as well: it takes the revival once when
// offered and watches the video to its end, and replays from the result screen. Everything it
// reports is read from the game.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Weak.h"
#include "game/board/Board.h"
#include "game/board/Egg.h"
#include "game/bot/BotAim.h"
#include "game/bot/BotStats.h"
#include "game/bot/GameWatch.h"
#include "game/bot/TableWatch.h"
#include "game/flow/GameState.h"
#include "game/ui/PopupUI.h"

namespace engine {
class Engine;
class UiButton;
}  // namespace engine

class AutoPlayer {
  public:
    AutoPlayer(engine::Engine& engine, uint32_t seed);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // The totals so far, the running game included.
    BotStats Stats() const;

  private:
    enum class Phase { Thinking, Dragging, Releasing, Flying };

    // Runs after every frame's logic; what it queues reaches the game next frame.
    void AfterFrame();
    void Observe();
    void Play();
    void WatchForEnd();
    void Restart();
    // Taps the buttons of the popup on screen; true while a popup or an advertisement is up.
    bool AnswerPopups();
    void TapButton(const engine::UiButton* button);
    void CountEnds();
    void StartDrag();
    // Aims ahead of the Pteranodon's egg when the bot feels like it and the shot can meet it.
    std::optional<AimPlan> AimAtPteranodon(int dragFrames);
    // Holding fire while the grid comes down to the game-over line, now and then.
    bool Daring();
    void Touch(engine::PointerEvent::Kind kind, engine::Vec2 world);
    // Lets go of a drag the game will not finish (it stopped playing meanwhile).
    void AbandonDrag();
    engine::Vec2 ShooterPosition() const;

    engine::Engine& engine;
    int hook = 0;
    std::mt19937 rng;
    BotStats stats;
    TableWatch table;
    GameWatch game;
    engine::Weak<Board> board;
    engine::Weak<PopupUI> popupStack;  // the scene's, found again after a scene change
    // Every so many shots the bot holds its fire and lets the grid come down to the game-over
    // line, where a shaking egg gives the push.
    static constexpr int64_t kShotsBetweenDares = 100;
    int64_t nextDareShot = kShotsBetweenDares;  // from this shot on, it waits

    int dareFrames = 0;
    int64_t decidedFlight = 0;  // the Pteranodon flight last decided on
    bool chasing = false;       // and whether the bot goes for it
    int64_t finishedScore = 0;  // of the games before this one
    int lastScore = 0;          // of this one, as last seen

    Phase phase = Phase::Thinking;
    int phaseFrames = 0;
    int thinkFrames = 0;
    std::vector<engine::Vec2> drag;  // pointer path in the world, last point the aim
    size_t dragStep = 0;
    engine::Weak<Egg> released;  // the egg in the slingshot when the finger lifted
    engine::Weak<Egg> flying;
    int endedFrames = 0;  // frames since the game stopped playing
    int idleFrames = 0;   // frames playing without a shot
    int adFrames = 0;     // frames the current advertisement has been up
    int popupFrames = 0;  // frames the current popup has been looked at
    int lastReviveCount = 0;
    GameState lastState = GameState::None;
    std::optional<engine::Vec2> liftAt;  // a popup button tapped last frame
    const char* lastPopup = nullptr;     // the popup looked at last frame, for the log
    bool reviveAsked = false;            // the revive button was tapped on this offer
};
