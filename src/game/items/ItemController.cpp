/*
 * Advances the item timers and the Pteranodon countdown in Endless mode, or the clock in time
 * trial, and only while the game is playing. A flight goes from ItemEggColor through
 * SpawnPteranodon to OnFlightEnd. If a shot hits the egg, isItemColorHasExist drops and the flyer
 * hurries off; if the flag is still up at the end, the board gains a colour. The flag says that
 * the carried egg is undecided, mTweenKL that a flyer is in the air, and the countdown waits for
 * both to clear.
 */
#include "game/items/ItemController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/board/Board.h"
#include "game/board/DestroyEffect.h"
#include "game/board/Egg.h"
#include "game/board/EggLayers.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPoolExtensions.h"
#include "game/flow/SceneSearch.h"
#include "game/flow/screens/GamePlayController.h"
#include "game/items/ItemTutorial.h"
#include "game/items/KhunglongbayController.h"
#include "game/save/PrefData.h"
#include "game/sound/AudioClipDefine.h"
#include "game/sound/SoundManager.h"
#include "game/ui/TextTalk.h"

namespace {

constexpr const char* kPteranodonComing = "Pteranodon Coming !!";
// A hit Pteranodon leaves this much faster; each hit shortens the next flight while it lasts.
constexpr float kFleeTimeScale = 3;
constexpr float kFlightCut = 0.2f;
constexpr float kShortestCutFlight = 0.5f;
// Interface units per world unit of the reference layout.
constexpr float kUnitsPerWorld = 100;

void PlaySound(const char* name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioClip(name);
}

void SetFill(const engine::Weak<engine::UiImage>& mask, float amount) {
    if (engine::UiImage* image = mask.Get()) image->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void ShowIcon(const engine::Weak<engine::UiImage>& icon, bool show) {
    if (engine::UiImage* image = icon.Get()) image->Object().SetActive(show);
}

engine::UiRect* RectOf(const engine::Weak<engine::UiImage>& image) {
    return image ? image->Object().GetComponent<engine::UiRect>() : nullptr;
}

}  // namespace

ItemController* ItemController::Instance() {
    // The search runs whenever the handle is empty; OnCreate fills it first if the controller is
    // created before anyone asks.
    if (!instance) instance = FindInScene<ItemController>();
    return instance.Get();
}

void ItemController::SetIsUseItemSight(bool value) {
    isUseItemSight = value;
    ShowIcon(mIconSight, value);
}

void ItemController::SetIsUseItemMulPoint(bool value) {
    isUseItemMulPoint = value;
    ShowIcon(mIconPoint, value);
}

void ItemController::OnCreate() {
    if (!instance) instance = this;
}

void ItemController::OnActivate() {
    BoardItems::Register(this);
}

void ItemController::OnDeactivate() {
    BoardItems::Unregister(this);
}

void ItemController::OnStart() {
    CreatePool(mEffectBoom, kEffectBoomPoolSize);
    CreatePool(mKhungLongBay, kKhungLongBayPoolSize);
    mTimeModeTime = timeMulPoint = timeSight = 0;
    SetCoefficient(1);
    time = mTimeSpawn;
    mMinute = mSecond = 0;
    SetIsUseItemMulPoint(false);
    SetIsUseItemSight(false);
    mDurationMoveItemEggColor = mDefaultDuration;
    PlaceIcons();
    FindTalkOfCharacter2();
}

void ItemController::PlaceIcons() {
    const float W = CameraController::width;
    const float yG = mLineGameOver ? mLineGameOver->Position().y : 0;
    // Interface units are used from here on. With W = 3, yG = -2 and both icons 80 wide, y is
    // -250, the point icon's middle is at -260 + 40 = -220 and the sight icon's at -210 + 40 + 40
    // = -130, which leaves a gap of 10 between them.
    const float y = (yG - 0.5f) * kUnitsPerWorld;
    engine::UiRect* point = RectOf(mIconPoint);
    const float pointWidth = point ? point->Width() : 0;
    if (point) point->anchoredPosition = {(0.4f - W) * kUnitsPerWorld + pointWidth / 2, y};
    if (engine::UiRect* sight = RectOf(mIconSight))
        sight->anchoredPosition = {
            (0.9f - W) * kUnitsPerWorld + sight->Width() / 2 + pointWidth / 2, y};
}

void ItemController::FindTalkOfCharacter2() {
    const GamePlayController* screen = GamePlayController::Instance();
    const engine::SceneObject* character = screen ? screen->Character2() : nullptr;
    if (!character || character->Children().empty()) return;
    // Only the first child is looked at; if it has no TextTalk, the one set in the scene stays in
    // use.
    if (auto* talk = character->Children().front()->GetComponent<TextTalk>()) mTxtTalkChar2 = talk;
}

void ItemController::OnFrame() {
    if (!GameManager::IsPlaying()) return;
    const float dt = engine::Time::DeltaTime();
    switch (Board::Mode()) {
        case GameMode::Endless:
            RunItemTimers(dt);
            RunPteranodonCountdown(dt);
            break;
        case GameMode::TimeTrail:
            RunClock(dt);
            break;
        default:
            break;
    }
}

void ItemController::RunItemTimers(float dt) {
    if (isUseItemMulPoint) {
        // The step that passes the duration still draws the mask, and the item ends on the
        // following frame. SetFill clamps, so 30.02 s of 30 simply shows as full.
        if (timeMulPoint <= kDurationMulPoint) {
            timeMulPoint += dt;
            SetFill(mMaskIconPoint, timeMulPoint / kDurationMulPoint);
        } else {
            SetCoefficient(1);
            timeMulPoint = 0;
            SetFill(mMaskIconPoint, 0);
            SetIsUseItemMulPoint(false);
        }
    }
    if (isUseItemSight) {
        if (timeSight <= kDurationSight) {
            timeSight += dt;
            SetFill(mMaskIconSight, timeSight / kDurationSight);
        } else {
            timeSight = 0;
            SetFill(mMaskIconSight, 0);
            SetIsUseItemSight(false);
        }
    }
}

void ItemController::RunPteranodonCountdown(float dt) {
    const Board* board = Board::Instance();
    // The countdown stands still during a flight, which keeps to the single flyer in the pool.
    if (!board || isItemColorHasExist || mTweenKL) return;
    // The colour count doubles as the index of the next template: with 6 templates and a count of
    // 4 the next egg is mEggs[4], and at a count of 6 there is none left to bring.
    if (board->mNumber_Color_Random >= static_cast<int>(board->mEggs.size())) return;
    if (time > 0) {
        time -= dt;
        ShowCountDown();
        return;
    }
    time = mTimeSpawn;
    ShowCountDown();
    if (PrefData::TutorialDragonFly()) {
        ItemEggColor();
        return;
    }
    // When the tutorial comes up, the launch is left to the closing of its step. The mark is
    // written either way, so the explanation is tried once.
    const bool explained = ShowPteranodonTutorial();
    PrefData::SetTutorialDragonFly(1);
    if (!explained) ItemEggColor();
}

void ItemController::ShowCountDown() {
    if (engine::UiText* text = mTxtCountDown.Get())
        text->text = std::to_string(static_cast<int>(time));
}

void ItemController::RunClock(float dt) {
    if (mStartCount) {
        mTimeModeTime += dt;
        // 125.7 s gives minute 2 and second 5, written as "2 : 05". While mStartCount is false the
        // values stand still, but the text is still written.
        mMinute = static_cast<int>(mTimeModeTime / 60);
        mSecond = static_cast<int>(std::fmod(mTimeModeTime, 60.0f));
    }
    if (engine::UiText* text = mTxtCountDown.Get()) text->text = ClockText(mMinute, mSecond);
}

std::string ItemController::ClockText(int minute, int second) {
    return std::to_string(minute) + (second < 10 ? " : 0" : " : ") + std::to_string(second);
}

void ItemController::UseItemMulPoints(int point) {
    SetIsUseItemMulPoint(true);
    // The pictures start at x2, so x3 takes index 1. A value outside the list keeps the old
    // picture, yet its coefficient still applies.
    const int picture = point - 2;
    if (engine::UiImage* icon = mIconPoint.Get();
        icon && picture >= 0 && picture < static_cast<int>(mSpritesIconPoint.size()))
        icon->texture = mSpritesIconPoint[picture];
    SetCoefficient(point);
}

void ItemController::ActiveItemSight() {
    SetIsUseItemSight(true);
}

void ItemController::UseItemPushEggs() {
    if (Board* board = Board::Instance()) StartSequence(board->PushMatrixEgg());
}

void ItemController::UseItemBoom() {
    PlaySound(AudioClipDefine::BOMBSOUND);
    UseItemPushEggs();
}

void ItemController::ShowEffectBoom(engine::SceneObject* parent, engine::Vec2 localPosition) {
    engine::SceneObject* effect = Spawn(mEffectBoom, parent, localPosition);
    if (!effect) return;
    effect->SetActive(true);
    if (auto* life = effect->GetComponent<DestroyEffect>()) life->DeactiveEffect();
}

void ItemController::ItemEggColor() {
    Board* board = Board::Instance();
    // Callers may come here without passing the countdown's checks, so a flight under way or a
    // missing colour is ruled out again.
    if (!board || mTweenKL || !mKhungLongBay) return;
    const int colour = board->mNumber_Color_Random;
    if (colour < 0 || colour >= static_cast<int>(board->mEggs.size())) return;
    // Raised before the spawn, because SpawnPteranodon lowers it again when the flyer or the egg
    // cannot be made.
    isItemColorHasExist = true;
    if (TextTalk* talk = mTxtTalkChar2.Get()) talk->SetText(kPteranodonComing);
    PlaySound(AudioClipDefine::SOUND_KLB);
    SpawnPteranodon();
}

// Relies on ItemEggColor having checked the board, the flyer's template and the colour index; they
// are used here unchecked.
void ItemController::SpawnPteranodon() {
    Board& board = *Board::Instance();
    const float H = CameraController::size;
    const float W = CameraController::width;
    engine::SceneObject* flyer = Spawn(mKhungLongBay, &Object(), {0, -H});
    auto* carrier = flyer ? flyer->GetComponent<KhunglongbayController>() : nullptr;
    if (!carrier) {
        engine::LogError("[ItemController] The Pteranodon template makes no flyer");
        // With no flight there is no later step to lower the flag, and the countdown would wait
        // for good.
        isItemColorHasExist = false;
        if (flyer) Recycle(flyer);
        return;
    }
    khunglongbay = flyer;
    mEggColor = board.mNumber_Color_Random;
    engine::SceneObject* eggObject = Spawn(board.mEggs[mEggColor]);
    if (Egg* egg = eggObject ? eggObject->GetComponent<Egg>() : nullptr) {
        egg->Reset();
        eggObject->SetTag(EggTags::ItemEggFly);
        eggObject->SetLayer(EggLayers::ItemEggFly);
        // The drawing order has to be read before SetLayer changes it, since RecycleEggFly gives
        // it back.
        if (auto* sprite =
                egg->mImage_Egg ? egg->mImage_Egg->GetComponent<engine::SpriteRenderer>() : nullptr)
            mEggFlyOrder = sprite->sortingOrder;
        egg->SetLayer(mLayerItemEgg);
        egg->SetActiveCollider(true);
        egg->SetIsItemEggFly(true);
        mEggFly = egg;
        carrier->SetPosEgg(*egg);
    } else {
        // Without its egg the flight still runs; it only brings nothing.
        engine::LogError("[ItemController] Colour template {} makes no egg", mEggColor);
        // With the flag down, OnFlightEnd adds no colour.
        isItemColorHasExist = false;
    }
    const float s = board.sizeBubble;
    const float h = board.sizeYBubble;
    // A zigzag up the view, turning two sizeBubble short of either side and leaving at the top
    // middle. With W = 3, H = 5, s = 0.5 and h = 0.45 the first points are (-2, -3.2) and (2,
    // -1.85).
    const std::array<engine::Vec2, 6> path{engine::Vec2{2 * s - W, 4 * h - H},
                                           {W - 2 * s, 7 * h - H},
                                           {2 * s - W, 11 * h - H},
                                           {W - 2 * s, 15 * h - H},
                                           {2 * s - W, 19 * h - H},
                                           {0, H}};
    mTweenKL = engine::Tweens::MovePath(*flyer, path, mDurationMoveItemEggColor,
                                        engine::PathKind::CatmullRom)
                   .SetEase(engine::Ease::Linear)
                   .OnComplete([this] { OnFlightEnd(); });
}

void ItemController::OnFlightEnd() {
    if (mTweenKL) mTweenKL->SetTimeScale(1);
    mTweenKL.reset();
    // The flag still being up means that no shot hit the egg. The egg must be recycled before the
    // flyer, here or earlier at the hit, because it hangs under the flyer and would go into the
    // pool with it.
    if (isItemColorHasExist) AddNewEggColor();
    Recycle(khunglongbay.Get());
    khunglongbay = nullptr;
}

void ItemController::SetDeaciveItemEggColor() {
    // Two shots touching the egg in one step hit it once.
    if (!isItemColorHasExist) return;
    // From the default 7 s, hits bring the flight to 6.8, 6.6 and so on down to 0.4 s, where the
    // test stops further cuts. A delivered colour restores the default.
    if (mDurationMoveItemEggColor >= kShortestCutFlight) mDurationMoveItemEggColor -= kFlightCut;
    isItemColorHasExist = false;
    // The flight is hurried, not stopped, so OnFlightEnd still runs and recycles the flyer: 3 s of
    // remaining flight take 1 s.
    if (mTweenKL && mTweenKL->IsActive()) mTweenKL->SetTimeScale(kFleeTimeScale);
    RecycleEggFly();
}

void ItemController::AddNewEggColor() {
    PlaySound(AudioClipDefine::ADD_EGG);
    // The egg carried was the template at the old count, so raising the count by one takes in just
    // that colour.
    if (Board* board = Board::Instance()) ++board->mNumber_Color_Random;
    isItemColorHasExist = false;
    mDurationMoveItemEggColor = mDefaultDuration;
    RecycleEggFly();
}

void ItemController::RecycleEggFly() {
    Egg* egg = mEggFly.Get();
    // Emptying the handle first makes a second call do nothing, so the egg is not returned to the
    // pool twice.
    mEggFly = nullptr;
    if (!egg) return;
    // The egg goes back to the pool as a plain egg, drawn at its template's order again.
    egg->SetLayer(mEggFlyOrder);
    Recycle(&egg->Object());
}
