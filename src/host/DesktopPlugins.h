#pragma once
// The desktop's host plug-ins, registered with the engine's plug-in bridge for as long as this
// object lives. Their screens are engine overlays; while one of them covers the game it takes
// every touch and the back key, so the game sees none.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "host/AdsPlugin.h"
#include "host/CallbackWorker.h"
#include "host/HostOptions.h"
#include "host/LeaderboardPlugin.h"
#include "host/SharePlugin.h"

namespace engine {
class Engine;
}

namespace host {

class DesktopPlugins {
  public:
    // Draw orders: above any interface of the game.
    static constexpr int kInlineOrder = 10000;
    static constexpr int kLeaderboardOrder = 20000;
    static constexpr int kNoticeOrder = 25000;
    static constexpr int kFullScreenOrder = 30000;

    // Leaderboards are kept in `dataFolder` (empty: in memory only).
    DesktopPlugins(engine::Engine& engine, const HostOptions& options,
                   const std::filesystem::path& dataFolder);
    // Must go before the engine does.
    ~DesktopPlugins();
    DesktopPlugins(const DesktopPlugins&) = delete;
    DesktopPlugins& operator=(const DesktopPlugins&) = delete;

    AdsPlugin& Ads() { return ads_; }
    LeaderboardPlugin& Leaderboards() { return leaderboards_; }
    SharePlugin& Share() { return share_; }
    CallbackWorker& Callbacks() { return callbacks_; }

  private:
    void HandleInput();
    void AddOverlay(int order, std::function<void(HostPainter&)> draw);

    engine::Engine& engine_;
    CallbackWorker callbacks_;
    AdsPlugin ads_;
    LeaderboardPlugin leaderboards_;
    SharePlugin share_;
    HostTexts texts_;
    int hook_ = 0;
    std::vector<int> overlays_;
};

// Registers the three plug-in classes; the data folder is the device's persistent data path.
std::unique_ptr<DesktopPlugins> RegisterDesktopPlugins(engine::Engine& engine,
                                                       const HostOptions& options);

}  // namespace host
