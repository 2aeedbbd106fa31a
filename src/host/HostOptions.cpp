#include "host/HostOptions.h"

namespace host {

std::optional<AdsReadiness> ParseAdsReadiness(const std::string& text) {
    if (text == "always") return AdsReadiness::Always;
    if (text == "never") return AdsReadiness::Never;
    if (text == "flaky") return AdsReadiness::Flaky;
    return std::nullopt;
}

}  // namespace host
