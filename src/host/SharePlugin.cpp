/*
 * Answers the game's share and rate calls from the plug-in bridge. Sharing tries the clipboard
 * and, when there is a window system, hands a notice to Say, which starts its countdown; Update
 * runs the time down and Draw paints the notice until it is gone. Rating only opens the store
 * address and leaves no notice.
 */
#include "host/SharePlugin.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/Platform.h"
#include "engine/device/WebAddress.h"
#include "engine/plugins/PluginBridge.h"
#include "host/HostWords.h"

namespace host {

// The share handler and the rate handler both use members through `this`, so they must be
// unregistered before the object goes, as the destructor does.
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

void SharePlugin::Share() {
    const std::string text = ShareText();
    std::string error;
    switch (engine::CopyToClipboard(text, &error)) {
        case engine::ClipboardResult::Copied:
            engine::LogInfo("[GameHelper] Share text copied to the clipboard: {}", text);
            Say(InDeviceLanguage("Đã chép lời mời vào bộ nhớ tạm",
                                 "Invitation copied to the clipboard"));
            break;
        case engine::ClipboardResult::NoWindowSystem:
            // Nothing is on screen to tell.
            engine::LogInfo("[GameHelper] Would share: {}", text);
            break;
        case engine::ClipboardResult::Failed:
            engine::LogWarning("[GameHelper] Cannot put the share text on the clipboard: {}",
                               error);
            Say(InDeviceLanguage("Không chép được lời mời", "Could not copy the invitation"));
            break;
    }
}

// A new notice replaces the one on screen and gets the full time again, so two shares in a row
// show one band, not a queue.
void SharePlugin::Say(std::string notice) {
    notice_ = std::move(notice);
    noticeLeft_ = kNoticeSeconds;
}

void SharePlugin::Update(float seconds) {
    if (!notice_) return;
    noticeLeft_ -= seconds;
    // `seconds` is the time since the last update: after 2.5 seconds in total the notice is
    // cleared, which also stops Draw.
    if (noticeLeft_ <= 0) notice_.reset();
}

void SharePlugin::Draw(HostPainter& paint) const {
    if (!notice_) return;
    const float w = static_cast<float>(engine::Device().screenWidth);
    const float h = static_cast<float>(engine::Device().screenHeight);
    const float unit = HostPainter::PixelsPerUnit();
    // Half of this is taken off the band's top edge, so the band is centred on the same height as
    // its text.
    const float height = 120 * unit;
    // A band low on the screen, like a phone's toast; it takes no touch.
    paint.Fill({w * 0.08f, h * 0.8f - height / 2, w * 0.84f, height},
               engine::Color::Rgb(0x0d1b2a, 0.88f));
    paint.Text(*notice_, {w / 2, h * 0.8f}, static_cast<int>(44 * unit), engine::Color::White());
}

}  // namespace host
