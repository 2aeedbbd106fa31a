#pragma once
// What both result screens share: the title, a number that counts up to the result in two
// seconds while the buttons are off, the leaderboard submission when it ends, and the replay,
// home and leaderboard buttons.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Weak.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/ui/Panel.h"

class GameOverPopupBase : public Panel {
  public:
    static constexpr float kCountSeconds = 2;

    engine::Weak<engine::UiText> mTxtTitleScore;
    engine::Weak<engine::UiText> mTxtTitle;
    engine::Weak<engine::UiText> mTxtScore;
    engine::Weak<engine::UiButton> btnLeaderboard;
    engine::Weak<engine::UiButton> btnTryAgain;
    engine::Weak<engine::UiButton> btnHome;
    std::optional<engine::Tween> tween;
    int32_t mScore = 0;
    float sx = 1;
    float sy = 1;

    // `score` is points, or whole seconds when `isModeTime`; `isGameOver` is false for a record.
    void Init(int32_t score, bool isGameOver, bool isModeTime);
    void Replay();
    void GoHome();
    void OpenLeaderBoard();
    using Panel::Hide;
    // Deferred one frame; the game state is Playing at once.
    void Hide();
    // The end of the count.
    virtual void ShowAdsInterstitial() = 0;
    void SetInteractableButtons(bool values);

    // "{0}" of the whole number, and "m : ss" of whole seconds.
    static std::string ScoreText(float value);
    static std::string TimeText(float value);

  protected:
    void OnCreate() override;
    // Where the two screens differ around the count and the close.
    virtual void BeforeCount(bool isModeTime) {}
    virtual void AfterCount(bool isModeTime) {}
    virtual void BeforeHide() {}
    virtual void HideFromStack() = 0;
    // Stops the count where it stands and hands the buttons back.
    void StopCount();

  private:
    void StartCount(const std::string& caption, std::string (*format)(float), int leaderboard);
    engine::Sequence CloseNextFrame();
};
