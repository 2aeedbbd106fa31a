/*
 * Connects the game to the platform's advertising plug-in. Three kinds of advertisement (full
 * screen, gift and native) each have a list of types and a rotating position; a request to show
 * walks the list from that position, falls back to one fixed type, then moves on and requests the
 * next entry. The plug-in answers through named receivers, possibly on its own thread, with short
 * texts such as "a-b". Those reports are parsed where they arrive, while music, game callbacks and
 * list changes are queued for the main thread through Loom. Callbacks are guarded by a lock
 * because both sides touch them.
 */
#include "game/services/AdsManager.h"

#include <optional>
#include <string_view>
#include <utility>

#include "engine/device/AppLifecycle.h"
#include "engine/device/Device.h"
#include "engine/plugins/PluginBridge.h"
#include "engine/plugins/PluginMessages.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/screens/DataManager.h"
#include "game/services/GameHelper.h"
#include "game/services/Loom.h"
#include "game/sound/SoundManager.h"

namespace {

// The parts of `text` between separators, empty ones included; an empty text has none.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    // The parts are views into `text` and are valid only as long as it is. "1,,2" gives "1", ""
    // and "2", and a trailing separator adds an empty last part.
    std::vector<std::string_view> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A decimal int32 with optional surrounding blanks and sign; anything else, or a value out of
// range, reads as 0.
int32_t ParseInt32(std::string_view part) {
    while (!part.empty() && IsSpace(part.front())) part.remove_prefix(1);
    while (!part.empty() && IsSpace(part.back())) part.remove_suffix(1);
    bool negative = false;
    if (!part.empty() && (part.front() == '+' || part.front() == '-')) {
        negative = part.front() == '-';
        part.remove_prefix(1);
    }
    if (part.empty()) return 0;
    // The negative limit is one larger, so "-2147483648" is accepted while "2147483648" reads as
    // 0. Checking after each digit also keeps the 64-bit value from overflowing on long input.
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        if (value > limit) return 0;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

// Splits a callback text "a-b": the first part as a number, the second as text. False for an
// empty text or one with fewer than two parts.
bool ParsePair(const std::string& text, int32_t& first, std::string_view& second) {
    // Only the first two parts are used: "0-1,0" gives 0 and "1,0", and anything after a second
    // dash is dropped.
    const std::vector<std::string_view> parts = Split(text, '-');
    if (parts.size() < 2) return false;
    first = ParseInt32(parts[0]);
    second = parts[1];
    return true;
}

// The entry found by asking `ready` of each entry from the rotating position round the list.
template <typename Ready>
std::optional<int32_t> FirstReady(const std::vector<int32_t>& list, int32_t& count, Ready ready) {
    const int32_t n = static_cast<int32_t>(list.size());
    // A list replaced by a shorter one can leave the position past its end.
    if (count >= n) count = n == 0 ? 0 : count % n;
    // With three entries and the position at 2, the order asked is 2, 0, 1. The walk stops at the
    // first yes, which matters when `ready` really shows an advertisement. The position itself
    // stays put; Advance moves it.
    for (int32_t i = 0; i < n; ++i) {
        const int32_t index = count + i >= n ? count + i - n : count + i;
        if (ready(list[index])) return list[index];
    }
    return std::nullopt;
}

std::string PrefOr(const char* key, const char* fallback) {
    return engine::Prefs().HasKey(key) ? engine::Prefs().GetString(key) : fallback;
}

engine::PluginClass Plugin() {
    return engine::PluginClass(AdsManager::FILE_ADS_HELPER);
}

}  // namespace

// What sets one kind of advertisement apart, so the rotation is written once. The list and
// position are references to the manager's own members, so changes made through a StepList are
// changes to the manager.
struct AdsManager::StepList {
    std::vector<int32_t>& list;
    int32_t& count;
    const char* prefKey;
    const char* showMethod;
    const char* requestMethod;
    bool requestWithScreen;
};

AdsManager::StepList AdsManager::Full() {
    return {ListStepShowFull,   mCountShowFull,   "idxshowfull",
            "showFullWithType", "requestAdsFull", false};
}

AdsManager::StepList AdsManager::Gift() {
    return {ListStepShowGift,   mCountShowGift,   "idxshowgift",
            "showGiftWithType", "requestAdsGift", false};
}

// The method here only asks whether a native advertisement is ready; displaying it is the separate
// ShowNative call. Its requests also carry the screen size.
AdsManager::StepList AdsManager::Native() {
    return {ListStepShowNative, mCountShowNative,   "idxshownative",
            "checkShowNative",  "requestAdsNative", true};
}

void AdsManager::OnCreate() {
    if (instance && instance.Get() != this) {
        // Destroying from inside the creation hook would free the object mid-activation.
        Object().SetActive(false);
        Object().GetWorld().Destroy(Object());
        return;
    }
    // The order matters from here: the weak reference and the main-thread queue must exist before
    // the receivers that use them, and the receivers before StartUp, whose plug-in calls may be
    // answered at once.
    instance = this;
    self = this;
    Object().GetWorld().MarkPersistent(Object());
    Loom::Instance();
    RegisterCallbacks();
    lifecycleListener = engine::AppLifecycle::AddListener([this](engine::AppEvent event) {
        switch (event) {
            case engine::AppEvent::FocusLost:
                OnApplicationFocus(false);
                break;
            case engine::AppEvent::FocusGained:
                OnApplicationFocus(true);
                break;
            case engine::AppEvent::Paused:
                OnApplicationPause(true);
                break;
            case engine::AppEvent::Resumed:
                OnApplicationPause(false);
                break;
        }
    });
    StartUp();
}

void AdsManager::OnDestroy() {
    if (lifecycleListener) engine::AppLifecycle::RemoveListener(lifecycleListener);
    // Waits for callbacks still running on the plug-in's thread.
    for (int id : receiverIds) engine::PluginMessages::UnregisterReceiver(id);
    receiverIds.clear();
}

// The receivers hold a plain pointer to this object, so their ids are kept and OnDestroy
// unregisters them before the object goes away.
void AdsManager::RegisterCallbacks() {
    using Callback = void (AdsManager::*)(const std::string&);
    const std::pair<const char*, Callback> callbacks[] = {
        {"javaOnShowBanner", &AdsManager::javaOnShowBanner},
        {"javaOnShowFull", &AdsManager::javaOnShowFull},
        {"javaOnShowGift", &AdsManager::javaOnShowGift},
        {"javaOnIdxShowAds", &AdsManager::javaOnIdxShowAds},
        {"javaOnSetting", &AdsManager::javaOnSetting},
    };
    for (const auto& [name, method] : callbacks)
        receiverIds.push_back(engine::PluginMessages::RegisterReceiver(
            CALLBACK_OBJECT, name,
            [this, method](const std::string& text) { (this->*method)(text); }));
}

void AdsManager::StartUp() {
    // Nothing is saved here, since the values come from the preferences or are defaults.
    setStepShowFull(PrefOr("idxshowfull", "1,0"), false);
    setStepShowGift(PrefOr("idxshowgift", "0"), false);
    setStepShowNative(PrefOr("idxshownative", "0"), false);
    mDelTimeAds = engine::Prefs().GetInt("timeshowfull", 90);
    // Two thirds of the wait count as already served: with 90 seconds the last showing is put 60
    // seconds back, so the first full advertisement can appear 30 seconds after the start.
    mPreTimeAds = GameHelper::systemCurrentSecond() - (2 * mDelTimeAds) / 3;
    Plugin().CallStatic("requestBanner");
    Plugin().CallStatic("getIdxShowAds");
    mCountShowFull = 0;
    mCountShowGift = 0;
    mCountShowNative = 0;
}

void AdsManager::setStepShowFull(const std::string& text, bool save) {
    SetStepList(Full(), text, save);
}

void AdsManager::setStepShowGift(const std::string& text, bool save) {
    SetStepList(Gift(), text, save);
}

void AdsManager::setStepShowNative(const std::string& text, bool save) {
    SetStepList(Native(), text, save);
}

// An empty text leaves the current list in place. Otherwise the list is replaced, and each entry
// is initialised and requested in order: "1,0" does so for type 1, then type 0. The rotating
// position is left alone; FirstReady brings it back into range if the new list is shorter.
void AdsManager::SetStepList(const StepList& steps, const std::string& text, bool save) {
    const std::vector<std::string_view> parts = Split(text, ',');
    if (parts.empty()) return;
    steps.list.clear();
    for (std::string_view part : parts) {
        const int32_t type = ParseInt32(part);
        steps.list.push_back(type);
        Plugin().CallStatic("initAds", type);
        RequestAt(steps, type);
    }
    if (save) engine::Prefs().SetString(steps.prefKey, text);
}

void AdsManager::RequestAt(const StepList& steps, int32_t type) {
    if (steps.requestWithScreen)
        Plugin().CallStatic(steps.requestMethod, type, engine::Device().screenWidth,
                            engine::Device().screenHeight);
    else
        Plugin().CallStatic(steps.requestMethod, type);
}

// Moves one step from the old position, whichever entry was shown and even if none was. With the
// list 1, 0 at position 0, the position becomes 1 and type 0 is requested, also when type 0 was
// the one just shown.
void AdsManager::Advance(const StepList& steps) {
    const int32_t n = static_cast<int32_t>(steps.list.size());
    if (n == 0) return;
    steps.count = steps.count + 1 >= n ? 0 : steps.count + 1;
    RequestAt(steps, steps.list[steps.count]);
}

bool AdsManager::ShowRotating(const StepList& steps) {
    // A copy, so the walk is not disturbed if the list is replaced while the plug-in is being
    // called.
    const std::vector<int32_t> list = steps.list;
    // Set before the plug-in is asked: it may report the dismissal before its show call returns.
    mIsShowingAds = true;
    auto show = [&](int32_t type) { return Plugin().CallStatic<bool>(steps.showMethod, type); };
    bool shown = FirstReady(list, steps.count, show).has_value();
    // The fixed type is the last resort, tried also when the list is empty.
    if (!shown) shown = show(ADS_ADMODE_C);
    if (!shown) mIsShowingAds = false;
    Advance(steps);
    return shown;
}

bool AdsManager::ShowFull(DelegateShowAdsCb callback, bool isRequest) {
    // The wait runs from the last dismissal, or from the value set at start-up. At 89 of 90
    // seconds the call is refused, at 90 it goes on. A refusal returns before the stored callback
    // is replaced; `isRequest` skips the wait.
    if (!isRequest && GameHelper::systemCurrentSecond() - mPreTimeAds < mDelTimeAds) return false;
    {
        std::lock_guard lock(delegateLock);
        mFullDelegate = std::move(callback);
    }
    return ShowRotating(Full());
}

// Gifts have no waiting time. The callback is stored before showing, because the first report can
// arrive during the show call.
bool AdsManager::ShowGift(DelegateShowAdsCb callback) {
    {
        std::lock_guard lock(delegateLock);
        mGiftDelegate = std::move(callback);
    }
    return ShowRotating(Gift());
}

// Returns a type that is ready for ShowNative, or -1. An empty list gives -1 without trying the
// fixed type, unlike ShowRotating. The position advances even when nothing was ready.
int32_t AdsManager::GetShowNative() {
    if (ListStepShowNative.empty()) return -1;
    const std::vector<int32_t> list = ListStepShowNative;
    auto ready = [](int32_t type) { return Plugin().CallStatic<bool>("checkShowNative", type); };
    int32_t result = FirstReady(list, mCountShowNative, ready).value_or(-1);
    if (result == -1) result = ready(ADS_ADMODE_C) ? ADS_ADMODE_C : -1;
    Advance(Native());
    return result;
}

void AdsManager::ShowNative(int32_t type) {
    Plugin().CallStatic<bool>("showAdsNative", type);
}

void AdsManager::RemoveNative(int32_t type) {
    Plugin().CallStatic("removeNative", type);
}

int32_t AdsManager::GetHeiNative(int32_t type) {
    return Plugin().CallStatic<int>("getHeiNative", type);
}

void AdsManager::ShowBanner(float pos) {
    // Set before the plug-in is called, because javaOnShowBanner copies this flag when the banner
    // is reported.
    bannerWanted = true;
    Plugin().CallStatic("showBanner", pos);
}

void AdsManager::HideBanner() {
    bannerWanted = bannerOnScreen = false;
    Plugin().CallStatic("hideBanner");
}

float AdsManager::GetHeightBanner() {
    return static_cast<float>(Plugin().CallStatic<int>("getHeightBanner"));
}

// Takes the member by reference, so the lock is held before it is read.
bool AdsManager::HasDelegate(const DelegateShowAdsCb& delegate) {
    std::lock_guard lock(delegateLock);
    return static_cast<bool>(delegate);
}

// Passes which member to call, not the callback itself, so the task uses whatever callback is
// stored when it runs. The weak reference lets a task that outlives the manager end quietly.
void AdsManager::QueueDelegate(DelegateShowAdsCb AdsManager::*delegate, int32_t state,
                               int32_t type) {
    Loom::QueueOnMainThread([target = self, delegate, state, type] {
        AdsManager* ads = target.Get();
        if (!ads) return;
        DelegateShowAdsCb callback;
        {
            // The lock covers only the copy. The callback runs after it is released, so it can
            // call ShowFull or ShowGift, which take the same lock.
            std::lock_guard lock(ads->delegateLock);
            callback = ads->*delegate;
        }
        // A copy, so the callback may register the next one.
        if (callback) callback(state, type);
    });
}

void AdsManager::QueuePauseMusic() {
    Loom::QueueOnMainThread([] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PauseBackgroundMusic(false, 1);
    });
}

