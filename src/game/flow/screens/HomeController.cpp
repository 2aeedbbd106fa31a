/*
 * Drives the home screen from its first layout to its buttons, most of which open popups through
 * PopupUI. OnStart writes the captions, picks the achievement or leaderboard button, lays out the
 * rectangles, starts the title and then turns to the remote notice. The notice's text and link
 * live in DialogManager and may arrive later, so OnFrame polls for them and builds the strip once
 * both are there. That strip takes its height on screen from the tutorial button, so LayOut has to
 * come first.
 */
#include "game/flow/screens/HomeController.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/device/WebAddress.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiImage.h"
#include "game/collection/TextInGame.h"
#include "game/flow/Global.h"
#include "game/flow/screens/DataManager.h"
#include "game/save/PrefData.h"
#include "game/services/AdsManager.h"
#include "game/services/DialogManager.h"
#include "game/services/GameHelper.h"
#include "game/sound/AudioClipDefine.h"
#include "game/sound/SoundManager.h"
#include "game/ui/AchievementPopup.h"
#include "game/ui/ChooseModePopup.h"
#include "game/ui/Panel.h"
#include "game/ui/PopupArt.h"
#include "game/ui/PopupStyle.h"
#include "game/ui/PopupUI.h"
#include "game/ui/ReferenceFrame.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/ShopPopup.h"

namespace {

// Gaps of the layout, in canvas units.
constexpr float kTutorialGap = 20;
constexpr float kTitleGap = 60;
constexpr float kBottomGap = 120;

// The update notice: a strip at the top right, beside the tutorial button and above the title,
// where it covers no button on any screen shape; in canvas units.
struct UpdateNoticeLayout {
    // The strip's 700 units run from -350 to 350 about its centre. The text, 440 wide at -120,
    // covers -340 to 100, and the button, 220 wide at 225, covers 115 to 335. Changing one of
    // these numbers means checking that the two still stay apart and inside the strip.
    engine::Vec2 size{700, 170};
    float rightMargin = 30;
    engine::Vec2 text{440, 150};
    float textX = -120;
    float fontSize = 32;
    engine::Vec2 button{220, 110};
    float buttonX = 225;
    float buttonFontSize = 40;
    // Longer notices are cut: the strip has room for about three lines.
    size_t maxTextBytes = 100;
};
constexpr engine::Color kNoticeBackdrop{0, 0, 0, 0.6f};
constexpr const char* kUpdateCaption_VI = "Cập nhật";
constexpr const char* kUpdateCaption_EN = "Update";

// Cut at a character boundary, so a long notice never ends in half a UTF-8 sequence.
std::string Shortened(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // Byte `end` is the first one dropped, and it exists because the text is longer than the
    // limit. If a three-byte character starts at byte 99 and the limit is 100, byte 100 is a
    // continuation byte, so the cut moves back to 99 and the whole character goes.
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // The ellipsis is added on top of the limit: three more bytes in UTF-8, so a limit of 100 can
    // return up to 103.
    return text.substr(0, end) + "…";
}

// A label the scene has not set, or that is gone, is skipped, so one missing caption does not stop
// the rest.
void SetCaption(const engine::Weak<engine::UiText>& label, const std::string& vi,
                const std::string& en) {
    if (engine::UiText* text = label.Get()) text->text = TextInGame::ByLanguage(vi, en);
}

void SetShown(const engine::Weak<engine::UiButton>& button, bool shown) {
    if (engine::UiButton* b = button.Get()) b->Object().SetActive(shown);
}

void ChooseDifficulty(GameMode mode) {
    // The mode is stored before the popup is shown and initialised, so it is already in the game
    // data when Init runs. The popup pointer stays null if Show provides none.
    Global::Instance()->GameData().SetGameMode(mode);
    ChooseModePopup* popup = nullptr;
    PopupUI::Instance()->Show(popup, {}, ShowType::DissmissCurrent);
    if (popup) popup->Init();
}

}  // namespace

