/*
 * Shows one character or background and turns clicks on its button into changes of the saved
 * player data. InitChar or InitBgr chooses the item and builds its picture; the button's state is
 * worked out from the saved data each time it is drawn. A click that changes something dispatches
 * UPDATE_THEME, and the active entries redraw their buttons in response. In the tutorial,
 * characters use a separate set of records, while backgrounds use the same ones in both modes.
 */
#include "game/ui/ItemShop.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiBuild.h"
#include "game/collection/CharacterPieces.h"
#include "game/collection/CharacterResource.h"
#include "game/collection/Piece.h"
#include "game/collection/TextInGame.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/Global.h"
#include "game/save/PrefData.h"
#include "game/ui/TutorialPopup.h"

namespace {

// A background not yet claimable shows in shadow.
constexpr engine::Color kLockedBackGround{0.3f, 0.3f, 0.36f, 1};

// The shop tutorial goes on from here once the starting character is equipped.
constexpr int kStepAfterEquip = 5;

bool InTutorial() {
    return Global::Instance()->GameData().GameMode() == GameMode::Tutorial;
}

// CharacterUnlocked and CharacterInUse choose between tutorial and normal records, so CurrentState
// needs no mode check of its own.
bool CharacterUnlocked(int32_t id) {
    return InTutorial() ? PrefData::GetUnlockCharacter_tutorial(id)
                        : PrefData::GetUnlockCharacter(id);
}

bool CharacterInUse(int32_t id) {
    return InTutorial() ? PrefData::IsCurCharacter2_tutorial(id) : PrefData::IsCurCharacter2(id);
}

void UpdateTheme() {
    EventDispatcher::Instance().Dispatch(EventKey::UPDATE_THEME);
}

}  // namespace

void ItemShop::InitChar(const ::Character& character) {
    isTabChar = true;
    // Only the address is kept, so the character must outlive its use by this entry. The
    // background pointer is cleared so that just one item is set.
    mCharacter = &character;
    mBackGround = nullptr;
    // The hand stays hidden until SHOW_HAND_ICON arrives and ShowHandIcon accepts this entry.
    if (mHandIcon) mHandIcon->Object().SetActive(false);
    // An entry can be initialised again for another item, so the old picture goes before a new one
    // is made.
    ClearPicture();
    if (engine::UiRect* holder = mPiecesChar.Get()) {
        if (Piece* picture = CharacterPieces::CreatePiecePicture(character, *holder)) {
            picture->idChar = character.id;
            picture->UpdateImageChar();
            FitPicture(picture->Object(), CharacterPieces::PictureSize(character));
            mPiece = picture;
        }
    }
    if (mTxtNameChar) mTxtNameChar->text = character.name;
    SetSpriteButton();
}

void ItemShop::InitBgr(const ::BackGround& backGround) {
    isTabChar = false;
    mCharacter = nullptr;
    mBackGround = &backGround;
    if (mHandIcon) mHandIcon->Object().SetActive(false);
    ClearPicture();
    if (engine::UiRect* holder = mPiecesChar.Get()) {
        engine::UiRect& rect = engine::CreateUiObject(*holder, "Bgr");
        rect.Stretch();
        auto* image = rect.Object().AddComponent<engine::UiImage>(backGround.imageBgrinShop);
        image->preserveAspect = true;
        image->raycastTarget = false;
        // A background that can be claimed is already shown in full colour, before it is unlocked.
        const bool shown = PrefData::GetUnlockBgr(backGround.id) || backGround.IsClaim();
        image->color = shown ? engine::Color::White() : kLockedBackGround;
        mBgrOb = image;
    }
    if (mTxtNameChar) mTxtNameChar->text = backGround.name;
    SetSpriteButton();
}

void ItemShop::ClearPicture() {
    // Both kinds of picture are checked because the entry may be changing from a character to a
    // background or back.
    if (Piece* piece = mPiece.Get()) piece->Object().GetWorld().Destroy(piece->Object());
    if (engine::UiImage* image = mBgrOb.Get()) image->Object().GetWorld().Destroy(image->Object());
    mPiece.Reset();
    mBgrOb.Reset();
}

void ItemShop::FitPicture(engine::SceneObject& picture, engine::Vec2 size) const {
    const engine::UiRect* holder = mPiecesChar.Get();
    if (!holder || size.x <= 0 || size.y <= 0) return;
    // The smaller ratio keeps the whole picture inside: a 400 x 400 picture in a 200 x 300 holder
    // is scaled by 0.5 to 200 x 200.
    const float fit = std::min(holder->sizeDelta.x / size.x, holder->sizeDelta.y / size.y);
    picture.SetLocalScale({fit, fit});
    picture.SetActive(true);
}

// The order of the tests decides the result: an equipped item is InUse even though it is also
// unlocked, and IsClaim is asked only for items not yet unlocked. An entry with no item set counts
// as Locked.
ItemShop::State ItemShop::CurrentState() const {
    if (isTabChar && mCharacter) {
        if (CharacterInUse(mCharacter->id)) return State::InUse;
        if (CharacterUnlocked(mCharacter->id)) return State::Owned;
        return mCharacter->IsClaim() ? State::Claimable : State::Locked;
    }
    if (!isTabChar && mBackGround) {
        if (PrefData::IsCurBgr(mBackGround->id)) return State::InUse;
        if (PrefData::GetUnlockBgr(mBackGround->id)) return State::Owned;
        return mBackGround->IsClaim() ? State::Claimable : State::Locked;
    }
    return State::Locked;
}

