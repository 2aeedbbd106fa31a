/*
 * Announces a newly won character piece: sets the texts and images, plays the sound, and closes
 * after a set time. InitPopup resets the countdown and the hiding flag, so it has to run for each
 * showing. Closing can come from OnFrame's countdown or from a direct call such as ChangeAnim's,
 * and the flag lets only the first one through. In tutorial mode closing also leads home, where
 * the tutorial goes on over the shop.
 */
#include "game/ui/CharacterPopup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/collection/CharacterController.h"
#include "game/collection/CharacterPieces.h"
#include "game/collection/Piece.h"
#include "game/collection/TextInGame.h"
#include "game/flow/GameManager.h"
#include "game/flow/Global.h"
#include "game/flow/Transition.h"
#include "game/sound/AudioClipDefine.h"
#include "game/sound/SoundManager.h"
#include "game/ui/PopupUI.h"
#include "game/ui/ShopPopup.h"
#include "game/ui/TutorialPopup.h"

namespace {

// The guided tutorial goes on over the shop, where the won character is claimed; both are up
// before the cover has gone.
void AfterTutorialHome() {
    if (Transition* cover = Transition::Instance()) cover->FadeOut({});
    ShopPopup::Open();
    TutorialPopup::Start(TutorialResource::kShopCharacter, 0, ShowType::NotHide);
    engine::Time::SetTimeScale(1);
}

}  // namespace

// The countdown and the flag are reset first, as a popup shown before still has both used up.
void CharacterPopup::InitPopup(int idPiece) {
    mDuration = kDisplayTime;
    hiding = false;
    if (mTxtButtonClaim)
        mTxtButtonClaim->text =
            TextInGame::ByLanguage(TextInGame::txtButtonClaim_VI, TextInGame::txtButtonClaim_EN);
    const CharacterController* controller = CharacterController::Instance();
    const Character* character = controller ? controller->Character() : nullptr;
    if (!character) {
        engine::LogError("[CharacterPopup] No target character to show piece {}", idPiece);
    } else {
        CharacterPieces::RegisterPieceTextures(*character);
        // Piece indexes run from 0 to PieceCount() - 1; anything else is logged and the piece
        // image is switched off.
        const bool known = idPiece >= 0 && idPiece < character->PieceCount();
        if (!known)
            engine::LogError("[CharacterPopup] Character {} has no piece {}", character->id,
                             idPiece);
        if (mImageChar) {
            mImageChar->texture =
                known ? character->SpritesPiece[static_cast<size_t>(idPiece)] : "";
            mImageChar->SetEnabled(known);
        }
        if (mTxtNameChar) mTxtNameChar->text = character->name;
    }
    // With no character, -1 makes the call remove the old picture and stop there.
    ShowPiecePicture(character ? idPiece : -1);
    ShowCharacterPiece();
}

// Replaces the picture of the whole character. The old one is destroyed before any early return,
// so a failed showing never leaves the previous piece on screen.
void CharacterPopup::ShowPiecePicture(int idPiece) {
    if (Piece* old = piecePicture.Get()) old->Object().GetWorld().Destroy(old->Object());
    piecePicture.Reset();
    engine::UiRect* holder = mPieceHolder.Get();
    const CharacterController* controller = CharacterController::Instance();
    const Character* character = controller ? controller->Character() : nullptr;
    if (!holder || !character || idPiece < 0) return;
    Piece* picture = CharacterPieces::CreatePiecePicture(*character, *holder);
    if (!picture) return;
    // The new piece is announced before it is stored, so it is lit here.
    picture->UnlockPiece(idPiece);
    const engine::Vec2 size = CharacterPieces::PictureSize(*character);
    // The smaller ratio keeps the whole picture inside the holder: a 600 x 400 picture in a 300 x
    // 400 holder gives 0.5 and 1, so it is scaled by 0.5.
    const float fit = std::min(holder->sizeDelta.x / size.x, holder->sizeDelta.y / size.y);
    picture->Object().SetLocalScale({fit, fit});
    picture->Object().SetActive(true);
    piecePicture = picture;
}

void CharacterPopup::ShowCharacterPiece() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayAudioClip(AudioClipDefine::NEWCHARACTERPIECE);
}

// Once the time is used up this calls Hide on every further frame, which the hiding flag makes
// harmless.
void CharacterPopup::OnFrame() {
    if (mDuration > 0)
        mDuration -= engine::Time::DeltaTime();
    else
        Hide();
}

void CharacterPopup::Hide() {
    if (hiding) return;
    // Set before the sequence starts, so a second call can't start another one.
    hiding = true;
    StartSequence(DelayedHide());
    GameManager::SetState(GameState::Playing);
}

// Does the closing work one frame after Hide: time runs at normal speed again, then the popup is
// hidden.
engine::Sequence CharacterPopup::DelayedHide() {
    co_await engine::NextFrame();
    engine::Time::SetTimeScale(1);
    PopupUI::Instance()->Hide<CharacterPopup>();
    // Outside the tutorial the closing ends here and play goes on in the same scene.
    if (Global::Instance()->GameData().GameMode() != GameMode::Tutorial) co_return;
    // AfterTutorialHome is handed over as the callback that opens the shop and starts its
    // tutorial.
    Global::Instance()->GoHomeScene(AfterTutorialHome, false);
}
