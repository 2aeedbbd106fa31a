#pragma once
// The Java stand-ins for the phone's plug-ins (src/host/java), reached through the engine's JNI
// back end: set up from the same options as the desktop's own, with the same screens. While a
// full-screen ad of theirs is up it takes every touch and the back key, so the game sees none.
#include <memory>
#include <string>
#include <vector>

#include "host/AdsPlugin.h"
#include "host/HostOptions.h"
#include "host/HostPainter.h"

namespace engine {
class Engine;
}

namespace host {

class JavaStandIns {
  public:
    static constexpr int kInlineOrder = 10000;
    static constexpr int kFullScreenOrder = 30000;

    // Starts the process's Java VM with `classPath` (the stand-ins' jar) and routes the plug-in
    // bridge to it. Null, with the reason in `error`, when that fails.
    static std::unique_ptr<JavaStandIns> Start(engine::Engine& engine, const HostOptions& options,
                                               const std::string& classPath, std::string& error);
    // Must go before the engine does. The bridge goes back to registered methods and messages
    // from Java are dropped from then on; the VM stays.
    ~JavaStandIns();
    JavaStandIns(const JavaStandIns&) = delete;
    JavaStandIns& operator=(const JavaStandIns&) = delete;

    // Returns once the stand-ins' thread has sent everything posted before the call.
    static void WaitIdle();

  private:
    JavaStandIns(engine::Engine& engine, const HostOptions& options);
    void HandleInput();
    void AddOverlay(int order, void (*draw)(HostPainter&, const AdsPlugin::OnScreen&));

    engine::Engine& engine_;
    HostTexts texts_;
    int hook_ = 0;
    std::vector<int> overlays_;
};

// What the Java ad stand-in has on screen.
AdsPlugin::OnScreen JavaAdsOnScreen();

}  // namespace host
