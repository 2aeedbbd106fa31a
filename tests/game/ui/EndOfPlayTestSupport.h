#pragma once
// The gameplay scene driven to the end of a game: the grid pushed past the game-over line,
// popups found on the stack and their buttons tapped through the touch screen.
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "game/board/Egg.h"
#include "game/scenes/GamePlayTestSupport.h"
#include "game/ui/PopupUI.h"

namespace endofplay_test {

// Moves the board so the bottom edge of its lowest row lies below the game-over line.
inline void PushPastTheLine(Board& board) {
    board.GetRowMin();
    const Egg* lowest = board.EggAt(board.nodeMin);
    ASSERT_NE(lowest, nullptr);
    const float bottom = lowest->Object().Position().y - board.sizeBubble;
    const float line = board.mLine_GameOver->Position().y;
    const engine::Vec2 at = board.Object().Position();
    board.Object().SetPosition({at.x, at.y - (bottom - line) - 0.5f});
}

// Moves it back well clear of the line.
inline void LiftAboveTheLine(Board& board) {
    const engine::Vec2 at = board.Object().Position();
    board.Object().SetPosition({at.x, at.y + 3});
}

// The panel of class P when it is on the stack and showing.
template <typename P>
P* Showing() {
    P* panel = engine::Engine::Current().GetWorld().FindComponent<P>(true);
    if (!panel || !panel->Object().ActiveInHierarchy()) return nullptr;
    return PopupUI::Instance()->Activing(panel) ? panel : nullptr;
}

// A finger down and up on the middle of the button.
inline void Tap(gameplay_test::GamePlay& play, const engine::UiButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Object().ActiveInHierarchy()) << button->Object().Name();
    const engine::Rect r = button->Object().GetComponent<engine::UiRect>()->ScreenRect();
    const engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    play.Harness().TouchDown(centre);
    play.Step();
    play.Harness().TouchUp(centre);
    play.Step();
}

inline int Plays(engine::testing::Harness& h, const std::string& clip) {
    int count = 0;
    for (const auto& record : h.GetEngine().Audio().PlayHistory())
        if (record.clip == clip) ++count;
    return count;
}

}  // namespace endofplay_test
