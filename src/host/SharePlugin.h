#pragma once
// Desktop stand-in for "com.games.helper.game.GameHelper": sharing puts an invitation on the
// clipboard and says so on screen for a moment, rating opens the store page in the desktop's
// browser.
#include <optional>
#include <string>

#include "host/HostPainter.h"

namespace host {

class SharePlugin {
  public:
    static constexpr const char* kClass = "com.games.helper.game.GameHelper";

    explicit SharePlugin(std::string storeUrl);
    ~SharePlugin();
    SharePlugin(const SharePlugin&) = delete;
    SharePlugin& operator=(const SharePlugin&) = delete;

    // How long the share's notice stays up.
    static constexpr float kNoticeSeconds = 2.5f;

    std::string ShareText() const { return "Play eggsling! " + storeUrl_; }
    // What the last share says on screen, while it is up.
    const std::optional<std::string>& Notice() const { return notice_; }
    void Update(float seconds);
    void Draw(HostPainter& paint) const;

  private:
    void Share();
    void Say(std::string notice);

    std::string storeUrl_;
    std::optional<std::string> notice_;
    float noticeLeft_ = 0;
};

}  // namespace host