void AdsManager::QueueResumeMusic() {
    // At once and at full volume: a fade would run on game time, which a popup may have stopped.
    Loom::QueueOnMainThread([] {
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlayBackgroundMusic(true, false, 1);
    });
}

// The showing flag and the time of dismissal are set at once, in the calling thread; music and the
// callback are queued. The next wait starts at dismissal, so time spent watching does not count
// towards it.
void AdsManager::onShowFull(int32_t state, int32_t type) {
    if (state == ADS_S_WILL_SHOW_C) QueuePauseMusic();
    if (state == ADS_S_DID_DIS_C) {
        mIsShowingAds = false;
        mPreTimeAds = GameHelper::systemCurrentSecond();
        QueueResumeMusic();
    }
    if (HasDelegate(mFullDelegate)) QueueDelegate(&AdsManager::mFullDelegate, state, type);
}

void AdsManager::onShowGift(int32_t state, int32_t type) {
    if (state == ADS_S_WILL_SHOW_C) QueuePauseMusic();
    // Either outcome, completed or not, ends the showing. The time of the last full advertisement
    // is not touched, so a gift does not delay the next one.
    if (state == ADS_S_NOT_COM_C || state == ADS_S_COM_C) {
        mIsShowingAds = false;
        QueueResumeMusic();
    }
    if (HasDelegate(mGiftDelegate)) QueueDelegate(&AdsManager::mGiftDelegate, state, type);
}

