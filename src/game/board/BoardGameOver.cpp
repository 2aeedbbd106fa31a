// The end of a play at the game-over line, and the revival that clears the lowest rows.
#include "engine/time/Time.h"
#include "game/board/Board.h"
#include "game/board/BoardSound.h"
#include "game/board/Egg.h"
#include "game/flow/GameManager.h"
#include "game/save/PrefData.h"
#include "game/sound/AudioClipDefine.h"

namespace {

constexpr float kGraceTime = 2;
constexpr float kGameOverDelay = 2.5f;
constexpr float kClearedDelay = 0.1f;
// A revival drops the row that reached the line and the seven above it.
constexpr int kRevivedRows = 7;

void EndGame(float delay) {
    if (GameManager* manager = GameManager::Instance()) manager->GameOver(delay);
}

}  // namespace

void Board::CheckGameOver() {
    switch (Mode()) {
        case GameMode::Endless: {
            const Egg* lowest = EggAt(nodeMin);
            const float bottom = lowest ? lowest->Object().LocalPosition().y +
                                              Object().LocalPosition().y - sizeBubble
                                        : 0.0f;
            if (!lowest || bottom > GameOverY()) {
                mTimeEndGame = kGraceTime;
            } else if (mTimeEndGame > 0) {
                PlayBoardSound(AudioClipDefine::WARNING);
                mTimeEndGame -= engine::Time::DeltaTime();
            } else {
                nodeGameover = nodeMin;
                EndGame(kGameOverDelay);
            }
            break;
        }
        case GameMode::TimeTrail:
            if (dictionNode.empty()) EndGame(kClearedDelay);
            break;
        default:
            break;
    }
}

void Board::Revive() {
    std::vector<Node> cells;
    for (int y = nodeGameover.Y + kRevivedRows; y >= 0; --y)
        for (int x = 0; x <= LandingRules::kMaxColumn; ++x)
            if (dictionNode.contains({x, y})) cells.push_back({x, y});
    FallDowBubble(cells);
    GameManager::SetState(GameState::Playing);
}