void HomeController::PlayGameModeEndless() {
    ChooseDifficulty(GameMode::Endless);
}

void HomeController::PlayGameModeTime() {
    ChooseDifficulty(GameMode::TimeTrail);
}

void HomeController::OpenShopPopup() {
    ShopPopup::Open();
}

void HomeController::OpenAchievementPopup() {
    AchievementPopup* achievements = nullptr;
    PopupUI::Instance()->Show(achievements, {}, ShowType::DissmissCurrent);
    if (achievements) achievements->Init();
}

void HomeController::OpenSettingPopup() {
    PopupUI::Instance()->Show<SettingPopup>({}, ShowType::DissmissCurrent);
}

void HomeController::OpenTutorial() {
    DataManager::StartFirstTutorial();
}

void HomeController::OpenLeaderboard() {
    GameHelper::ShowLeardBoard(-1);
}

void HomeController::OpenUpdateLink() {
    // An empty link means no update address has been received, and the press does nothing.
    if (!DialogManager::linkUpgradePBM.empty())
        engine::OpenWebAddress(DialogManager::linkUpgradePBM);
}

float HomeController::Convert(float value) const {
    return ReferenceFrame::PixelsToUnits(value, Object());
}

void HomeController::OnCreate() {
    const engine::Vec2 ratio = ReferenceFrame::MatchCanvas(Object());
    sx = ratio.x;
    sy = ratio.y;
}

void HomeController::OnStart() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayAudioClip(AudioClipDefine::BACKGROUNDMUSICHOME);
    SetCaptions();
    ShowAchievementsOrLeaderboard();
    // Needed before the first frame: the update notice copies the tutorial button's y, which is
    // final only after this.
    LayOut();
    PlayTitle();
    CheckRemoteNotice();
}

void HomeController::OnFrame() {
    // The answer comes some frames after the request, or was there before this visit.
    if (updateNotice || DialogManager::linkUpgradePBM.empty()) return;
    // The link and the text are checked separately, and the strip waits until both are filled.
    // Once it stands, `updateNotice` ends the check early in later frames.
    if (DialogManager* notice = DialogManager::Instance(); notice && !notice->textDialogPBM.empty())
        ShowUpdateNotice(notice->textDialogPBM);
}

void HomeController::CheckRemoteNotice() {
    DialogManager* notice = DialogManager::Instance();
    if (!notice) return;
    // The visit that sends the request stops here, so a promotion is considered only on a visit
    // that finds the request already made.
    if (!notice->hasRequested) {
        notice->requestCheckShow();
        return;
    }
    // Never on top of a popup that the start-up step opened.
    if (PopupUI::Instance()->ActivingCount() == 0) notice->ShowAdsFull();
}

void HomeController::ShowUpdateNotice(const std::string& text) {
    auto* root = Object().GetComponent<engine::UiRect>();
    // Without a rectangle on the home object there is nothing to hang the strip on; `updateNotice`
    // stays empty and the next frame tries again.
    if (!root) return;
    const UpdateNoticeLayout layout;
    engine::UiRect& strip = engine::CreateUiObject(*root, "UpdateNotice");
    // Both anchors sit at the parent's top right corner, so the offsets below are negative: x is
    // -30 - 350 = -380. With no tutorial button, y is -85, half the strip's height.
    strip.SetAnchors({1, 1}, {1, 1});
    strip.sizeDelta = layout.size;
    const engine::UiRect* tutorial = mRectBtnTutorial.Get();
    strip.anchoredPosition = {-layout.rightMargin - layout.size.x / 2,
                              tutorial ? tutorial->anchoredPosition.y : -layout.size.y / 2};
    // The backdrop and the text ignore touches, so only the update button reacts and the strip
    // does not block what lies under it.
    strip.Object().AddComponent<engine::UiImage>("", kNoticeBackdrop)->raycastTarget = false;
    engine::UiRect& message = engine::CreateUiObject(strip, "Text");
    message.sizeDelta = layout.text;
    message.anchoredPosition = {layout.textX, 0};
    auto* label = message.Object().AddComponent<engine::UiText>(
        Shortened(text, layout.maxTextBytes), layout.fontSize);
    label->color = engine::Color::White();
    label->raycastTarget = false;
    engine::UiText& caption =
        PopupStyle::Button(strip, "BtnUpdate", PopupArt::kGreenButton, {layout.buttonX, 0},
                           layout.button, [self = engine::Weak<HomeController>(this)] {
                               // The button keeps this handler, so it holds the screen weakly and
                               // a press after the screen is gone does nothing.
                               if (self) self->OpenUpdateLink();
                           });
    caption.text = TextInGame::ByLanguage(kUpdateCaption_VI, kUpdateCaption_EN);
    caption.fontSize = layout.buttonFontSize;
    // Remembered last and held weakly: if the strip is destroyed while the screen lives on,
    // OnFrame builds a new one.
    updateNotice = &strip;
}

