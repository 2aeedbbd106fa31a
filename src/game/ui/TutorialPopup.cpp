/*
 * Runs a tutorial step by step. Start shows the popup and calls Initialized, which freezes game
 * time, clears the pictures, picks the buttons and shows the first step; Next raises mTouch and
 * goes through SetContentTutorial again. That method chooses a step handler by game mode and
 * tutorial type, and the handlers show speech and pictures, send events to the shop, or end the
 * run. Closing goes through Hide, which waits a frame, restores the time scale and then removes
 * the panel.
 */
#include "game/ui/TutorialPopup.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/collection/CharacterResource.h"
#include "game/collection/TextInGame.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/GameManager.h"
#include "game/flow/Global.h"
#include "game/flow/Transition.h"
#include "game/items/ItemController.h"
#include "game/save/PrefData.h"
#include "game/ui/PopupUI.h"
#include "game/ui/ReferenceFrame.h"

namespace {

GameMode Mode() {
    return Global::Instance()->GameData().GameMode();
}

// A missing part is skipped, so the step handlers need not check their handles.
template <typename T>
void SetShown(const engine::Weak<T>& part, bool shown) {
    if (T* p = part.Get()) p->Object().SetActive(shown);
}

void SetCaption(const engine::Weak<engine::UiText>& text, const std::string& vi,
                const std::string& en) {
    if (engine::UiText* t = text.Get()) t->text = TextInGame::ByLanguage(vi, en);
}

// After a switch behind the cover: the cover goes, then `then` runs.
void RemoveCover(const std::function<void()>& then) {
    if (Transition* cover = Transition::Instance())
        cover->FadeOut(then);
    else if (then)
        then();
}

void StartPracticeGame() {
    Global::Instance()->GoGameScene(
        [] {
            // The game is started from the fade's callback, so it does not begin while the cover
            // is still up.
            RemoveCover([] {
                if (GameManager* game = GameManager::Instance()) game->StartGame();
            });
        },
        false);
}

// The guided run is over, finished or skipped: it does not start again.
void EndGuidedTutorial() {
    PrefData::Data::SetTutorial(1);
    Global::Instance()->GameData().SetGameMode(GameMode::None);
    Global::Instance()->GoHomeScene([] { RemoveCover({}); }, true);
}

}  // namespace

// Show fills in `popup` through the reference; if it is still null afterwards, there is nothing to
// start.
bool TutorialPopup::Start(int index, int step, ShowType showType) {
    TutorialPopup* popup = nullptr;
    PopupUI::Instance()->Show(popup, {}, showType);
    if (!popup) return false;
    popup->Initialized(TutorialResource::Instance().Get(index), step);
    return true;
}

const TextTutorial* TutorialPopup::CurrentStep() const {
    if (!mTutorial || mTouch < 0 || mTouch >= static_cast<int>(mTutorial->text.size()))
        return nullptr;
    return &mTutorial->text[static_cast<size_t>(mTouch)];
}

// Also called on a popup already showing, when the shop's character tutorial passes to the
// background one. That is why it resets everything, `hiding` included, instead of relying on a
// fresh popup.
void TutorialPopup::Initialized(const Tutorial* tutorial, int touch) {
    SetLanguage();
    engine::Time::SetTimeScale(0);
    Reset();
    hiding = false;
    mTouch = touch;
    mTutorial = tutorial;
    if (!tutorial) {
        engine::LogWarning("[TutorialPopup] No such tutorial; nothing is explained");
        // Time is already stopped at this point; the delayed hide sets it running again.
        Hide();
        return;
    }
    mTypeShop = tutorial->typeTutorial;
    if (mTypeShop == TypeTutorial::Background)
        EventDispatcher::Instance().Dispatch(EventKey::SETSTATUSBGR);
    else if (mTypeShop == TypeTutorial::Character)
        EventDispatcher::Instance().Dispatch(EventKey::SETSTATUSCHAR);
    // The buttons are chosen once, from the starting step. Next does not choose them again.
    if (const TextTutorial* step = CurrentStep()) SetButtons(*step);
    SetContentTutorial();
}

