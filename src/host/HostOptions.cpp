/*
 * Converts the readiness setting to and from text. Matching is exact and case-sensitive, so
 * "Always" yields no value.
 */
#include "host/HostOptions.h"

namespace host {

std::optional<AdsReadiness> ParseAdsReadiness(const std::string& text) {
    if (text == "always") return AdsReadiness::Always;
    if (text == "never") return AdsReadiness::Never;
    if (text == "flaky") return AdsReadiness::Flaky;
    return std::nullopt;
}

std::string AdsReadinessName(AdsReadiness readiness) {
    switch (readiness) {
        case AdsReadiness::Always:
            return "always";
        case AdsReadiness::Never:
            return "never";
        case AdsReadiness::Flaky:
            return "flaky";
    }
    // Only a value outside the three enumerators gets here.
    return "never";
}

}  // namespace host
