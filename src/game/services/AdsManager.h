#pragma once
// The game's only door to the advertising plug-in: banner, interstitial ("full"), rewarded video
// ("gift") and native ads over several networks, with a rotating step list per kind, a fallback
// to network 0 and a minimum interval between interstitials. The plug-in answers through the
// javaOn* methods, on a thread of its own; their effects on game objects go through Loom.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/Weak.h"
#include "game/flow/NewSingleton.h"
#include "game/services/DelegateShowAdsCb.h"

class AdsManager : public NewSingleton<AdsManager> {
  public:
    // Network types.
    static constexpr int32_t ADS_ADMODE_C = 0;
    static constexpr int32_t ADS_FB_C = 1;
    static constexpr int32_t ADS_VIDEONET_C = 2;
    static constexpr int32_t ADS_IRON_C = 3;

    // Event states reported by the plug-in.
    static constexpr int32_t ADS_S_LOADFAIL_C = 0;
    static constexpr int32_t ADS_S_LOAD_OK_C = 1;
    static constexpr int32_t ADS_S_WILL_SHOW_C = 2;
    static constexpr int32_t ADS_S_DID_CLICK_C = 3;
    static constexpr int32_t ADS_S_NOT_COM_C = 4;
    static constexpr int32_t ADS_S_COM_C = 5;
    static constexpr int32_t ADS_S_WILL_DIS_C = 6;
    static constexpr int32_t ADS_S_DID_DIS_C = 7;
    static constexpr int32_t ADS_S_START_FAIL_C = 8;

    static constexpr const char* FILE_ADS_HELPER = "com.games.helper.ads.AdsHelper";
    // The name the plug-in addresses its callbacks to.
    static constexpr const char* CALLBACK_OBJECT = "AdsManager";

    std::vector<int32_t> ListStepShowFull;
    std::vector<int32_t> ListStepShowGift;
    std::vector<int32_t> ListStepShowNative;
    // Written by plug-in callbacks on their own thread, read by the game.
    std::atomic<bool> mIsShowingAds = false;
    int64_t mDelTimeAds = 90;
    std::atomic<int64_t> mPreTimeAds = 0;
    int64_t timeStPause = 0;
    bool isXFocus = true;
    int32_t mCountShowFull = 0;
    int32_t mCountShowGift = 0;
    int32_t mCountShowNative = 0;
    DelegateShowAdsCb mFullDelegate;
    DelegateShowAdsCb mGiftDelegate;

    bool ShowFull(DelegateShowAdsCb callback, bool isRequest);
    bool ShowGift(DelegateShowAdsCb callback);
    // The network whose native ad is ready, or -1.
    int32_t GetShowNative();
    void ShowNative(int32_t type);
    void RemoveNative(int32_t type);
    int32_t GetHeiNative(int32_t type);
    void ShowBanner(float pos);
    void HideBanner();
    float GetHeightBanner();
    // The plug-in reported the banner shown and it was not hidden since: a screen built now
    // hears of it from no report and lays itself out below it at once.
    bool BannerOnScreen() const { return bannerOnScreen; }

    void setStepShowFull(const std::string& text, bool save);
    void setStepShowGift(const std::string& text, bool save);
    void setStepShowNative(const std::string& text, bool save);

    void onShowFull(int32_t state, int32_t type);
    void onShowGift(int32_t state, int32_t type);

    // Plug-in callbacks; any thread.
    void javaOnShowBanner(const std::string& text);
    void javaOnShowFull(const std::string& text);
    void javaOnShowGift(const std::string& text);
    void javaOnIdxShowAds(const std::string& text);
    void javaOnSetting(const std::string& text);

    // The application lost or gained focus, was sent to the background or came back.
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool paused);

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    struct StepList;
    StepList Full();
    StepList Gift();
    StepList Native();

    void StartUp();
    void RegisterCallbacks();
    void SetStepList(const StepList& steps, const std::string& text, bool save);
    void RequestAt(const StepList& steps, int32_t type);
    bool ShowRotating(const StepList& steps);
    void Advance(const StepList& steps);
    // The registered callback of `delegate`, called on the main thread as it is then.
    void QueueDelegate(DelegateShowAdsCb AdsManager::*delegate, int32_t state, int32_t type);
    static void QueuePauseMusic();
    static void QueueResumeMusic();
    bool HasDelegate(const DelegateShowAdsCb& delegate);

    engine::Weak<AdsManager> self;
    std::vector<int> receiverIds;
    int lifecycleListener = 0;
    // A restore of the window without a pause before it (un-maximising) is no return from the
    // background.
    bool pausedInBackground = false;
    // Main thread: the banner was asked for and not hidden since, and the plug-in said it shows.
    bool bannerWanted = false;
    bool bannerOnScreen = false;
    // Guards the two delegates: the game sets them, plug-in callbacks look at them.
    std::mutex delegateLock;
};