// Shows either Next with Skip, or Close alone. A tutorial of type None starting at id 0 gets Next
// and Skip; the same type starting at id 7, the Pteranodon, gets Close, as item tutorials do.
void TutorialPopup::SetButtons(const TextTutorial& step) {
    bool guide = false;
    switch (mTypeShop) {
        case TypeTutorial::Item:
            break;
        case TypeTutorial::None:
            guide = step.id != kIdPteranodon;
            break;
        case TypeTutorial::Character:
        case TypeTutorial::Background:
            guide = true;
            break;
    }
    SetShown(btnNext, guide);
    SetShown(btnSkip, guide);
    const bool closes = mTypeShop == TypeTutorial::Item ||
                        (mTypeShop == TypeTutorial::None && step.id == kIdPteranodon);
    SetShown(btnClose, closes);
}

void TutorialPopup::OnButtonNext() {
    // The popup stays up for a frame after Hide, and a press in that time must not move the step
    // that DelayedHide still reads.
    if (hiding) return;
    ++mTouch;
    SetContentTutorial();
}

// Needs mTouch and mTypeShop set. Going past the last step is handled here: CurrentStep turns null
// and the popup closes, so the handlers below may use CurrentStep without a check on entry.
void TutorialPopup::SetContentTutorial() {
    if (!CurrentStep()) {
        engine::LogWarning("[TutorialPopup] The tutorial has no step {}; it closes", mTouch);
        Hide();
        return;
    }
    switch (Mode()) {
        case GameMode::Tutorial:
            if (mTypeShop == TypeTutorial::None) GuidedStep();
            if (mTypeShop == TypeTutorial::Character) ShopCharacterStep();
            if (mTypeShop == TypeTutorial::Background) ShopBackgroundStep();
            break;
        // A timed game explains its items as an endless one does.
        case GameMode::Endless:
        case GameMode::TimeTrail:
            if (mTypeShop == TypeTutorial::Item) ItemStep();
            if (mTypeShop == TypeTutorial::None && CurrentStep()->id == kIdPteranodon) {
                ShowSpeech(*CurrentStep());
                ShowCharacter(3);
            }
            break;
        case GameMode::None:
            break;
    }
}

void TutorialPopup::GuidedStep() {
    // The guided steps play with time running, which undoes the stop made in Initialized.
    engine::Time::SetTimeScale(1);
    if (CurrentStep()->id == kIdPracticeGame) {
        Hide();
        StartPracticeGame();
        return;
    }
    // The Pteranodon's step belongs to normal games.
    if (CurrentStep()->id == kIdPteranodon) mTouch = kStepAfterPteranodon;
    const TextTutorial* step = CurrentStep();
    if (!step) {
        engine::LogWarning("[TutorialPopup] The tutorial has no step {}; it closes", mTouch);
        Hide();
        return;
    }
    ShowSpeech(*step);
    // These parts are set both ways on each step, because ShowSpeech only turns things on and
    // would leave the previous step's pictures showing.
    SetShown(mItem, step->enableTabItem);
    if (items.size() > 4) SetShown(items[4], step->enableTabItem);
    SetShown(mGifEatEgg, step->enableTabEatEgg);
    SetShown(mGifFallEgg, step->enableTabFallEgg);
    if (step->enableTabChar && step->id == kIdShooter) ShowCharacter(1);
    if (step->enableTabChar && step->id == kIdLoader) ShowCharacter(2);
    // Reaching the last index starts the hide at once, without waiting for Next: with ten steps,
    // that is mTouch 9.
    if (mTouch == static_cast<int>(mTutorial->text.size()) - 1) Hide();
}