void AdsManager::javaOnShowBanner(const std::string&) {
    Loom::QueueOnMainThread([target = self] {
        // A report that comes after the banner was hidden again is stale.
        if (AdsManager* ads = target.Get()) ads->bannerOnScreen = ads->bannerWanted;
        EventDispatcher::Instance().Dispatch(EventKey::ON_BANNER_ADS_SHOWED);
    });
}

// The text is "state-type"; one without both parts is ignored.
void AdsManager::javaOnShowFull(const std::string& text) {
    int32_t state = 0;
    std::string_view type;
    if (ParsePair(text, state, type)) onShowFull(state, ParseInt32(type));
}

void AdsManager::javaOnShowGift(const std::string& text) {
    int32_t state = 0;
    std::string_view type;
    if (ParsePair(text, state, type)) onShowGift(state, ParseInt32(type));
}

void AdsManager::javaOnIdxShowAds(const std::string& text) {
    int32_t kind = 0;
    std::string_view list;
    if (!ParsePair(text, kind, list)) return;
    // The list is copied into a string because the view points into `text`, which may be gone when
    // the task runs. "2-0,1" replaces the native list with 0, 1 and saves it for the next start.
    Loom::QueueOnMainThread([target = self, kind, list = std::string(list)] {
        AdsManager* ads = target.Get();
        if (!ads) return;
        if (kind == 0) ads->setStepShowFull(list, true);
        if (kind == 1) ads->setStepShowGift(list, true);
        if (kind == 2) ads->setStepShowNative(list, true);
    });
}

