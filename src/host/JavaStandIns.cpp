#include "host/JavaStandIns.h"

#include <cstdint>

#include "engine/engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/plugins/JniPlugins.h"
#include "engine/plugins/PluginBridge.h"
#include "engine/time/Time.h"
#include "host/HostInput.h"
#include "host/LeaderboardPlugin.h"
#include "host/SharePlugin.h"

namespace host {
namespace {

// AdsHelper.fullScreenKind()
constexpr int kNoAd = 0;
// The reading code takes any kind other than these two as a rewarded ad.
constexpr int kInterstitial = 1;

engine::PluginClass Ads() {
    return engine::PluginClass(AdsPlugin::kClass);
}

// The lists contain commas themselves, so a semicolon parts them: "1-2,0" and "2-3,0" become
// "1-2,0;2-3,0".
std::string JoinedAnswers(const std::vector<std::string>& answers) {
    std::string joined;
    for (const std::string& answer : answers) joined += (joined.empty() ? "" : ";") + answer;
    return joined;
}

void Configure(const HostOptions& options) {
    // Java has no unsigned int, so the seed is passed as a signed one with the same bits:
    // 4294967295 arrives as -1.
    Ads().CallStatic("configure", AdsReadinessName(options.ads),
                     static_cast<int>(static_cast<int32_t>(options.adsSeed)),
                     options.interstitialSeconds, options.rewardedSeconds,
                     JoinedAnswers(options.stepListAnswers), options.unlockAll,
                     AdsPlugin::BannerHeight(), AdsPlugin::NativeHeight());
    engine::PluginClass(SharePlugin::kClass).CallStatic("configure", options.storeUrl);
    engine::PluginClass(LeaderboardPlugin::kClass).CallStatic("reset");
}

}  // namespace

AdsPlugin::OnScreen JavaAdsOnScreen() {
    AdsPlugin::OnScreen shown;
    shown.bannerVisible = Ads().CallStatic<bool>("bannerVisible");
    shown.bannerTop = Ads().CallStatic<float>("bannerTop");
    // A negative answer means that no native ad is shown; 0 is a valid network.
    if (const int native = Ads().CallStatic<int>("nativeShown"); native >= 0) shown.native = native;
    if (const int kind = Ads().CallStatic<int>("fullScreenKind"); kind != kNoAd)
        shown.fullScreen = AdsPlugin::FullScreenAd{
            kind == kInterstitial ? AdsPlugin::Kind::Interstitial : AdsPlugin::Kind::Rewarded,
            Ads().CallStatic<int>("fullScreenType"),
            Ads().CallStatic<float>("fullScreenRemaining")};
    return shown;
}

std::unique_ptr<JavaStandIns> JavaStandIns::Start(engine::Engine& engine,
                                                  const HostOptions& options,
                                                  const std::string& classPath,
                                                  std::string& error) {
    // An empty text means success. On failure the caller gets null and the reason in `error`; the
    // constructor must not run then, as it calls into Java at once.
    error = engine::UseJniPlugins({.classPath = classPath, .options = {}});
    if (!error.empty()) return nullptr;
    return std::unique_ptr<JavaStandIns>(new JavaStandIns(engine, options));
}

JavaStandIns::JavaStandIns(engine::Engine& engine, const HostOptions& options) : engine_(engine) {
    Configure(options);
    hook_ = engine_.AddHook(engine::FramePhase::AfterInput, [this] { HandleInput(); });
    // AdsPlugin::DrawInline is overloaded; the parameter type of AddOverlay selects the static
    // version that takes an OnScreen.
    AddOverlay(kInlineOrder, &AdsPlugin::DrawInline);
    AddOverlay(kFullScreenOrder, &AdsPlugin::DrawFullScreen);
}

// The hook and the overlays call Java, so they must be gone before JNI stops.
JavaStandIns::~JavaStandIns() {
    engine_.RemoveHook(hook_);
    for (int overlay : overlays_) engine_.GetRenderer().RemoveOverlay(overlay);
    engine::StopJniPlugins();
}

void JavaStandIns::WaitIdle() {
    engine::PluginClass("host.CallbackWorker").CallStatic("waitIdle");
}

void JavaStandIns::AddOverlay(int order, void (*draw)(HostPainter&, const AdsPlugin::OnScreen&)) {
    overlays_.push_back(engine_.GetRenderer().AddOverlay(
        order, [this, draw](engine::DrawList& list, engine::Textures& textures) {
            HostPainter paint(list, textures, texts_);
            // The state is read afresh for each overlay at drawing time, so nothing is cached here
            // between frames.
            draw(paint, JavaAdsOnScreen());
        }));
}

void JavaStandIns::HandleInput() {
    // What the plug-ins answered last frame reaches the game's queue before this frame's logic,
    // so a game with a fixed clock plays the same however the threads are scheduled.
    WaitIdle();
    Ads().CallStatic("update", engine::Time::UnscaledDeltaTime());
    if (Ads().CallStatic<int>("fullScreenKind") == kNoAd) return;
    if (const std::optional<engine::Vec2> tap = TapThisFrame())
        Ads().CallStatic("tapFullScreen", AdsPlugin::CloseButtonRect().Contains(*tap));
    if (engine::Input::BackPressed()) Ads().CallStatic("back");
    // While an ad is up the game gets no input, even in the frame that closes it.
    engine::Input::ConsumeFrame();
}

}  // namespace host