void TutorialPopup::ShopCharacterStep() {
    const TextTutorial& step = *CurrentStep();
    if (step.id == kIdHandIcon) {
        EventDispatcher::Instance().Dispatch(EventKey::SHOW_HAND_ICON);
        Hide();
    } else if (step.id == kIdLoader) {
        // Initialized replaces mTutorial and mTouch, so `step` no longer belongs to the current
        // tutorial after this call. For a background tutorial it also sends SETSTATUSBGR, which
        // therefore goes out before OPEN_BGR_TAB.
        Initialized(TutorialResource::Instance().Get(TutorialResource::kShopBackground), 0);
        EventDispatcher::Instance().Dispatch(EventKey::OPEN_BGR_TAB);
    } else {
        ShowSpeech(step);
        // Here the shooter's id brings up picture 2, the loader; in GuidedStep the same id brings
        // up picture 1.
        if (step.id == kIdShooter && step.enableTabChar) ShowCharacter(2);
    }
}

void TutorialPopup::ShopBackgroundStep() {
    engine::Time::SetTimeScale(1);
    // Counts by index, not by id: steps 0 and 1 are shown and reaching 2 ends the run. The data
    // still needs a step at index 2, since SetContentTutorial closes the popup before coming here
    // when there is none.
    if (mTouch >= kBackgroundLastStep) {
        EndGuidedTutorial();
        return;
    }
    const TextTutorial& step = *CurrentStep();
    if (mTextTalk) mTextTalk->text = TextInGame::ByLanguage(step.content, step.content_EN);
    SetShown(mTable, step.enableTab());
}

void TutorialPopup::ItemStep() {
    const TextTutorial& step = *CurrentStep();
    ShowSpeech(step);
    SetShown(mItem, step.enableTabItem);
    SetShown(mGifEatEgg, step.enableTabEatEgg);
    SetShown(mGifFallEgg, step.enableTabFallEgg);
    // Step ids name the items: 0 bomb, 1 multiplier, 2 push, 3 sight.
    static constexpr int kPictureOfId[] = {3, 1, 2, 0};
    // Id 3, the sight, gives kPictureOfId[3] = 0, the first picture in `items`. Any other id
    // outside 0 to 3 shows the speech without a picture.
    if (step.id >= 0 && step.id < 4) {
        const auto picture = static_cast<size_t>(kPictureOfId[step.id]);
        if (picture < items.size()) SetShown(items[picture], true);
    }
}

// Turns the table and the characters on but never off; hiding them is left to Reset or to the
// caller.
void TutorialPopup::ShowSpeech(const TextTutorial& step) {
    if (mTextTalk) mTextTalk->text = TextInGame::ByLanguage(step.content, step.content_EN);
    if (step.enableTab()) SetShown(mTable, true);
    if (step.enableTabChar) SetShown(mCharacter, true);
}

// Expects k from 1 to 3 and shows that picture alone, with its own text in the detail line they
// share.
void TutorialPopup::ShowCharacter(int k) {
    SetShown(dataAssetChar1, k == 1);
    SetShown(dataAssetChar2, k == 2);
    SetShown(dataAssetChar3, k == 3);
    // The dinosaurs stand and the Pteranodon flaps while they are introduced.
    const engine::Weak<engine::UiRect>& picture =
        k == 1 ? dataAssetChar1 : (k == 2 ? dataAssetChar2 : dataAssetChar3);
    auto* skeleton =
        picture ? picture->Object().GetComponent<engine::SkeletonAnimation>() : nullptr;
    // Only a skeleton with nothing on track 0 is started, so showing the same character again does
    // not restart its loop.
    if (skeleton && skeleton->CurrentAnimation(0).empty()) {
        skeleton->Initialize();
        skeleton->SetAnimation(0, k == 3 ? "anim_bay" : "anim_dung_im", true);
    }
    if (k == 1)
        SetCaption(mTextDetail, TextInGame::txtContentChar1_VI, TextInGame::txtContentChar1_EN);
    if (k == 2)
        SetCaption(mTextDetail, TextInGame::txtContentChar2_VI, TextInGame::txtContentChar2_EN);
    if (k == 3)
        SetCaption(mTextDetail, TextInGame::txtContentChar3_VI, TextInGame::txtContentChar3_EN);
}

