#pragma once
// The home screen: lays itself out around the screen's unsafe strips and the banner, starts
// the home music and the title animation, writes the captions in the player's language and
// answers the buttons. It asks for the remote notice and shows its update notice and promotion.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

class HomeController : public engine::Component {
  public:
    engine::Weak<engine::UiText> txtButtonAchievement;
    engine::Weak<engine::UiText> txtButtonThemes;
    engine::Weak<engine::UiText> txtButtonSetting;
    engine::Weak<engine::UiText> txtButtonTutorial;
    engine::Weak<engine::UiText> txtButtonLeaderBoard;
    engine::Weak<engine::UiRect> mRectBtnTutorial;
    engine::Weak<engine::UiRect> mRectTitle;  // carries the title's skeleton
    engine::Weak<engine::UiRect> mRectBottom;
    engine::Weak<engine::UiButton> btnLeaderBoard;
    engine::Weak<engine::UiButton> btnAchievement;
    float sx = 1;
    float sy = 1;

    // Button handlers.
    void PlayGameModeEndless();
    void PlayGameModeTime();
    void OpenShopPopup();
    void OpenAchievementPopup();
    void OpenSettingPopup();
    void OpenTutorial();
    void OpenLeaderboard();

    // Screen pixels in canvas units.
    float Convert(float value) const;

    // The update notice's button.
    void OpenUpdateLink();

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

  private:
    void SetCaptions();
    void ShowAchievementsOrLeaderboard();
    void LayOut();
    void PlayTitle();
    // The notice is asked for on the first visit of a launch; the promotion waits for a later one.
    void CheckRemoteNotice();
    void ShowUpdateNotice(const std::string& text);

    engine::Weak<engine::UiRect> updateNotice;
};
