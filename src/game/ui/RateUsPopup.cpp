/*
 * Runs a question in two steps: OnActivate writes the captions, DoYes or DoNo moves to the second
 * step through Answered, and Rate, OpenUrl or Close ends it. Labels and buttons are tested before
 * use, so one that is not set is skipped.
 */
#include "game/ui/RateUsPopup.h"

#include <string>

#include "game/collection/TextInGame.h"
#include "game/save/PrefData.h"
#include "game/services/GameHelper.h"
#include "game/ui/DeferredHide.h"

namespace {

void SetCaption(const engine::Weak<engine::UiText>& label, const std::string& vi,
                const std::string& en) {
    if (label) label->text = TextInGame::ByLanguage(vi, en);
}

void SetShown(const engine::Weak<engine::UiButton>& button, bool shown) {
    if (button) button->Object().SetActive(shown);
}

}  // namespace

void RateUsPopup::OnActivate() {
    SetCaption(text, TextInGame::txt_content_VI, TextInGame::txt_content_EN);
    SetCaption(txtButtonYes, TextInGame::txtButtonYes_VI, TextInGame::txtButtonYes_EN);
    SetCaption(txtButtonNo, TextInGame::txtButtonNo_VI, TextInGame::txtButtonNo_EN);
    SetCaption(txtButtonRate, TextInGame::txtButtonRate_VI, TextInGame::txtButtonRate_EN);
    SetCaption(txtButtonClose, TextInGame::txtButtonNo_VI, TextInGame::txtButtonNo_EN);
    SetCaption(txtButtonOpenUrl, TextInGame::txtButtonYes_VI, TextInGame::txtButtonYes_EN);
    SetCaption(txtTitle, TextInGame::txtTitleRateUs_VI, TextInGame::txtTitleRateUs_EN);
}

// Both answers drop the yes and no buttons and bring up the close button; `next` is the one that
// differs, btnRate after a yes and btnOpenUrl after a no.
void RateUsPopup::Answered(const engine::Weak<engine::UiButton>& next) {
    SetShown(btnYes, false);
    SetShown(btnNo, false);
    SetShown(next, true);
    SetShown(btnClose, true);
}

void RateUsPopup::DoYes() {
    Answered(btnRate);
    SetCaption(text, TextInGame::txt_rate_yes_VI, TextInGame::txt_rate_yes_EN);
}

void RateUsPopup::DoNo() {
    Answered(btnOpenUrl);
    SetCaption(text, TextInGame::txt_rate_no_VI, TextInGame::txt_rate_no_EN);
}

void RateUsPopup::Rate() {
    GameHelper::RateApp();
    // Stored as soon as the app's page is asked for; no result of RateApp is checked.
    PrefData::Data::SetRateApp(1);
    Close();
}

void RateUsPopup::OpenUrl() {
    Rate();
}

// Rate ends here too, so this must leave the stored rating alone.
void RateUsPopup::Close() {
    StartSequence(DeferredHide<RateUsPopup>(engine::Wait(kCloseDelay)));
}
