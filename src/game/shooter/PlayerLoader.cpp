/*
 * Fills and advances the slingshot's queue of pooled eggs. The LOAD_EGG_SHOOT event empties the
 * three slots and draws new eggs; SetNextEggShoot then swings the next egg in, and the end of the
 * swing moves the hidden egg up and draws another. `isLoadingEgg` is set for the length of the
 * swing. In the tutorial only the current slot is filled and the queue does not advance.
 */
#include "game/shooter/PlayerLoader.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/board/Board.h"
#include "game/board/Egg.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/Global.h"
#include "game/flow/ObjectPoolExtensions.h"
#include "game/items/ItemTutorial.h"

namespace {

// The next egg swings up and over into the slingshot.
constexpr engine::Vec2 kLoadArc{-0.7f, 0.7f};
constexpr float kLoadSeconds = 0.1f;

bool InTutorial() {
    return Global::Instance()->GameData().GameMode() == GameMode::Tutorial;
}

void Release(engine::Weak<Egg>& slot) {
    if (Egg* egg = slot.Get()) Recycle(&egg->Object());
    slot.Reset();
}

}  // namespace

void PlayerLoader::OnActivate() {
    EventDispatcher::Instance().AddListener(EventKey::LOAD_EGG_SHOOT, this,
                                            &PlayerLoader::LoadEggShoot);
}

void PlayerLoader::OnDeactivate() {
    EventDispatcher::Instance().RemoveListener(EventKey::LOAD_EGG_SHOOT, this,
                                               &PlayerLoader::LoadEggShoot);
}

Egg* PlayerLoader::SpawnRandomEgg(engine::SceneObject* parent,
                                  const engine::Weak<engine::SceneObject>& marker) {
    const Board* board = Board::Instance();
    const int colours = board ? board->mNumber_Color_Random : 0;
    randomEgg = engine::Random::Range(0, colours);
    // The draw is checked against the template list before use. On failure the caller's slot stays
    // empty, so readers of a slot must expect null.
    if (colours <= 0 || randomEgg >= static_cast<int>(mEgg.size()) || !mEgg[randomEgg]) {
        engine::LogError("[PlayerLoader] No egg template for colour {} of {}", randomEgg, colours);
        return nullptr;
    }
    const engine::Vec2 place = marker ? marker->LocalPosition() : engine::Vec2{};
    engine::SceneObject* object = Spawn(mEgg[randomEgg], parent, place);
    Egg* egg = object ? object->GetComponent<Egg>() : nullptr;
    // A pooled egg may have been played before, so it is reset before it joins the queue.
    if (egg) egg->Reset();
    return egg;
}

void PlayerLoader::LoadEggShoot() {
    loadTween.Kill();
    // A new game starts from an empty slingshot; eggs left from an earlier one go back first.
    // An egg still swinging in is both the current and the next one, and goes back once.
    if (mEggShootNext.Get() == mEggShoot.Get()) mEggShootNext.Reset();
    for (engine::Weak<Egg>* slot : {&mEggShoot, &mEggShootNext, &mEggShootReadyNext})
        Release(*slot);
    // The killed swing never reaches FinishLoading, which would have cleared this flag; left set,
    // it would go on blocking releases.
    isLoadingEgg = false;
    mEggShoot = SpawnRandomEgg(mParentEggShoot.Get(), mEggShootPos);
    if (InTutorial()) return;
    mEggShootNext = SpawnRandomEgg(mParentEggShootNext.Get(), mEggShootNextPos);
    mEggShootReadyNext = SpawnRandomEgg(mParentEggShootNext.Get(), mEggShootNextPos);
    if (Egg* prepared = mEggShootReadyNext.Get()) prepared->Object().SetActive(false);
}

void PlayerLoader::SetNextEggShoot() {
    if (InTutorial()) return;
    // Finishing the old swing runs FinishLoading, which moves the queue up, so this must come
    // before the next slot is read.
    loadTween.Kill(true);
    Egg* next = mEggShootNext.Get();
    if (!next) return;
    isLoadingEgg = true;
    mEggShoot = next;
    engine::SceneObject& object = next->Object();
    object.SetParent(mParentEggShoot.Get(), true);
    ExplainItemEgg(next->EggStyle());
    // Read after the change of parent, because the path runs in the new parent's local space. From
    // (1, 0) the first waypoint is (0.3, 0.7).
    const engine::Vec2 start = object.LocalPosition();
    const engine::Vec2 end = mEggShootPos ? mEggShootPos->LocalPosition() : engine::Vec2{};
    const std::array<engine::Vec2, 2> path{start + kLoadArc, end};
    loadTween =
        engine::Tweens::LocalMovePath(object, path, kLoadSeconds, engine::PathKind::CatmullRom)
            .OnComplete([this] { FinishLoading(); });
}

void PlayerLoader::FinishLoading() {
    // The hidden egg must be moved up before its slot is refilled, or the queue would lose it.
    mEggShootNext = mEggShootReadyNext;
    if (Egg* next = mEggShootNext.Get()) next->Object().SetActive(true);
    mEggShootReadyNext = SpawnRandomEgg(mParentEggShootNext.Get(), mEggShootNextPos);
    if (Egg* prepared = mEggShootReadyNext.Get()) prepared->Object().SetActive(false);
    isLoadingEgg = false;
}
