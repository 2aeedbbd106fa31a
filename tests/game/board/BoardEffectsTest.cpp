// The camera shake and the self-removing effect object.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/World.h"
#include "engine/testing/Harness.h"
#include "game/board/CameraEffect.h"
#include "game/board/DestroyEffect.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/ObjectPoolExtensions.h"
#include "game/flow/PoolManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Puts a CameraEffect on a camera object and runs one step, so that each test begins with a
// component that has already been through a frame.
class CameraShake : public ::testing::Test {
  protected:
    CameraShake() {
        camera = &harness.GetWorld().CreateObject("Camera");
        effect = camera->AddComponent<CameraEffect>();
        harness.Step();
    }
    // Adding 0.5 rounds to the nearest frame; a bare cast could turn 59.999 frames into 59.
    void Seconds(double seconds) { harness.Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    engine::testing::Harness harness;
    engine::SceneObject* camera = nullptr;
    CameraEffect* effect = nullptr;
};

// The camera starts off centre at 0.2, so a widest value above 0.25 proves a real swing, and the
// end at 0 proves that the shake returns to the origin and not to where it began. The end callback
// is the first argument; the start callback runs inside the call itself.
TEST_F(CameraShake, SwingsSidewaysAndEndsCentredWithItsCallbacks) {
    camera->SetPosition({0.2f, 0});
    int started = 0, ended = 0;
    effect->EffCamera([&] { ++ended; }, [&] { ++started; });
    EXPECT_EQ(started, 1);
    float widest = 0;
    for (int frame = 0; frame < 80; ++frame) {
        harness.Step(1, kFrame);
        widest = std::max(widest, std::abs(camera->Position().x));
        EXPECT_NEAR(camera->Position().y, 0, 0.05f);
    }
    EXPECT_GT(widest, 0.25f);
    EXPECT_LT(widest, 0.45f);
    Seconds(1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(effect->mTween.has_value());
    EXPECT_NEAR(camera->Position().x, 0, 1e-4f);
}

// The second request comes one second in, while the first still runs. Neither of its callbacks may
// fire, not even later when the first ends.
TEST_F(CameraShake, SecondRequestDuringAShakeIsDroppedWithItsCallbacks) {
    int firstEnded = 0, secondCalls = 0;
    effect->EffCamera([&] { ++firstEnded; });
    Seconds(1);
    effect->EffCamera([&] { ++secondCalls; }, [&] { ++secondCalls; });
    Seconds(2);
    EXPECT_EQ(firstEnded, 1);
    EXPECT_EQ(secondCalls, 0);
    // Once the first is over a new one runs.
    effect->EffCamera({}, [&] { ++secondCalls; });
    EXPECT_EQ(secondCalls, 1);
}

class SelfRemovingEffect : public ::testing::Test {
  protected:
    SelfRemovingEffect() {
        tpl = &engine::Resources::RegisterTemplate(
            "Tests/Effects/SelfRemoving",
            [](engine::SceneObject& object) { object.AddComponent<DestroyEffect>(); });
        CreatePool(tpl, 1);
        effect = Spawn(tpl, &harness.GetWorld().CreateObject("Parent"));
        harness.Step();
    }
    // Being inactive is not enough: a returned object must also hang under the pool manager again.
    bool Pooled() const {
        return !effect->ActiveSelf() && effect->Parent() == &PoolManager::Instance()->Object();
    }

    engine::testing::Harness harness;
    engine::Template* tpl = nullptr;
    engine::SceneObject* effect = nullptr;
};

// 27 frames are 0.45 s and 33 are 0.55 s, so the two checks bracket the half second.
TEST_F(SelfRemovingEffect, GoesBackToThePoolHalfASecondAfterItIsTold) {
    ASSERT_TRUE(effect->ActiveSelf());
    effect->GetComponent<DestroyEffect>()->DeactiveEffect();
    harness.Step(27, kFrame);
    EXPECT_TRUE(effect->ActiveSelf());
    harness.Step(6, kFrame);
    EXPECT_TRUE(Pooled());
}

// The event must lead to the same delayed return as a direct DeactiveEffect call, hence the same
// 33 frames.
TEST_F(SelfRemovingEffect, DestroyEffectEventTellsEveryActiveEffect) {
    EventDispatcher::Instance().Dispatch(EventKey::DESTROY_EFFECT);
    harness.Step(33, kFrame);
    EXPECT_TRUE(Pooled());
    // Back in the pool it no longer listens: a second event starts nothing on it.
    effect->SetActive(true);
    effect->SetActive(false);
    EventDispatcher::Instance().Dispatch(EventKey::DESTROY_EFFECT);
    EXPECT_FALSE(effect->ActiveSelf());
}

}  // namespace
