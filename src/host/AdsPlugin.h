#pragma once
// Desktop stand-in for "com.games.helper.ads.AdsHelper": ad networks 0 to 3 whose readiness is
// a setting, a banner strip, a native ad panel and full-screen placeholder ads that count down
// and can be closed. It answers with the plug-in's text callbacks from the host's own thread.
#include <optional>
#include <random>
#include <string>

#include "engine/core/Math.h"
#include "host/CallbackWorker.h"
#include "host/HostOptions.h"
#include "host/HostPainter.h"

namespace host {

class AdsPlugin {
  public:
    static constexpr const char* kClass = "com.games.helper.ads.AdsHelper";
    // The game object the callbacks are addressed to.
    static constexpr const char* kReceiver = "AdsManager";
    static constexpr int kNetworkCount = 4;

    enum class Kind { Interstitial, Rewarded };
    struct FullScreenAd {
        Kind kind;
        int type;
        float remaining;  // seconds of countdown left
    };
    // What the plug-in has on screen: all its pictures are drawn from this.
    struct OnScreen {
        bool bannerVisible = false;
        float bannerTop = 0;
        std::optional<int> native;
        std::optional<FullScreenAd> fullScreen;
    };

    AdsPlugin(const HostOptions& options, CallbackWorker& callbacks);
    ~AdsPlugin();
    AdsPlugin(const AdsPlugin&) = delete;
    AdsPlugin& operator=(const AdsPlugin&) = delete;

    // Full-screen ads count down in real time.
    void Update(float unscaledDelta);
    // A full-screen ad is up and takes every touch.
    bool Modal() const { return fullScreen_.has_value(); }
    // A touch began at this screen position (top-left origin).
    void Tap(engine::Vec2 position);
    // The device's back action: the same as the close button.
    void Back();

    // The banner and the native ad: drawn over the game, but they leave its touches alone.
    void DrawInline(HostPainter& paint) const { DrawInline(paint, Shown()); }
    void DrawFullScreen(HostPainter& paint) const { DrawFullScreen(paint, Shown()); }
    static void DrawInline(HostPainter& paint, const OnScreen& shown);
    static void DrawFullScreen(HostPainter& paint, const OnScreen& shown);
    OnScreen Shown() const { return {BannerVisible(), bannerTop_, native_, fullScreen_}; }

    const std::optional<FullScreenAd>& FullScreen() const { return fullScreen_; }
    bool BannerVisible() const { return bannerLoaded_ && bannerShown_; }
    std::optional<int> NativeShown() const { return native_; }
    // Where the pieces are on the current screen, in pixels with a top-left origin.
    engine::Rect BannerRect() const { return BannerRect(bannerTop_); }
    static engine::Rect BannerRect(float top);
    static engine::Rect NativeRect();
    static engine::Rect CloseButtonRect();
    static int BannerHeight();
    static int NativeHeight();

  private:
    void Register();
    bool Ready(int type);
    bool OpenFullScreen(Kind kind, int type);
    void Close();
    void Answer(Kind kind, int state, int type);
    void AnswerStepLists();
    void ShowBanner(float top);

    HostOptions options_;
    CallbackWorker& callbacks_;
    std::mt19937 coin_;
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;
    float bannerTop_ = 0;
    std::optional<int> native_;
    std::optional<FullScreenAd> fullScreen_;
};

}  // namespace host