std::string ItemShop::LockedCaption() const {
    // A character shows its progress in pieces, such as "3/9"; a background shows the score it
    // requires.
    if (isTabChar && mCharacter)
        return std::to_string(mCharacter->NumberUnLockPiece()) + "/" +
               std::to_string(mCharacter->PieceCount());
    return mBackGround ? std::to_string(mBackGround->targetScore) : "";
}

void ItemShop::SetSpriteButton() {
    std::string caption;
    // Image 0 is the locked look, which the Locked case leaves in place. InUse and Owned share
    // image 2 and differ only in their caption.
    size_t image = 0;
    switch (CurrentState()) {
        case State::InUse:
            caption = TextInGame::ByLanguage(TextInGame::txtButtonItemShopEquip_VI,
                                             TextInGame::txtButtonItemShopEquip_EN);
            image = 2;
            break;
        case State::Owned:
            caption = TextInGame::ByLanguage(TextInGame::txtButtonItemShopSet_VI,
                                             TextInGame::txtButtonItemShopSet_EN);
            image = 2;
            break;
        case State::Claimable:
            caption = TextInGame::ByLanguage(TextInGame::txtButtonClaim_VI,
                                             TextInGame::txtButtonClaim_EN);
            image = 1;
            break;
        case State::Locked:
            caption = LockedCaption();
            break;
    }
    if (mTxtButton) mTxtButton->text = caption;
    if (engine::UiButton* button = mBtn.Get())
        if (auto* look = button->Object().GetComponent<engine::UiImage>())
            look->texture = mSpritesUnlock[image];
}

void ItemShop::ShowHandIcon() {
    // The hand points only at the starting character, and only in the tutorial; other entries
    // ignore the event.
    const bool shown =
        InTutorial() && isTabChar && mCharacter && mCharacter->id == CharacterResource::kStarterId;
    if (shown && mHandIcon) mHandIcon->Object().SetActive(true);
}

void ItemShop::OnButtonClick() {
    if (!isTabChar)
        OnBackGroundClick();
    else if (InTutorial())
        OnTutorialCharacterClick();
    else
        OnCharacterClick();
}

// Claiming and equipping take two clicks: the first unlocks the character, the second makes it
// current and moves the tutorial on.
void ItemShop::OnTutorialCharacterClick() {
    if (!mCharacter) return;
    const int32_t id = mCharacter->id;
    if (PrefData::GetUnlockCharacter_tutorial(id)) {
        // A click on the character already in use stops here, so the tutorial step is not started
        // again.
        if (PrefData::IsCurCharacter2_tutorial(id)) return;
        PrefData::SetCurCharacter2_tutorial(id);
        if (mHandIcon) mHandIcon->Object().SetActive(false);
        TutorialPopup::Start(TutorialResource::kShopCharacter, kStepAfterEquip, ShowType::NotHide);
        UpdateTheme();
        return;
    }
    // A character that is not yet claimable ignores the click, and nothing is saved.
    if (!mCharacter->IsClaim()) return;
    PrefData::SetHasClaim_tutorial(id, 1);
    PrefData::SetUnlockCharacter_tutorial(id, 1);
    // The starting character claimed in the tutorial is the player's in normal play as well.
    if (!PrefData::GetUnlockCharacter(id)) {
        PrefData::SetHasClaim(id, 1);
        PrefData::SetUnlockCharacter(id, 1);
    }
    // The claim leaves the character unequipped, so this redraw moves its button from Claimable to
    // Owned.
    UpdateTheme();
}

void ItemShop::OnCharacterClick() {
    if (!mCharacter) return;
    const int32_t id = mCharacter->id;
    // The same two clicks as in the tutorial, on the normal records: an unlocked character is
    // equipped, a claimable one is only unlocked.
    if (PrefData::GetUnlockCharacter(id)) {
        if (PrefData::IsCurCharacter2(id)) return;
        PrefData::SetCurCharacter2(id);
    } else {
        if (!mCharacter->IsClaim()) return;
        PrefData::SetHasClaim(id, 1);
        PrefData::SetUnlockCharacter(id, 1);
    }
    // The event reaches the other active entries too, so the character that was in use before goes
    // back to its Owned caption.
    UpdateTheme();
}

void ItemShop::OnBackGroundClick() {
    if (!mBackGround) return;
    const int32_t id = mBackGround->id;
    if (PrefData::GetUnlockBgr(id)) {
        if (PrefData::IsCurBgr(id)) return;
        PrefData::SetCurBgr(id);
    } else {
        if (!mBackGround->IsClaim()) return;
        PrefData::SetHasClaimBgr(id, 1);
        PrefData::SetUnlockBgr(id, 1);
        // The UPDATE_THEME listener redraws only the button, so the picture's colour is set here.
        if (engine::UiImage* image = mBgrOb.Get()) image->color = engine::Color::White();
    }
    UpdateTheme();
}

void ItemShop::OnActivate() {
    EventDispatcher& events = EventDispatcher::Instance();
    // Entries listen only while active; an inactive one misses the events, and its button keeps
    // its look until SetSpriteButton runs again.
    events.AddListener(EventKey::SHOW_HAND_ICON, this, &ItemShop::ShowHandIcon);
    events.AddListener(EventKey::UPDATE_THEME, this, &ItemShop::SetSpriteButton);
}

void ItemShop::OnDeactivate() {
    EventDispatcher& events = EventDispatcher::Instance();
    // Each listener added in OnActivate is removed with the same arguments, so a deactivated entry
    // is no longer called.
    events.RemoveListener(EventKey::SHOW_HAND_ICON, this, &ItemShop::ShowHandIcon);
    events.RemoveListener(EventKey::UPDATE_THEME, this, &ItemShop::SetSpriteButton);
}
