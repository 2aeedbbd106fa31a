#pragma once
// The main-thread dispatcher: any thread queues actions, and the one dispatcher object runs them
// during its next frame update, in the order they were queued.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"

class Loom : public engine::Component {
  public:
    using Action = std::function<void()>;

    // Main thread only: the registered dispatcher, else one found in the scene, else a new
    // object named "Loom" carrying one.
    static Loom* Instance();
    // Any thread. Actions queued while no dispatcher exists wait for the next one.
    static void QueueOnMainThread(Action action);

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

  private:
    void MarkStarted();

    static inline engine::Weak<Loom> instance;
    static inline std::mutex pendingLock;
    static inline std::vector<Action> pending;
    std::vector<Action> current;
    bool started = false;
};
