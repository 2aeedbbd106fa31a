/*
 * Registers handlers for the advertising plug-in's methods with the plug-in bridge, so calls made
 * through the bridge end up here as text. The constructor sends its methods through one helper,
 * which writes the call down and then returns a canned answer. Tests change the public sets and
 * heights before or between calls and read the lines back afterwards. The handlers hold a pointer
 * to the object, so it must stay alive at one address while they are registered.
 */
#pragma once
// A recording stand-in for the advertising plug-in: every call is kept as a line such as
// "requestAdsNative 0 1080 1920", and each network's readiness is set by the test.
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/plugins/PluginBridge.h"
#include "game/services/AdsManager.h"

namespace ads_test {

class FakeAdsPlugin {
  public:
    std::set<int> fullReady, giftReady, nativeReady;
    int bannerHeight = 150;
    int nativeHeight = 420;

    FakeAdsPlugin() {
        for (const char* method :
             {"initAds", "requestAdsFull", "requestAdsGift", "requestAdsNative", "requestBanner",
              "getIdxShowAds", "removeNative", "showBanner", "hideBanner"})
            Record(method, [](const engine::PluginArgs&) { return engine::PluginValue{}; });
        Record("showFullWithType", Readiness(fullReady));
        Record("showGiftWithType", Readiness(giftReady));
        Record("checkShowNative", Readiness(nativeReady));
        Record("showAdsNative",
               [](const engine::PluginArgs&) { return engine::PluginValue(true); });
        Record("getHeiNative",
               [this](const engine::PluginArgs&) { return engine::PluginValue(nativeHeight); });
        Record("getHeightBanner",
               [this](const engine::PluginArgs&) { return engine::PluginValue(bannerHeight); });
    }
    ~FakeAdsPlugin() { engine::PluginBridge::UnregisterClass(AdsManager::FILE_ADS_HELPER); }
    // A copy would have no handlers of its own, yet its destructor would unregister the class for
    // the original too.
    FakeAdsPlugin(const FakeAdsPlugin&) = delete;
    FakeAdsPlugin& operator=(const FakeAdsPlugin&) = delete;

    const std::vector<std::string>& Calls() const { return calls_; }
    // Only the calls of the given methods, in order.
    std::vector<std::string> Calls(std::initializer_list<std::string> methods) const {
        // A method matches as the whole line or when a space follows it, so "requestAds" does not
        // pick up "requestAdsFull 0".
        std::vector<std::string> picked;
        for (const std::string& call : calls_)
            for (const std::string& method : methods)
                if (call == method || call.rfind(method + " ", 0) == 0) picked.push_back(call);
        return picked;
    }
    void Clear() { calls_.clear(); }

  private:
    engine::PluginMethod Readiness(const std::set<int>& ready) {
        // The set is captured by reference, so a test can change readiness after construction and
        // the next call sees it.
        return [&ready](const engine::PluginArgs& args) {
            return engine::PluginValue(ready.contains(engine::PluginArg<int>(args, 0, -99)));
        };
    }

    void Record(const std::string& method, engine::PluginMethod answer) {
        engine::PluginBridge::RegisterStatic(
            AdsManager::FILE_ADS_HELPER, method,
            [this, method, answer](const engine::PluginArgs& args) {
                std::string line = method;
                for (const engine::PluginValue& value : args) line += " " + Describe(value);
                // The line is stored before the answer is worked out, so a call answered with
                // false is recorded as well.
                calls_.push_back(line);
                return answer(args);
            });
    }

    static std::string Describe(const engine::PluginValue& value) {
        if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
        // Floats lose their fraction and get an "f" in front: 12.9 becomes "f12", which keeps it
        // distinct from the int 12.
        if (auto* f = std::get_if<float>(&value)) return "f" + std::to_string(static_cast<int>(*f));
        if (auto* s = std::get_if<std::string>(&value)) return "\"" + *s + "\"";
        return "?";
    }

    std::vector<std::string> calls_;
};

}  // namespace ads_test
