/*
 * Routes plug-in calls either to an installed back end or to functions registered by class and
 * method name. One mutex guards both the back end and the method table. Call picks its target
 * under that lock and runs it after letting go.
 */
#include "engine/plugins/PluginBridge.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::map<std::string, PluginMethod>> classes;
    std::shared_ptr<PluginBackend> backend;
};

// Built on first use, so registration works even from another static object's constructor.
Registry& Plugins() {
    static Registry registry;
    return registry;
}

}  // namespace

void PluginBridge::UseBackend(std::shared_ptr<PluginBackend> backend) {
    auto& registry = Plugins();
    std::lock_guard lock(registry.mutex);
    registry.backend = std::move(backend);
}

void PluginBridge::RegisterStatic(const std::string& className, const std::string& method,
                                  PluginMethod body) {
    auto& registry = Plugins();
    std::lock_guard lock(registry.mutex);
    // Registering the same class and method again replaces the earlier body.
    registry.classes[className][method] = std::move(body);
}

void PluginBridge::UnregisterClass(const std::string& className) {
    auto& registry = Plugins();
    std::lock_guard lock(registry.mutex);
    registry.classes.erase(className);
}

// Looks at registered methods alone; an installed back end does not change the answer.
bool PluginBridge::HasClass(const std::string& className) {
    auto& registry = Plugins();
    std::lock_guard lock(registry.mutex);
    return registry.classes.contains(className);
}

PluginValue PluginBridge::Call(const std::string& className, const std::string& method,
                               const PluginArgs& args, PluginType result) {
    // Both are copies, so the target outlives the call even if another thread unregisters the
    // class or swaps the back end meanwhile.
    PluginMethod body;
    std::shared_ptr<PluginBackend> backend;
    {
        auto& registry = Plugins();
        std::lock_guard lock(registry.mutex);
        backend = registry.backend;
        // With a back end set, the registered methods are not consulted, not even as a fallback.
        if (!backend) {
            auto cls = registry.classes.find(className);
            if (cls == registry.classes.end()) {
                LogWarning("[PluginBridge] Class {} not found", className);
                return {};
            }
            auto found = cls->second.find(method);
            if (found == cls->second.end()) {
                LogWarning("[PluginBridge] Method {}.{} not found", className, method);
                return {};
            }
            body = found->second;
        }
    }
    // Called outside the lock: a plug-in may call back into the bridge.
    return backend ? backend->CallStatic(className, method, args, result) : body(args);
}

}  // namespace engine
