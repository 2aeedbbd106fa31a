#pragma once
// Text messages from the host's plug-ins to named methods of game objects, the way a phone's
// plug-in calls back into the game. A message runs its receiver at once, on the sender's thread.
#include <functional>
#include <string>

namespace engine {

class PluginMessages {
  public:
    using Receiver = std::function<void(const std::string& text)>;

    // Replaces any receiver of the same object and method. Returns the id to unregister with.
    static int RegisterReceiver(const std::string& objectName, const std::string& method,
                                Receiver receiver);
    // Waits for deliveries in flight on other threads; afterwards the receiver is never called.
    // Safe to call from inside the receiver itself.
    static void UnregisterReceiver(int id);
    static bool HasReceiver(const std::string& objectName, const std::string& method);
    // Callable from any thread. False when nobody receives it, with a warning the first time
    // for its object and method (again once a receiver there has come and gone).
    static bool Send(const std::string& objectName, const std::string& method,
                     const std::string& text);
};

}  // namespace engine
