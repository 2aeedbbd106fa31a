#include "game/services/Loom.h"

#include "engine/engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/flow/SceneSearch.h"

Loom* Loom::Instance() {
    if (!instance) instance = FindInScene<Loom>();
    if (!instance)
        instance = engine::Engine::Current().GetWorld().CreateObject("Loom").AddComponent<Loom>();
    return instance.Get();
}

void Loom::QueueOnMainThread(Action action) {
    std::lock_guard lock(pendingLock);
    pending.push_back(std::move(action));
}

void Loom::OnCreate() {
    if (!instance) instance = this;
}

void Loom::OnStart() {
    if (instance.Get() == this) MarkStarted();
}

void Loom::MarkStarted() {
    if (started) return;
    started = true;
    Object().GetWorld().MarkPersistent(Object());
}

void Loom::OnFrame() {
    if (!instance) instance = this;
    // A second dispatcher stays idle, so actions still run exactly once and in order.
    if (instance.Get() != this) return;
    MarkStarted();
    {
        std::lock_guard lock(pendingLock);
        current.clear();
        current.swap(pending);
    }
    // Run without the lock: an action may queue the next one, which waits for the next frame.
    for (Action& action : current) action();
}

void Loom::OnDestroy() {
    if (instance.Get() != this) return;
    instance.Reset();
    // Only the end of the world destroys the dispatcher; what is still queued was meant for it.
    std::lock_guard lock(pendingLock);
    pending.clear();
}