void AdsManager::javaOnSetting(const std::string& text) {
    if (text != "1") return;
    // The records belong to the main thread; the plug-in may call from any other. The unlock
    // needs no data manager, so a setting sent while the splash runs is not lost.
    Loom::QueueOnMainThread([] { DataManager::SetUnlockChar(true); });
}

void AdsManager::OnApplicationFocus(bool hasFocus) {
    // Losing focus re-arms the check in OnApplicationPause, which handles one return from the
    // background per loss of focus. Gaining focus needs no action.
    if (!hasFocus) isXFocus = false;
}

void AdsManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Once a return has been handled, further pauses are ignored until focus is lost, so the
        // start time is not overwritten.
        if (isXFocus) return;
        timeStPause = GameHelper::systemCurrentSecond();
        pausedInBackground = true;
        return;
    }
    // Coming back from an advertisement does not count as a return to the game, and a resume
    // without a recorded pause has no start time to measure from.
    if (isXFocus || mIsShowingAds || !pausedInBackground) return;
    isXFocus = true;
    pausedInBackground = false;
    const int64_t now = GameHelper::systemCurrentSecond();
    const int64_t elapsed = now - timeStPause;
    timeStPause = now;
    // Away for 121 seconds shows a full advertisement, 120 does not. The request skips the usual
    // wait, and passing no callback clears the one stored before.
    if (elapsed > 120) ShowFull(nullptr, true);
}
