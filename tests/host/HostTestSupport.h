#pragma once
// A headless game with the plug-in stand-ins (the desktop's own or the Java ones) and an
// AdsManager in its first scene.
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Textures.h"

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/plugins/PluginBridge.h"
#include "engine/testing/Harness.h"
#include "game/services/AdsTestSupport.h"
#include "host/DesktopPlugins.h"
#include "host/JavaStandIns.h"

namespace host_test {

// Somewhere for the host's screens to draw to without a window.
struct PaintTarget {
    engine::HeadlessBackend backend;
    engine::Textures textures{backend};
    host::HostTexts texts;
    engine::DrawList list;
    host::HostPainter paint{list, textures, texts};

    bool HasText() const {
        return std::any_of(list.commands.begin(), list.commands.end(),
                           [](const auto& c) { return c.texture != engine::kNoTexture; });
    }
};

// Remembers whether the game saw any touch or back press in its per-frame logic.
class TouchProbe : public engine::Component {
  public:
    int framesWithTouches = 0;
    int backPresses = 0;

  protected:
    void OnFrame() override {
        if (engine::Input::TouchCount() > 0 || engine::Input::GetMouseButtonDown())
            ++framesWithTouches;
        if (engine::Input::BackPressed()) ++backPresses;
    }
};

enum class Backend { Desktop, Jni };
inline std::ostream& operator<<(std::ostream& out, Backend backend) {
    return out << (backend == Backend::Desktop ? "Desktop" : "Jni");
}

class HostFixture {
  public:
    // The Java stand-ins need the JNI back end; without it `javaError` says why and nothing
    // answers the game.
    explicit HostFixture(host::HostOptions options = Quick(), std::filesystem::path data = {},
                         Backend backend = Backend::Desktop) {
        ads_test::ResetAdsState();
        h.Scenes().Register({0, "Tests/Host/Empty", [](engine::World&) {}});
        h.LoadScene(0);
        if (backend == Backend::Desktop)
            plugins = std::make_unique<host::DesktopPlugins>(h.GetEngine(), options, data);
        else
            java = host::JavaStandIns::Start(h.GetEngine(), options, EGGSLING_JAVA_CLASS_PATH,
                                             javaError);
        probe = h.GetWorld().CreateObject("Probe").AddComponent<TouchProbe>();
    }
    ~HostFixture() {
        // Nothing of this test may reach the next one's AdsManager.
        if (java) WaitIdle();
        ads_test::ResetAdsState();
    }

    void WaitIdle() {
        if (java)
            host::JavaStandIns::WaitIdle();
        else if (plugins)
            plugins->Callbacks().WaitIdle();
    }
    host::AdsPlugin::OnScreen AdsShown() const {
        if (java) return host::JavaAdsOnScreen();
        return plugins ? plugins->Ads().Shown() : host::AdsPlugin::OnScreen{};
    }
    bool AdModal() const { return AdsShown().fullScreen.has_value(); }
    // The plug-in's own back action, not through the game's input.
    void AdsBack() {
        if (java)
            engine::PluginClass(host::AdsPlugin::kClass).CallStatic("back");
        else
            plugins->Ads().Back();
    }

    // Stand-ins that always have an ad to show, with short countdowns so a test does not step
    // through minutes of frames.
    static host::HostOptions Quick() {
        host::HostOptions options;
        options.ads = host::AdsReadiness::Always;
        options.interstitialSeconds = 1;
        options.rewardedSeconds = 2;
        return options;
    }

    AdsManager* StartAds() {
        ads = ads_test::CreateAdsManager(h);
        Settle();
        return ads;
    }

    // Lets the host's thread deliver everything it has sent, then runs the frame that hands it
    // to the game.
    void Settle() {
        WaitIdle();
        h.Step();
    }

    // A finger put down at a top-left screen position, and the frame that sees it.
    void Press(engine::Vec2 at) {
        h.TouchDown(FromTop(at));
        h.Step();
    }
    void Tap(engine::Vec2 at) {
        Press(at);
        h.TouchUp(FromTop(at));
        h.Step();
    }

    void Back() {
        h.PressBack();
        h.Step();
    }

    static engine::Vec2 FromTop(engine::Vec2 at) {
        return {at.x, static_cast<float>(engine::Device().screenHeight) - at.y};
    }
    static engine::Vec2 Center(const engine::Rect& r) {
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    ads_test::FakeClock clock;
    engine::testing::Harness h;
    // Both go before the engine.
    std::unique_ptr<host::DesktopPlugins> plugins;
    std::unique_ptr<host::JavaStandIns> java;
    std::string javaError;
    TouchProbe* probe = nullptr;
    AdsManager* ads = nullptr;
};

}  // namespace host_test
