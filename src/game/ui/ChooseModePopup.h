#pragma once
// The difficulty choice shown before every normal game: the choice is saved as LevelMode and
// the game scene is started; the game mode picked on the home screen stays as it was.
#include <cstdint>

#include "engine/scene/Weak.h"
#include "engine/ui/UiText.h"
#include "game/ui/Panel.h"

class ChooseModePopup : public Panel {
  public:
    static constexpr int32_t kLevelEasy = 1;
    static constexpr int32_t kLevelMedium = 2;
    static constexpr int32_t kLevelHard = 3;

    engine::Weak<engine::UiText> mTxtTile;
    engine::Weak<engine::UiText> mTxtEasy;
    engine::Weak<engine::UiText> mTxtMedium;
    engine::Weak<engine::UiText> mTxtHard;

    // Captions in the device language.
    void Init();
    void SetLevelEasy() { SetLevel(kLevelEasy); }
    void SetLevelMedium() { SetLevel(kLevelMedium); }
    void SetLevelHard() { SetLevel(kLevelHard); }

    using Panel::Hide;
    // The close button: hides the popup one frame later.
    void Hide();

  private:
    void SetLevel(int32_t level);
};
