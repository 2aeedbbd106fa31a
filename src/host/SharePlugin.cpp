#include "host/SharePlugin.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/device/WebAddress.h"
#include "engine/plugins/PluginBridge.h"

namespace host {

SharePlugin::SharePlugin(std::string storeUrl) : storeUrl_(std::move(storeUrl)) {
    engine::PluginBridge::RegisterStatic(kClass, "shareApp", [this](const engine::PluginArgs&) {
        Share();
        return engine::PluginValue{};
    });
    engine::PluginBridge::RegisterStatic(kClass, "rate", [this](const engine::PluginArgs&) {
        engine::OpenWebAddress(storeUrl_);
        return engine::PluginValue{};
    });
}

SharePlugin::~SharePlugin() {
    engine::PluginBridge::UnregisterClass(kClass);
}

void SharePlugin::Share() const {
    const std::string text = ShareText();
    // The clipboard needs SDL's video; a run without a window only says what it would share.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        engine::LogInfo("[GameHelper] Would share: {}", text);
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0)
        engine::LogWarning("[GameHelper] Cannot put the share text on the clipboard: {}",
                           SDL_GetError());
    else
        engine::LogInfo("[GameHelper] Share text copied to the clipboard: {}", text);
}

}  // namespace host
