#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/UiRect.h"
#include "game/flow/SubManager.h"

class PausePopup;

// The play screen's interface: keeps the top and bottom bars clear of the screen's unsafe
// strips and of the banner, and creates the chosen character beside the slingshot.
class GamePlayController : public SubManager {
  public:
    // The scene's one; searched for when none is known or the known one was destroyed.
    static GamePlayController* Instance();

    engine::Weak<engine::UiRect> top;
    engine::Weak<engine::UiRect> bottom;
    engine::Weak<engine::SceneObject> mCharacter;   // parent of character 2
    engine::Weak<engine::SceneObject> mCharacter1;  // the thrower at the slingshot
    engine::Weak<engine::UiRect> mThanhChan;        // covers the top strip of the screen
    float sx = 1;
    float sy = 1;
    engine::Weak<engine::SceneObject> mCharacter2;
    // Sorting order of character 2's first part.
    int mCharacter2SortingOrder = 0;

    engine::SceneObject* Character2() const { return mCharacter2.Get(); }

    // A length in screen pixels in the canvas's units.
    float Convert(float value) const;
    void OnEventShowBanner();

    // The end of a game: the camera shakes, the characters play their game-over moves and
    // every egg left falls off the board. A shake of a push still running is let end first:
    // the camera drops a request made while it shakes, and the eggs with it.
    void GameOver(float delay) override;
    void EffectEatEggGameOver();
    void PlayAnimGameOverChar2();
    // The pause button, and the back key during play with no popup up; nothing in the tutorial.
    void ShowPauseUI();

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    // The back key pauses a game in play and resumes it from the pause.
    void OnFrame() override;

  private:
    engine::Sequence ShakeThenDropEggs();
    // The equipped character's animation object under mCharacter.
    void CreateCharacter2();
    // The top strip covers `pixels` at the top of the screen, and a margin below them.
    void CoverTop(float pixels);

    static inline engine::Weak<GamePlayController> instance;
    engine::Weak<PausePopup> pause;
};
