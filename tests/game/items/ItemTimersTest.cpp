// The item timers, their icons and the time-trial clock, on an item controller of its own.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/board/BoardItems.h"
#include "game/flow/GameManager.h"
#include "game/flow/Global.h"
#include "game/items/ItemController.h"

namespace {

// Builds an ItemController in a bare test world, steps it in frames of a sixtieth of a second, and
// reads back its timers, icons, sweep fill and clock text. The fixture sets the game state and
// mode first, wires the icons, masks and text by hand, then steps once, so a test body starts on a
// controller that has already run a frame. Tests act through the controller and check its members
// or the static BoardItems view of it. The derived fixtures change the game mode and, where they
// are parameterised, take their values from the case.
constexpr double kFrame = 1.0 / 60;

class ItemTimers : public ::testing::Test {
  protected:
    // The state and mode are global, so they are set for each test, before the controller exists.
    // Endless is the default because the item timers run in that mode.
    explicit ItemTimers(GameMode mode = GameMode::Endless) {
        GameManager::SetState(GameState::Playing);
        Global::Instance()->GameData().SetGameMode(mode);
        engine::World& world = harness.GetWorld();
        engine::UiRect& root = engine::CreateCanvas(world, "Ui").GetRect();
        items = world.CreateObject("Items").AddComponent<ItemController>();
        items->mIconPoint = Icon(root, "IconPoint", items->mMaskIconPoint);
        items->mIconSight = Icon(root, "IconSight", items->mMaskIconSight);
        items->mSpritesIconPoint = {"x2", "x3", "x4"};
        text = engine::CreateUiObject(root, "Text").Object().AddComponent<engine::UiText>();
        items->mTxtCountDown = text;
        // The icon, mask and text references have to be in place before this first step. The icons
        // are expected to be hidden once it is over.
        harness.Step();
    }
    // The state outlives the fixture, so a leftover Playing would carry into the next test in the
    // same process.
    ~ItemTimers() override { GameManager::SetState(GameState::None); }

    // The mask becomes a child of the icon and goes out through the weak reference, while the
    // returned image sits on the parent. Switching the parent off therefore hides both.
    static engine::UiImage* Icon(engine::UiRect& root, const char* name,
                                 engine::Weak<engine::UiImage>& mask) {
        engine::UiRect& rect = engine::CreateUiObject(root, name);
        mask = engine::CreateUiObject(rect, "Mask").Object().AddComponent<engine::UiImage>();
        return rect.Object().AddComponent<engine::UiImage>();
    }

