#pragma once
// Settings of the desktop stand-ins for the phone's host plug-ins.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

// Whether the ad networks have an advertisement to show when asked.
enum class AdsReadiness { Always, Never, Flaky };

// "always", "never" or "flaky"; nothing for any other text.
std::optional<AdsReadiness> ParseAdsReadiness(const std::string& text);
std::string AdsReadinessName(AdsReadiness readiness);

struct HostOptions {
    // A player's build has no ad network: by default none is ever ready, so the game goes on
    // without a banner, an interstitial or a rewarded video. The others are for development.
    AdsReadiness ads = AdsReadiness::Never;
    // Seeds the coin that decides readiness under AdsReadiness::Flaky.
    uint32_t adsSeed = 1;
    // How long a placeholder ad counts down before it may be closed / counts as watched.
    float interstitialSeconds = 5;
    float rewardedSeconds = 15;
    // What the ad plug-in answers to "getIdxShowAds": one "kind-list" text per step list.
    std::vector<std::string> stepListAnswers{"0-1,2,0", "1-2,0", "2-3,0"};
    // Answered with the step lists: "1" asks the game to unlock every character.
    bool unlockAll = false;
    // The store page that "rate" opens and "shareApp" puts in its text.
    std::string storeUrl = "https://example.invalid/eggsling";
};

}  // namespace host
