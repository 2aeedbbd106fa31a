/*
 * Runs the play screen around a game: it places the top and bottom bars, creates the second
 * character, opens the pause popup and plays the ending. OnCreate makes character 2 before OnStart
 * scales both characters for wide boards. A banner event, heard while the screen is active, moves
 * the top bar and resizes the strip through CoverTop. GameOver starts a sequence that waits out a
 * running shake, requests its own, and hands it a callback that plays the animations and empties
 * the board.
 */
#include "game/flow/screens/GamePlayController.h"

#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/board/Board.h"
#include "game/board/CameraEffect.h"
#include "game/board/Egg.h"
#include "game/collection/CharacterResource.h"
#include "game/flow/CameraController.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/GameManager.h"
#include "game/flow/Global.h"
#include "game/flow/SceneSearch.h"
#include "game/save/PrefData.h"
#include "game/services/AdsManager.h"
#include "game/services/GameHelper.h"
#include "game/sound/AudioClipDefine.h"
#include "game/sound/SoundManager.h"
#include "game/ui/PausePopup.h"
#include "game/ui/PopupUI.h"
#include "game/ui/ReferenceFrame.h"

namespace {

// The top strip reaches this many pixels below the unsafe band.
constexpr float kCoverMargin = 20;
constexpr const char* kGameOverAnimation = "anim_game_over";

// A null character, or one without a skeleton, is passed over quietly, so callers need not check
// first.
void PlayGameOverAnimation(engine::SceneObject* character, bool loop) {
    if (!character) return;
    if (auto* skeleton = character->GetComponent<engine::SkeletonAnimation>())
        skeleton->SetAnimation(0, kGameOverAnimation, loop);
}

// Turning round about the vertical axis mirrors the picture.
void TurnAround(engine::SceneObject& character) {
    // A sprite toggles its own flip flag; anything else, such as a skeleton, gets its x scale
    // negated, which keeps the size set for wide screens. A second call turns the character back.
    if (auto* sprite = character.GetComponent<engine::SpriteRenderer>())
        sprite->flipX = !sprite->flipX;
    else
        character.SetLocalScale({-character.LocalScale().x, character.LocalScale().y});
}

// Multiplies the present scale, so it must run once per character: a board scale of 1.2 gives a
// factor of 1.08. At 1.1 or below, or with no board, the size stays as it is.
void ScaleForWideScreen(engine::SceneObject* character) {
    const Board* board = Board::Instance();
    const float scale = board ? board->Scale() : 1;
    if (character && scale > 1.1f)
        character->SetLocalScale(character->LocalScale() * (scale * 0.9f));
}

}  // namespace

GamePlayController* GamePlayController::Instance() {
    if (!instance) instance = FindInScene<GamePlayController>();
    return instance.Get();
}

float GamePlayController::Convert(float value) const {
    return ReferenceFrame::PixelsToUnits(value, Object());
}

void GamePlayController::OnCreate() {
    const engine::Vec2 ratio = ReferenceFrame::MatchCanvas(Object());
    sx = ratio.x;
    sy = ratio.y;
    const float topInset = GameHelper::GetHightIpx();
    // Both bars shift from where the scene put them, the top one down and the bottom one up, so
    // this belongs in the one-time creation step; a repeat would add the insets again.
    if (engine::UiRect* bar = top.Get()) bar->anchoredPosition.y -= Convert(topInset);
    if (engine::UiRect* bar = bottom.Get())
        bar->anchoredPosition.y += Convert(GameHelper::GetHightSafeArea());
    CreateCharacter2();
    CoverTop(topInset);
    // A banner already up (a replay from the result screen) is not reported again.
    if (const AdsManager* ads = AdsManager::Instance(); ads && ads->BannerOnScreen())
        OnEventShowBanner();
}

void GamePlayController::CreateCharacter2() {
    const Character* chosen = CharacterResource::Instance().CurrentCharacter();
    if (!chosen || !mCharacter) return;
    engine::SceneObject& character =
        Object().GetWorld().CreateObject("Character2", mCharacter.Get());
    character.AddComponent<engine::SkeletonAnimation>(chosen->mSkeletonDataAsset,
                                                      mCharacter2SortingOrder);
    mCharacter2 = &character;
}

void GamePlayController::OnActivate() {
    SubManager::OnActivate();
    // Paired with the removal in OnDeactivate: the dispatcher is given this object's pointer, so
    // the registration must not outlive the active screen.
    EventDispatcher::Instance().AddListener(EventKey::ON_BANNER_ADS_SHOWED, this,
                                            &GamePlayController::OnEventShowBanner);
}

void GamePlayController::OnDeactivate() {
    SubManager::OnDeactivate();
    EventDispatcher::Instance().RemoveListener(EventKey::ON_BANNER_ADS_SHOWED, this,
                                               &GamePlayController::OnEventShowBanner);
}

void GamePlayController::OnStart() {
    ScaleForWideScreen(mCharacter1.Get());
    ScaleForWideScreen(mCharacter2.Get());
}

