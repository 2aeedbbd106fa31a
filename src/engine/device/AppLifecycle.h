#pragma once
// The application going to the background and back, or losing and regaining focus, as the
// platform reports it. Events queue from the back end and reach listeners at the start of a frame.
#include <functional>

namespace engine {

enum class AppEvent { FocusLost, FocusGained, Paused, Resumed };

class AppLifecycle {
  public:
    using Listener = std::function<void(AppEvent)>;

    static void Queue(AppEvent event);
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Engine side: hands queued events to the listeners, in order.
    static void Deliver();
    static void Reset();
};

}  // namespace engine