void HomeController::SetCaptions() {
    SetCaption(txtButtonAchievement, TextInGame::txtButtonAchievement_VI,
               TextInGame::txtButtonAchievement_EN);
    SetCaption(txtButtonThemes, TextInGame::txtButtonThemes_VI, TextInGame::txtButtonThemes_EN);
    SetCaption(txtButtonSetting, TextInGame::txtButtonSetting_VI, TextInGame::txtButtonSetting_EN);
    SetCaption(txtButtonTutorial, TextInGame::txtButtonTutorial_VI,
               TextInGame::txtButtonTutorial_EN);
    SetCaption(txtButtonLeaderBoard, TextInGame::txtButtonLeaderBoard_VI,
               TextInGame::txtButtonLeaderBoard_EN);
}

void HomeController::ShowAchievementsOrLeaderboard() {
    // The two buttons get opposite states from one flag, so exactly one is shown: achievements
    // while there are characters left to unlock, the leaderboard afterwards.
    const bool unlockedAll = PrefData::Data::UnLockAllChar();
    SetShown(btnAchievement, !unlockedAll);
    SetShown(btnLeaderBoard, unlockedAll);
}

void HomeController::LayOut() {
    AdsManager* ads = AdsManager::Instance();
    const float banner = ads ? ads->GetHeightBanner() : 0;
    engine::UiRect* tutorial = mRectBtnTutorial.Get();
    if (tutorial) {
        // Stacks downward from the top: half the button's height, the unsafe band with the banner,
        // then the gap. A button 100 high under 60 units of inset lands at -50 - 60 - 20 = -130.
        tutorial->anchoredPosition.y =
            -tutorial->Height() * 0.5f - Convert(GameHelper::GetHightIpx() + banner) - kTutorialGap;
    }
    if (engine::UiRect* title = mRectTitle.Get(); title && tutorial) {
        // Uses the y just given to the tutorial button, so it must follow it. From -130 the
        // button's lower edge is -180; a title 200 high then sits at -180 - 60 - 100 = -340.
        // Without the button the title keeps its scene position.
        title->anchoredPosition = {0, tutorial->anchoredPosition.y - tutorial->Height() * 0.5f -
                                          kTitleGap - title->Height() * 0.5f};
    }
    if (engine::UiRect* bottom = mRectBottom.Get())
        bottom->anchoredPosition = {0, Convert(GameHelper::GetHightSafeArea()) + kBottomGap};
}

void HomeController::PlayTitle() {
    engine::UiRect* title = mRectTitle.Get();
    auto* skeleton = title ? title->Object().GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (!skeleton) return;
    skeleton->SetAnimation(0, "start", false);
    // Queued on the same track, so the looping idle takes over when the single start animation
    // ends; setting it directly would replace the start.
    skeleton->AddAnimation(0, "idle", true, 0);
}
