#pragma once
// Calls into the host application's plug-ins by class name and static method name, as a phone
// build would reach its Java classes. The desktop registers its own stand-ins here; a back end
// (the JNI one) can take every call instead.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

using PluginValue = std::variant<std::monostate, bool, int, long long, float, double, std::string>;
using PluginArgs = std::vector<PluginValue>;
using PluginMethod = std::function<PluginValue(const PluginArgs&)>;

// The type of a plug-in value, in the order of PluginValue's alternatives (Void: no value).
enum class PluginType { Void, Bool, Int, Long, Float, Double, String };
static_assert(std::variant_size_v<PluginValue> == static_cast<size_t>(PluginType::String) + 1);
static_assert(
    std::is_same_v<std::variant_alternative_t<static_cast<size_t>(PluginType::String), PluginValue>,
                   std::string>);

template <typename T>
constexpr PluginType PluginTypeOf() {
    if constexpr (std::is_void_v<T>)
        return PluginType::Void;
    else
        return static_cast<PluginType>(PluginValue(T{}).index());
}

inline PluginType TypeOf(const PluginValue& value) {
    return static_cast<PluginType>(value.index());
}

// Takes every call in place of the registered methods. `result` is what the caller expects
// back; a back end answers an empty value when it has nothing of that type.
class PluginBackend {
  public:
    virtual ~PluginBackend() = default;
    virtual PluginValue CallStatic(const std::string& className, const std::string& method,
                                   const PluginArgs& args, PluginType result) = 0;
};

class PluginBridge {
  public:
    // Null goes back to the registered methods.
    static void UseBackend(std::shared_ptr<PluginBackend> backend);
    static void RegisterStatic(const std::string& className, const std::string& method,
                               PluginMethod body);
    static void UnregisterClass(const std::string& className);
    static bool HasClass(const std::string& className);
    // Empty value plus a warning when the class or method is unknown.
    static PluginValue Call(const std::string& className, const std::string& method,
                            const PluginArgs& args, PluginType result = PluginType::Void);
};

class PluginClass {
  public:
    explicit PluginClass(std::string className) : className_(std::move(className)) {}

    template <typename R = void, typename... Args>
    R CallStatic(const std::string& method, Args&&... args) const {
        PluginValue result =
            PluginBridge::Call(className_, method, PluginArgs{ToValue(std::forward<Args>(args))...},
                               PluginTypeOf<R>());
        if constexpr (!std::is_void_v<R>) {
            if (auto* value = std::get_if<R>(&result)) return *value;
            if (!std::holds_alternative<std::monostate>(result))
                LogWarning("[PluginBridge] {}.{} answered with an unexpected type", className_,
                           method);
            return R{};
        }
    }

    const std::string& Name() const { return className_; }

  private:
    template <typename T>
    static PluginValue ToValue(T&& value) {
        using V = std::decay_t<T>;
        if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>)
            return std::string(value);
        else
            return PluginValue(std::forward<T>(value));
    }

    std::string className_;
};

// Argument helpers for plug-in bodies: a missing or mistyped argument reads as the fallback.
template <typename T>
T PluginArg(const PluginArgs& args, size_t index, T fallback = T{}) {
    if (index >= args.size()) return fallback;
    if (auto* value = std::get_if<T>(&args[index])) return *value;
    return fallback;
}

}  // namespace engine
