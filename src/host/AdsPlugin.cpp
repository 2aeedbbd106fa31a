/*
 * Simulates an ad plug-in by registering named methods with the plug-in bridge and keeping banner,
 * native and full-screen state here. Calls from the game change that state and return a value at
 * once; events follow as text messages posted to the callback worker. The owner advances the
 * countdown and passes in taps and the back action, which can close the full-screen ad. Drawing
 * works from a snapshot of the state, and the same rectangle helpers serve both drawing and hit
 * testing.
 */
#include "host/AdsPlugin.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/NativeAdSlot.h"
#include "engine/plugins/PluginBridge.h"
#include "host/HostPainter.h"

namespace host {
namespace {

// The plug-in's event states.
constexpr int kWillShow = 2;
// A click is reported while the ad stays open; the states from 4 upward are sent only as it
// closes.
constexpr int kDidClick = 3;
constexpr int kNotCompleted = 4;
constexpr int kCompleted = 5;
constexpr int kWillDismiss = 6;
constexpr int kDidDismiss = 7;

// Sizes in the host screens' units.
constexpr float kBannerHeight = 150;
constexpr float kNativeWidth = 750;
constexpr float kNativeHeight = 420;

float ScreenWidth() {
    return static_cast<float>(engine::Device().screenWidth);
}
float ScreenHeight() {
    return static_cast<float>(engine::Device().screenHeight);
}
float Scale() {
    return HostPainter::PixelsPerUnit();
}

// The safe area is measured from the bottom, so what remains above it is the top inset: height
// 2400, y 60 and safe height 2240 leave 100 pixels.
float TopInset() {
    const engine::DeviceInfo& device = engine::Device();
    return ScreenHeight() - device.safeArea.y - device.safeArea.height;
}

using engine::PluginArg;
using engine::PluginArgs;
using engine::PluginValue;

}  // namespace

// With the same seed and the same sequence of readiness checks, flaky answers repeat from run to
// run.
AdsPlugin::AdsPlugin(const HostOptions& options, CallbackWorker& callbacks)
    : options_(options), callbacks_(callbacks), coin_(options.adsSeed) {
    Register();
}

// The registered handlers capture this object, so they have to leave the bridge before it is gone.
AdsPlugin::~AdsPlugin() {
    engine::PluginBridge::UnregisterClass(kClass);
}

void AdsPlugin::Register() {
    auto on = [](const char* method, engine::PluginMethod body) {
        engine::PluginBridge::RegisterStatic(kClass, method, std::move(body));
    };
    // The returned handler keeps only the pointer to its text, which works because each caller
    // passes a string literal. These requests just log; readiness is decided later, when an ad is
    // asked for.
    auto preload = [](const char* what) {
        return [what](const PluginArgs& args) {
            engine::LogInfo("[AdsHelper] {} network {}", what, PluginArg<int>(args, 0));
            return PluginValue{};
        };
    };
    on("initAds", preload("Starting"));
    on("requestAdsFull", preload("Loading an interstitial of"));
    on("requestAdsGift", preload("Loading a rewarded video of"));
    on("requestAdsNative", preload("Loading a native ad of"));
    // Each request decides anew whether a banner is loaded, using network 0. A failed request
    // therefore also hides a banner already on screen, though the wish to show it is remembered.
    on("requestBanner", [this](const PluginArgs&) {
        bannerLoaded_ = Ready(0);
        return PluginValue{};
    });
    on("getIdxShowAds", [this](const PluginArgs&) {
        AnswerStepLists();
        return PluginValue{};
    });
    // The fallback of -1 lies outside networks 0 to 3, so such a call returns false and opens
    // nothing.
    on("showFullWithType", [this](const PluginArgs& args) {
        return PluginValue(OpenFullScreen(Kind::Interstitial, PluginArg<int>(args, 0, -1)));
    });
    on("showGiftWithType", [this](const PluginArgs& args) {
        return PluginValue(OpenFullScreen(Kind::Rewarded, PluginArg<int>(args, 0, -1)));
    });
    // Under flaky readiness every check of a valid network tosses the coin again, so two checks in
    // a row may disagree.
    on("checkShowNative",
       [this](const PluginArgs& args) { return PluginValue(Ready(PluginArg<int>(args, 0, -1))); });
    // Only the network's range is tested here, not its readiness. A second call replaces the
    // network already shown.
    on("showAdsNative", [this](const PluginArgs& args) {
        const int type = PluginArg<int>(args, 0, -1);
        if (type < 0 || type >= kNetworkCount) return PluginValue(false);
        native_ = type;
        return PluginValue(true);
    });
    on("removeNative", [this](const PluginArgs& args) {
        // Removing a network other than the one shown leaves the panel up; an empty slot matches
        // no number.
        if (native_ == PluginArg<int>(args, 0, -1)) native_.reset();
        return PluginValue{};
    });
    on("getHeiNative", [](const PluginArgs&) { return PluginValue(NativeHeight()); });
    on("showBanner", [this](const PluginArgs& args) {
        ShowBanner(PluginArg<float>(args, 0));
        return PluginValue{};
    });
    on("hideBanner", [this](const PluginArgs&) {
        bannerShown_ = false;
        return PluginValue{};
    });
    // The height depends on loading alone: a loaded but hidden banner still reports its full
    // height, an unloaded one 0.
    on("getHeightBanner",
       [this](const PluginArgs&) { return PluginValue(bannerLoaded_ ? BannerHeight() : 0); });
}

bool AdsPlugin::Ready(int type) {
    if (type < 0 || type >= kNetworkCount) return false;
    switch (options_.ads) {
        case AdsReadiness::Always:
            return true;
        case AdsReadiness::Never:
            return false;
        case AdsReadiness::Flaky:
            return std::bernoulli_distribution(0.5)(coin_);
    }
    // Reached only if the setting holds a value outside the enumerators.
    return false;
}

// The worker delivers in posting order, so the game gets every step list before the unlock
// setting.
void AdsPlugin::AnswerStepLists() {
    for (const std::string& answer : options_.stepListAnswers)
        callbacks_.Post(kReceiver, "javaOnIdxShowAds", answer);
    callbacks_.Post(kReceiver, "javaOnSetting", options_.unlockAll ? "1" : "0");
}

void AdsPlugin::ShowBanner(float top) {
    // Worked out before the flag changes, so repeated calls move the banner without announcing it
    // again. If nothing is loaded yet, the flag still stays set, and a later successful request
    // makes the banner visible with no message.
    const bool appears = bannerLoaded_ && !bannerShown_;
    bannerShown_ = true;
    bannerTop_ = top;
    if (appears) callbacks_.Post(kReceiver, "javaOnShowBanner", "");
}

// Returns whether the ad opened; the matching "will show" message is only queued at that point.
// The open ad is tested before readiness, so a refused second ad uses up no coin toss.
bool AdsPlugin::OpenFullScreen(Kind kind, int type) {
    // One full-screen ad at a time, as on a phone.
    if (fullScreen_ || !Ready(type)) return false;
    const float seconds =
        kind == Kind::Interstitial ? options_.interstitialSeconds : options_.rewardedSeconds;
    fullScreen_ = FullScreenAd{kind, type, seconds};
    Answer(kind, kWillShow, type);
    return true;
}

// The text is state, then network: a click on network 2 is sent as "3-2".
void AdsPlugin::Answer(Kind kind, int state, int type) {
    callbacks_.Post(kReceiver, kind == Kind::Interstitial ? "javaOnShowFull" : "javaOnShowGift",
                    fmt::format("{}-{}", state, type));
}

void AdsPlugin::Update(float unscaledDelta) {
    if (fullScreen_)
        fullScreen_->remaining = std::max(0.0f, fullScreen_->remaining - unscaledDelta);
}

// A tap on a locked close button does nothing and isn't counted as a click; a tap elsewhere is.
void AdsPlugin::Tap(engine::Vec2 position) {
    if (!fullScreen_) return;
    if (CloseButtonRect().Contains(position))
        Close();
    else
        Answer(fullScreen_->kind, kDidClick, fullScreen_->type);
}

void AdsPlugin::Back() {
    if (fullScreen_) Close();
}

// Needs an open ad, which both callers check. A rewarded video may be closed early: on network 2
// with 3 seconds left it posts "4-2", "6-2", "7-2", and after the countdown "5-2" comes first
// instead.
void AdsPlugin::Close() {
    const FullScreenAd ad = *fullScreen_;
    // An interstitial can be skipped only once its countdown has run out.
    if (ad.kind == Kind::Interstitial && ad.remaining > 0) return;
    // The result goes out ahead of the dismissal messages, so the game knows about the reward by
    // the time the ad is reported gone.
    if (ad.kind == Kind::Rewarded)
        Answer(ad.kind, ad.remaining > 0 ? kNotCompleted : kCompleted, ad.type);
    Answer(ad.kind, kWillDismiss, ad.type);
    Answer(ad.kind, kDidDismiss, ad.type);
    fullScreen_.reset();
}

// Rounded to whole pixels, and the drawn strip uses this same value, so it matches the height the
// game is told. A 720-pixel-wide screen gives 150 * 720 / 1080 = 100.
int AdsPlugin::BannerHeight() {
    return static_cast<int>(std::lround(kBannerHeight * Scale()));
}

int AdsPlugin::NativeHeight() {
    return static_cast<int>(std::lround(kNativeHeight * Scale()));
}

engine::Rect AdsPlugin::BannerRect(float top) {
    return {0, top, ScreenWidth(), static_cast<float>(BannerHeight())};
}

engine::Rect AdsPlugin::NativeRect() {
    const engine::Rect slot =
        engine::NativeAdSlot({kNativeWidth * Scale(), static_cast<float>(NativeHeight())});
    // The slot's y counts from the bottom, so it is flipped: on a 1920-pixel-high screen, y 100
    // with height 420 gives a top of 1400.
    return {slot.x, ScreenHeight() - slot.y - slot.height, slot.width, slot.height};
}

// Placed below the top inset to stay clear of a screen cutout. At 1080 pixels wide the left edge
// is 1080 - 32 - 96 = 952.
engine::Rect AdsPlugin::CloseButtonRect() {
    const float size = 96 * Scale();
    const float margin = 32 * Scale();
    return {ScreenWidth() - margin - size, TopInset() + margin, size, size};
}

void AdsPlugin::DrawInline(HostPainter& paint, const OnScreen& shown) {
    const int small = static_cast<int>(36 * Scale());
    if (shown.bannerVisible) {
        const engine::Rect banner = BannerRect(shown.bannerTop);
        paint.Fill(banner, engine::Color::Rgb(0xf4d35e));
        paint.Text("AD", {banner.width / 2, banner.y + banner.height / 2}, small * 2,
                   engine::Color::Rgb(0x2b2d42));
    }
    if (shown.native) {
        const engine::Rect area = NativeRect();
        const engine::Color ink = engine::Color::Rgb(0x415a77);
        paint.Fill(area, engine::Color::Rgb(0xe0e1dd));
        paint.Text("AD", {area.x + area.width / 2, area.y + area.height * 0.4f}, small * 3, ink);
        paint.Text(fmt::format("Native ad, network {}", *shown.native),
                   {area.x + area.width / 2, area.y + area.height * 0.78f}, small, ink);
    }
}

void AdsPlugin::DrawFullScreen(HostPainter& paint, const OnScreen& shown) {
    if (!shown.fullScreen) return;
    const FullScreenAd& ad = *shown.fullScreen;
    const float w = ScreenWidth(), h = ScreenHeight();
    const int text = static_cast<int>(44 * Scale());
    const bool rewarded = ad.kind == Kind::Rewarded;
    const engine::Color ink = engine::Color::White();
    paint.Fill({0, 0, w, h}, engine::Color::Rgb(rewarded ? 0x1b4332 : 0x22223b));
    paint.Text("AD", {w / 2, h * 0.42f}, text * 6, ink);
    paint.Text(fmt::format("{}, network {}", rewarded ? "Rewarded video" : "Interstitial", ad.type),
               {w / 2, h * 0.55f}, text, ink);
    // Rounding up means 0 appears only when the countdown is really over: 0.2 seconds left still
    // reads 1. Whole seconds also keep down the number of different texts that get rasterized and
    // cached.
    const int seconds = static_cast<int>(std::ceil(ad.remaining));
    const std::string status =
        rewarded ? (seconds > 0 ? fmt::format("Reward in {} s", seconds) : "Reward earned")
                 : (seconds > 0 ? fmt::format("Close in {} s", seconds) : "Tap X to close");
    paint.Text(status, {w / 2, h * 0.62f}, text, ink);
    const engine::Rect close = CloseButtonRect();
    // Mirrors the rule for closing: only an interstitial locks its button, while a rewarded video
    // shows the X throughout.
    const bool locked = !rewarded && seconds > 0;
    paint.Fill(close, engine::Color::Rgb(locked ? 0x6c757d : 0xf8f9fa));
    paint.Text(locked ? std::to_string(seconds) : "X",
               {close.x + close.width / 2, close.y + close.height / 2},
               static_cast<int>(close.height * 0.6f), engine::Color::Rgb(0x212529));
}

}  // namespace host