    // Rounds to whole frames. 14.5 s is 870 frames, and the added 0.5 keeps a quotient such as
    // 869.9999 from being cut to 869.
    void Seconds(double seconds) { harness.Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
    bool PointIconShown() const { return items->mIconPoint->Object().ActiveSelf(); }
    bool SightIconShown() const { return items->mIconSight->Object().ActiveSelf(); }
    float PointFill() const { return items->mMaskIconPoint->fillAmount; }
    float SightFill() const { return items->mMaskIconSight->fillAmount; }

    engine::testing::Harness harness;
    ItemController* items = nullptr;
    engine::UiText* text = nullptr;
};

TEST_F(ItemTimers, StartsWithNoItemAndRegistersForTheBoard) {
    EXPECT_EQ(BoardItems::Current(), items);
    EXPECT_EQ(BoardItems::CurrentCoefficient(), 1);
    EXPECT_FALSE(PointIconShown());
    EXPECT_FALSE(SightIconShown());
    // Switching the object off is enough to end the registration; the component itself still
    // exists.
    items->Object().SetActive(false);
    EXPECT_EQ(BoardItems::Current(), nullptr);
}

TEST_F(ItemTimers, MultiplierRunsThirtySecondsWithItsIconFillingUp) {
    items->UseItemMulPoints(2);
    EXPECT_TRUE(PointIconShown());
    EXPECT_EQ(items->mIconPoint->texture, "x2");
    EXPECT_EQ(BoardItems::CurrentCoefficient(), 2);
    Seconds(15);
    EXPECT_NEAR(PointFill(), 0.5f, 0.01f);
    // This brings the total to 29.5 s, half a second short of the limit, and the next wait ends
    // half a second past it. The margin keeps summed float error from deciding the result.
    Seconds(14.5);
    EXPECT_EQ(items->Coefficient(), 2);
    EXPECT_TRUE(PointIconShown());
    Seconds(1);
    EXPECT_EQ(items->Coefficient(), 1);
    EXPECT_FALSE(items->IsUseItemMulPoint());
    EXPECT_FALSE(PointIconShown());
    EXPECT_EQ(PointFill(), 0);
    // The timer returns to zero at the end, so the next multiplier gets its full time.
    EXPECT_EQ(items->timeMulPoint, 0);
}

TEST_F(ItemTimers, NewMultiplierReplacesTheOldForTheRestOfItsTime) {
    items->UseItemMulPoints(2);
    Seconds(20);
    // The second call changes the factor and the sprite but not the elapsed time. With 20 s used,
    // 10 s remain: the factor is still 3 at 29.5 s and back to 1 at 30.5 s.
    items->UseItemMulPoints(3);
    EXPECT_EQ(items->mIconPoint->texture, "x3");
    EXPECT_EQ(items->Coefficient(), 3);
    Seconds(9.5);
    EXPECT_EQ(items->Coefficient(), 3);
    Seconds(1);
    EXPECT_EQ(items->Coefficient(), 1);
}

TEST_F(ItemTimers, SightRunsSixtySecondsBesideTheMultiplier) {
    items->ActiveItemSight();
    items->UseItemMulPoints(4);
    EXPECT_TRUE(BoardItems::SightOn());
    EXPECT_TRUE(SightIconShown());
    // Past the multiplier's 30 s but only about halfway through the sight's 60 s, so the two
    // timers must be independent.
    Seconds(30.5);
    EXPECT_FALSE(BoardItems::MulPointOn());
    EXPECT_TRUE(BoardItems::SightOn());
    EXPECT_NEAR(SightFill(), 30.5f / 60, 0.01f);
    Seconds(30);
    EXPECT_FALSE(BoardItems::SightOn());
    EXPECT_FALSE(SightIconShown());
    EXPECT_EQ(SightFill(), 0);
}

TEST_F(ItemTimers, SightCanStartAgainAfterItEnds) {
    items->ActiveItemSight();
    Seconds(61);
    ASSERT_FALSE(items->IsUseItemSight());
    items->ActiveItemSight();
    Seconds(1);
    EXPECT_TRUE(SightIconShown());
    // A restart counts from zero. The tolerance is a little more than one frame of 0.0167 s.
    EXPECT_NEAR(items->timeSight, 1, 0.02f);
}

TEST_F(ItemTimers, TimersHoldWhileTheGameIsNotPlaying) {
    items->UseItemMulPoints(2);
    GameManager::SetState(GameState::Pausing);
    // Longer than the multiplier's 30 s, so it would have run out if paused frames counted.
    Seconds(40);
    EXPECT_EQ(items->Coefficient(), 2);
    EXPECT_EQ(items->timeMulPoint, 0);
}

struct ModeCase {
    const char* name;
    GameMode mode;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. A failure then prints the case name instead of raw bytes.
void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class ItemTimersOutsideEndless : public ItemTimers, public ::testing::WithParamInterface<ModeCase> {
  protected:
    // GetParam is static and set before the fixture is built, so it can be used here although the
    // parameter base is constructed after ItemTimers.
    ItemTimersOutsideEndless() : ItemTimers(GetParam().mode) {}
};

TEST_P(ItemTimersOutsideEndless, ItemsStayOnWithoutTiming) {
    items->UseItemMulPoints(3);
    items->ActiveItemSight();
    // Outlasts both the 30 s and the 60 s limit, so an item that was being timed would be off by
    // now.
    Seconds(70);
    EXPECT_EQ(items->Coefficient(), 3);
    EXPECT_TRUE(items->IsUseItemSight());
    EXPECT_EQ(items->timeMulPoint, 0);
    EXPECT_EQ(items->timeSight, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, ItemTimersOutsideEndless,
                         ::testing::Values(ModeCase{"TimeTrail", GameMode::TimeTrail},
                                           ModeCase{"Tutorial", GameMode::Tutorial}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClockCase {
    const char* name;
    float seconds;
    const char* text;
};

void PrintTo(const ClockCase& c, std::ostream* out) {
    *out << c.name;
}

class TimeTrailClock : public ItemTimers, public ::testing::WithParamInterface<ClockCase> {
  protected:
    TimeTrailClock() : ItemTimers(GameMode::TimeTrail) {}
};

TEST_P(TimeTrailClock, ShowsMinutesAndTwoDigitSeconds) {
    items->SetStartCount(true);
    // Written directly to avoid stepping through minutes of play. Counting has to be on, as the
    // clock otherwise stands still.
    items->mTimeModeTime = GetParam().seconds;
    // One millisecond refreshes the text without reaching the next second: 59.9 becomes 59.901 and
    // still shows 59.
    harness.Step(1, 0.001);
    EXPECT_EQ(text->text, GetParam().text);
}

// Seconds are cut, not rounded, and padded to two digits, while minutes are not padded. 65.5 s is
// one minute and 5.5 s, shown as "1 : 05".
INSTANTIATE_TEST_SUITE_P(Times, TimeTrailClock,
                         ::testing::Values(ClockCase{"Start", 0, "0 : 00"},
                                           ClockCase{"FiveSeconds", 5.2f, "0 : 05"},
                                           ClockCase{"TenSeconds", 10, "0 : 10"},
                                           ClockCase{"LastSecondOfAMinute", 59.9f, "0 : 59"},
                                           ClockCase{"OneMinute", 60, "1 : 00"},
                                           ClockCase{"OneMinuteFive", 65.5f, "1 : 05"},
                                           ClockCase{"TenMinutes", 600, "10 : 00"}),
                         [](const auto& info) { return std::string(info.param.name); });

class TimeTrailClockBeforeStart : public ItemTimers {
  protected:
    TimeTrailClockBeforeStart() : ItemTimers(GameMode::TimeTrail) {}
};

TEST_F(TimeTrailClockBeforeStart, StandsAtZeroUntilTheGridReachesTheLine) {
    Seconds(3);
    EXPECT_EQ(text->text, "0 : 00");
    EXPECT_EQ(items->TimeModeTime(), 0);
    items->SetStartCount(true);
    Seconds(2.5);
    EXPECT_NEAR(items->TimeModeTime(), 2.5f, 0.02f);
    // 2.5 s is cut down to 2, and the three seconds before the start add nothing.
    EXPECT_EQ(text->text, "0 : 02");
}

}  // namespace
