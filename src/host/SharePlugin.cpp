/*
 * Answers the share and rate calls by registering lambdas with the plug-in bridge. Sharing builds
 * a text from the store address and tries the clipboard, and rating opens that address. The
 * lambdas capture this object, so the destructor unregisters the class before they can outlive it.
 */
#include "host/SharePlugin.h"

#include "engine/core/Log.h"
#include "engine/device/Platform.h"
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
    std::string error;
    switch (engine::CopyToClipboard(text, &error)) {
        case engine::ClipboardResult::Copied:
            engine::LogInfo("[GameHelper] Share text copied to the clipboard: {}", text);
            break;
        // Without a window system there is no clipboard to fill, so this is logged as information
        // and not as a warning.
        case engine::ClipboardResult::NoWindowSystem:
            engine::LogInfo("[GameHelper] Would share: {}", text);
            break;
        case engine::ClipboardResult::Failed:
            engine::LogWarning("[GameHelper] Cannot put the share text on the clipboard: {}",
                               error);
            break;
    }
}

}  // namespace host
