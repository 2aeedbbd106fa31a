#pragma once
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"
#include "engine/ui/UiRect.h"
#include "game/flow/SubManager.h"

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
    // What character 2 is made from until the chosen characters have their own animations.
    engine::Template* mCharacter2Template = nullptr;

    engine::SceneObject* Character2() const { return mCharacter2.Get(); }

    // A length in screen pixels in the canvas's units.
    float Convert(float value) const;
    void OnEventShowBanner();

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;

  private:
    // The top strip covers `pixels` at the top of the screen, and a margin below them.
    void CoverTop(float pixels);

    static inline engine::Weak<GamePlayController> instance;
};