// The position is set outright, not shifted, so repeated banner events do not add up. With a bar
// 100 high and a banner and inset worth 60 units, y becomes -50 - 60 = -110.
void GamePlayController::OnEventShowBanner() {
    AdsManager* ads = AdsManager::Instance();
    const float banner = ads ? ads->GetHeightBanner() : 0;
    const float topInset = GameHelper::GetHightIpx();
    if (engine::UiRect* bar = top.Get())
        bar->anchoredPosition = {bar->anchoredPosition.x,
                                 -bar->Height() * 0.5f - Convert(banner + topInset)};
    CoverTop(banner + topInset);
}

void GamePlayController::CoverTop(float pixels) {
    engine::UiRect* strip = mThanhChan.Get();
    if (!strip) return;
    // The size comes first because the offset below reads the new height. At one unit per pixel,
    // 80 pixels give a strip 100 high, placed at y = -50.
    strip->SetSize({strip->Width(), Convert(pixels + kCoverMargin)});
    strip->anchoredPosition = {0, -strip->Height() * 0.5f};
}

void GamePlayController::GameOver(float delay) {
    SubManager::GameOver(delay);
    StartSequence(ShakeThenDropEggs());
}

engine::Sequence GamePlayController::ShakeThenDropEggs() {
    CameraEffect* shake = CameraEffect::Instance();
    while (shake && shake->IsShaking()) {
        co_await engine::NextFrame();
        // Fetched again after each frame, since the camera effect may have gone while the sequence
        // was suspended.
        shake = CameraEffect::Instance();
    }
    // The callback may run well after this function has finished, so it holds the screen weakly
    // and does nothing once the screen is destroyed.
    const engine::Weak<GamePlayController> self = this;
    const auto end = [self] {
        if (!self) return;
        PlayGameOverAnimation(self->mCharacter1.Get(), false);
        self->PlayAnimGameOverChar2();
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlayAudioClip(AudioClipDefine::ALLEGGSFALLDOWN);
        self->EffectEatEggGameOver();
    };
    // Without a camera effect the ending runs at once, so the eggs still fall.
    if (shake)
        shake->EffCamera(end, {});
    else
        end();
}

void GamePlayController::EffectEatEggGameOver() {
    Board* board = Board::Instance();
    if (!board) return;
    // Works on a copy of the map's entries, because erasing from the map while walking it would
    // invalidate the iterator in use.
    std::vector<std::pair<Node, Egg*>> eggs(board->dictionNode.begin(), board->dictionNode.end());
    for (auto& [cell, egg] : eggs) {
        // The cell is emptied before its egg is told to fall, so the map no longer lists an egg
        // that is already dropping. A cell with a null egg is just erased.
        board->dictionNode.erase(cell);
        if (egg) board->DeactivateBubbleFallDown(*egg);
    }
}

// The move depends on the equipped character's id: some only play the animation, two also turn and
// travel, and an id outside 1 to 6 does nothing.
void GamePlayController::PlayAnimGameOverChar2() {
    engine::SceneObject* character = mCharacter2.Get();
    if (!character) return;
    switch (PrefData::GetCurCharacter2()) {
        case 1:
        case 3:
        case 4:
        case 6:
            PlayGameOverAnimation(character, false);
            break;
        case 2: {
            PlayGameOverAnimation(character, false);
            TurnAround(*character);
            const float x = character->Position().x;
            // Goes a quarter of the way from x to the camera width: with width 4 and x 2 the
            // target is 2.5.
            engine::Tweens::LocalMoveX(*character, (CameraController::width - x) * 0.25f + x,
                                       0.83f);
            break;
        }
        case 5:
            // Looped, unlike the others, so the animation keeps running during the one-second move
            // to two units past the camera width.
            PlayGameOverAnimation(character, true);
            TurnAround(*character);
            engine::Tweens::LocalMoveX(*character, CameraController::width + 2, 1);
            break;
        default:
            break;
    }
}

void GamePlayController::ShowPauseUI() {
    // An ended game, or one under a popup of its own (the revival offer), has nothing to pause.
    if (!GameManager::IsPlaying() || PopupUI::Instance()->ActivingCount() != 0) return;
    if (Global::Instance()->GameData().GameMode() == GameMode::Tutorial) return;
    // Show fills this pointer in; if it stays null, `pause` ends up empty and the back key treats
    // the popup as closed.
    PausePopup* shown = nullptr;
    PopupUI::Instance()->Show(shown, {}, ShowType::DissmissCurrent);
    pause = shown;
}

void GamePlayController::OnFrame() {
    if (!engine::Input::BackPressed()) return;
    // Being alive is not enough: a popup object that exists but is hidden counts as closed, and
    // the key then tries to open the pause again.
    if (PausePopup* open = pause.Get(); open && open->Object().ActiveInHierarchy())
        open->Hide();
    else
        ShowPauseUI();
}
