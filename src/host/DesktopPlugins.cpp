/*
 * Ties the desktop plug-ins to the engine's frame: one hook after input updates them and routes
 * touches, and four overlays draw their screens. An open ad or leaderboard takes the whole frame's
 * input; otherwise the game receives it untouched.
 */
#include "host/DesktopPlugins.h"

#include <optional>

#include "engine/device/Device.h"
#include "engine/engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "host/HostInput.h"

namespace host {

// The ads keep a reference to callbacks_, which is declared before ads_ and so is built earlier
// and destroyed later.
DesktopPlugins::DesktopPlugins(engine::Engine& engine, const HostOptions& options,
                               const std::filesystem::path& dataFolder)
    : engine_(engine),
      ads_(options, callbacks_),
      leaderboards_(dataFolder),
      share_(options.storeUrl) {
    hook_ = engine_.AddHook(engine::FramePhase::AfterInput, [this] { HandleInput(); });
    AddOverlay(kInlineOrder, [this](HostPainter& paint) { ads_.DrawInline(paint); });
    AddOverlay(kLeaderboardOrder, [this](HostPainter& paint) { leaderboards_.Draw(paint); });
    AddOverlay(kNoticeOrder, [this](HostPainter& paint) { share_.Draw(paint); });
    AddOverlay(kFullScreenOrder, [this](HostPainter& paint) { ads_.DrawFullScreen(paint); });
}

// The hook and the overlays capture this object, so they are removed before its members go.
DesktopPlugins::~DesktopPlugins() {
    engine_.RemoveHook(hook_);
    for (int overlay : overlays_) engine_.GetRenderer().RemoveOverlay(overlay);
}

// A painter lives for one draw only; texts_ outlives it, so text pictures are reused between
// frames.
void DesktopPlugins::AddOverlay(int order, std::function<void(HostPainter&)> draw) {
    overlays_.push_back(engine_.GetRenderer().AddOverlay(
        order, [this, draw = std::move(draw)](engine::DrawList& list, engine::Textures& textures) {
            HostPainter paint(list, textures, texts_);
            draw(paint);
        }));
}

void DesktopPlugins::HandleInput() {
    // What the plug-ins answered last frame reaches the game's queue before this frame's logic,
    // so a game with a fixed clock plays the same however the threads are scheduled.
    callbacks_.WaitIdle();
    // Runs before the check for an open screen, and on unscaled time, so a paused game does not
    // stop it.
    ads_.Update(engine::Time::UnscaledDeltaTime());
    share_.Update(engine::Time::UnscaledDeltaTime());
    if (!ads_.Modal() && !leaderboards_.Modal()) return;
    const std::optional<engine::Vec2> tap = TapThisFrame();
    const bool back = engine::Input::BackPressed();
    // The ad is drawn over the leaderboard, so it takes the input first.
    if (ads_.Modal()) {
        if (tap) ads_.Tap(*tap);
        if (back) ads_.Back();
    } else if (tap || back) {
        leaderboards_.Close();
    }
    // Done even without a tap, so drags and held touches do not reach the game either, nor does
    // the tap that closes a screen.
    engine::Input::ConsumeFrame();
}

std::unique_ptr<DesktopPlugins> RegisterDesktopPlugins(engine::Engine& engine,
                                                       const HostOptions& options) {
    return std::make_unique<DesktopPlugins>(engine, options, engine::Device().persistentDataPath);
}

}  // namespace host
