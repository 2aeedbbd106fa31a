#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Tween.h"
#include "game/board/BoardItems.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine
class Egg;
class TextTalk;

// The item state of a game: the score multiplier and the sight with their timers and icons,
// the push and the bomb, the time-trial clock, and the Pteranodon that brings a new colour.
// Registers itself as the board's items while active.
class ItemController : public engine::Component, public BoardItems {
  public:
    static inline engine::Weak<ItemController> instance;
    // Found in the loaded scene on first use.
    static ItemController* Instance();

    static constexpr float kDurationMulPoint = 30;
    static constexpr float kDurationSight = 60;
    static constexpr int kEffectBoomPoolSize = 2;
    static constexpr int kKhungLongBayPoolSize = 1;  // one flight at a time

    // Scene values.
    engine::Template* mEffectBoom = nullptr;     // the bomb explosion
    engine::Weak<engine::UiText> mTxtCountDown;  // next Pteranodon (Endless) or the clock
    float mTimeSpawn = 40;                       // seconds between Pteranodons
    float mDefaultDuration = 7;                  // flight time at start and after a new colour
    int mLayerItemEgg = 40;                      // drawing order of the carried egg
    engine::Template* mKhungLongBay = nullptr;   // the Pteranodon
    engine::Weak<engine::SceneObject> mLineGameOver;
    engine::Weak<engine::UiImage> mMaskIconPoint;
    engine::Weak<engine::UiImage> mMaskIconSight;
    engine::Weak<engine::UiImage> mIconPoint;
    engine::Weak<engine::UiImage> mIconSight;
    std::vector<std::string> mSpritesIconPoint;  // x2, x3, x4
    engine::Weak<TextTalk> mTxtTalkChar2;        // replaced by character 2's own at start

    bool isUseItemSight = false;
    bool isUseItemMulPoint = false;
    int mCoefficient = 1;
    float mDurationMoveItemEggColor = 0;
    int mEggColor = -1;
    float time = 0;  // to the next Pteranodon
    float timeMulPoint = 0;
    float timeSight = 0;
    bool isItemColorHasExist = false;
    bool mStartCount = false;
    engine::Weak<Egg> mEggFly;
    engine::Weak<engine::SceneObject> khunglongbay;
    int mMinute = 0;
    int mSecond = 0;
    float mTimeModeTime = 0;
    std::optional<engine::Tween> mTweenKL;  // the flight; empty when none

    // Properties. Writing the two item flags also shows or hides their icons.
    bool IsUseItemSight() const override { return isUseItemSight; }
    void SetIsUseItemSight(bool value);
    bool IsUseItemMulPoint() const override { return isUseItemMulPoint; }
    void SetIsUseItemMulPoint(bool value);
    int Coefficient() const override { return mCoefficient; }
    void SetCoefficient(int value) { mCoefficient = value; }
    bool IsItemColorHasExist() const { return isItemColorHasExist; }
    bool StartCount() const { return mStartCount; }
    void SetStartCount(bool value) override { mStartCount = value; }
    float TimeModeTime() const override { return mTimeModeTime; }

    // Items, started by breaking eggs.
    void UseItemMulPoints(int point) override;
    void ActiveItemSight() override;
    void UseItemPushEggs() override;
    void UseItemBoom() override;
    void ShowEffectBoom(engine::SceneObject* parent, engine::Vec2 localPosition) override;

    // The Pteranodon: launch, its egg hit by a shot, and the colour it brings.
    void ItemEggColor();
    void SetDeaciveItemEggColor() override;
    void AddNewEggColor();

    // "M : SS" of the time-trial clock.
    static std::string ClockText(int minute, int second);

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    void OnFrame() override;

  private:
    void PlaceIcons();
    void FindTalkOfCharacter2();
    void RunItemTimers(float dt);
    void RunPteranodonCountdown(float dt);
    void RunClock(float dt);
    void ShowCountDown();
    void SpawnPteranodon();
    void OnFlightEnd();
    void RecycleEggFly();

    int mEggFlyOrder = 0;  // the carried egg's own drawing order, given back when it goes
};
