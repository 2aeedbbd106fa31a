#pragma once
// The tutorial: steps of speech with pictures, taken from the tutorial data. One popup serves
// the guided first run (home screen, then the practice game), its continuation over the shop,
// and the one-off explanations of the items and of the Pteranodon in normal games. What a step
// does follows from the game mode, the tutorial's type and the step's id.
#include <vector>

#include "engine/scene/Weak.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/collection/TutorialResource.h"
#include "game/ui/Panel.h"
#include "game/ui/ShowType.h"

class TutorialPopup : public Panel {
  public:
    // Step ids with behaviour of their own.
    static constexpr int kIdPracticeGame = 3;
    static constexpr int kIdHandIcon = 4;
    static constexpr int kIdShooter = 5;
    static constexpr int kIdLoader = 6;
    static constexpr int kIdPteranodon = 7;
    // The step shown instead of the Pteranodon's in the guided tutorial.
    static constexpr int kStepAfterPteranodon = 8;
    // Background tutorial steps from this one on end the guided run.
    static constexpr int kBackgroundLastStep = 2;

    engine::Weak<engine::UiRect> mTable;
    engine::Weak<engine::UiButton> btnNext;
    engine::Weak<engine::UiButton> btnClose;
    engine::Weak<engine::UiButton> btnSkip;
    engine::Weak<engine::UiRect> mGifEatEgg;
    engine::Weak<engine::UiRect> mGifFallEgg;
    const Tutorial* mTutorial = nullptr;
    TypeTutorial mTypeShop = TypeTutorial::None;
    int mTouch = -1;
    engine::Weak<engine::UiRect> mItem;
    // Item pictures: sight, multiplier, push, bomb, character-piece egg.
    std::vector<engine::Weak<engine::UiRect>> items;
    engine::Weak<engine::UiRect> mCharacter;
    engine::Weak<engine::UiRect> dataAssetChar1;  // the shooter
    engine::Weak<engine::UiRect> dataAssetChar2;  // the loader
    engine::Weak<engine::UiRect> dataAssetChar3;  // the Pteranodon
    engine::Weak<engine::UiText> mTextDetail;
    engine::Weak<engine::UiText> mTextTalk;
    engine::Weak<engine::UiText> txtButtonNext;
    engine::Weak<engine::UiText> txtButtonClose;
    engine::Weak<engine::UiText> txtButtonSkip;
    engine::Weak<engine::UiText> txtItemSight;
    engine::Weak<engine::UiText> txtItemMultiScore;
    engine::Weak<engine::UiText> txtItemPush;
    engine::Weak<engine::UiText> txtItemBoom;
    engine::Weak<engine::UiText> txtCharPiece;
    float sx = 1;
    float sy = 1;

    // Shows the popup through the panel stack and starts tutorial `index` of the data at `step`.
    // False when there is no popup to show.
    static bool Start(int index, int step, ShowType showType);

    // Starts `tutorial` at step `touch`; a missing tutorial is told and the popup closes.
    void Initialized(const Tutorial* tutorial, int touch);
    void OnButtonNext();
    void OnButtonSkip();
    // The close button: the delayed hide.
    using Panel::Hide;
    void Hide();
    void SetContentTutorial();
    void SetLanguage();
    void Reset();

    // The step now shown, or null when mTouch is outside the tutorial.
    const TextTutorial* CurrentStep() const;
    // The back key closes the popup only where its close button shows.
    bool PhysicBackEnable() const override { return false; }

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnFrame() override;

  private:
    void SetButtons(const TextTutorial& step);
    void ShowSpeech(const TextTutorial& step);
    void ShowCharacter(int k);
    void GuidedStep();
    void ShopCharacterStep();
    void ShopBackgroundStep();
    void ItemStep();
    engine::Sequence DelayedHide();

    bool hiding = false;
};
