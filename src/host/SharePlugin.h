#pragma once
// Desktop stand-in for "com.games.helper.game.GameHelper": sharing puts an invitation on the
// clipboard, rating opens the store page in the desktop's browser.
#include <string>

namespace host {

class SharePlugin {
  public:
    static constexpr const char* kClass = "com.games.helper.game.GameHelper";

    explicit SharePlugin(std::string storeUrl);
    ~SharePlugin();
    SharePlugin(const SharePlugin&) = delete;
    SharePlugin& operator=(const SharePlugin&) = delete;

    std::string ShareText() const { return "Play eggsling! " + storeUrl_; }

  private:
    void Share() const;

    std::string storeUrl_;
};

}  // namespace host