void TutorialPopup::OnButtonSkip() {
    if (hiding) return;
    engine::Time::SetTimeScale(1);
    const int32_t starter = CharacterResource::kStarterId;
    if (!PrefData::GetUnlockCharacter(starter)) {
        // Of the pieces, only the last index is written: 4 for a character of five. The whole
        // block is skipped when the starter is already unlocked.
        if (const Character* character = CharacterResource::Instance().GetCharacter(starter))
            PrefData::SetUnlockPieceCharacter(starter, character->PieceCount() - 1, 1);
        PrefData::SetHasClaim(starter, 1);
        PrefData::SetUnlockCharacter(starter, 1);
    }
    Hide();
    EndGuidedTutorial();
}

// Runs on each Initialized, so a language changed since the last showing is picked up.
void TutorialPopup::SetLanguage() {
    SetCaption(txtButtonNext, TextInGame::txtButtonNext_VI, TextInGame::txtButtonNext_EN);
    SetCaption(txtButtonClose, TextInGame::txtButtonClose_VI, TextInGame::txtButtonClose_EN);
    SetCaption(txtButtonSkip, TextInGame::txtButtonSkip_VI, TextInGame::txtButtonSkip_EN);
    SetCaption(txtItemSight, TextInGame::txtContentItemSight_VI,
               TextInGame::txtContentItemSight_EN);
    SetCaption(txtItemMultiScore, TextInGame::txtContentItemMultiScore_VI,
               TextInGame::txtContentItemMultiScore_EN);
    SetCaption(txtItemPush, TextInGame::txtContentItemPush_VI, TextInGame::txtContentItemPush_EN);
    SetCaption(txtItemBoom, TextInGame::txtContentItemBoom_VI, TextInGame::txtContentItemBoom_EN);
    SetCaption(txtCharPiece, TextInGame::txtContentCharacterPiece_VI,
               TextInGame::txtContentCharacterPiece_EN);
}

void TutorialPopup::Reset() {
    SetShown(mTable, false);
    SetShown(mItem, false);
    SetShown(mCharacter, false);
    SetShown(mGifEatEgg, false);
    SetShown(mGifFallEgg, false);
    SetShown(dataAssetChar1, false);
    SetShown(dataAssetChar2, false);
    SetShown(dataAssetChar3, false);
    for (const engine::Weak<engine::UiRect>& item : items) SetShown(item, false);
}

void TutorialPopup::Hide() {
    // A second press or back key while the hide is pending must not start another sequence.
    if (hiding) return;
    hiding = true;
    StartSequence(DelayedHide());
}

engine::Sequence TutorialPopup::DelayedHide() {
    co_await engine::NextFrame();
    engine::Time::SetTimeScale(1);
    // Worked out before the popup is hidden and kept in a local, so nothing after the hide reads
    // the popup's members. Only an endless game goes on to ItemEggColor.
    const TextTutorial* step = CurrentStep();
    const bool pteranodon = Mode() == GameMode::Endless && mTypeShop == TypeTutorial::None &&
                            step && step->id == kIdPteranodon;
    PopupUI::Instance()->Hide<TutorialPopup>();
    if (!pteranodon) co_return;
    if (ItemController* items = ItemController::Instance()) items->ItemEggColor();
}

void TutorialPopup::OnCreate() {
    const engine::Vec2 ratio = ReferenceFrame::ScreenRatio();
    sx = ratio.x;
    sy = ratio.y;
}

void TutorialPopup::OnActivate() {
    // Fitted from its full-screen offsets each time, so showing it again does not shrink it.
    if (engine::UiRect* table = mTable.Get()) {
        table->Stretch();
        ReferenceFrame::Fit(*table);
    }
}

void TutorialPopup::OnFrame() {
    // PhysicBackEnable refuses the back action, so the key is read here, and the state SetButtons
    // gave btnClose decides.
    if (engine::Input::BackPressed() && btnClose && btnClose->Object().ActiveSelf()) Hide();
}
