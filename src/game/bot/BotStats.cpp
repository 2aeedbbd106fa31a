#include "game/bot/BotStats.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    const size_t rank = static_cast<size_t>(std::ceil(fraction * samples.size()));
    const size_t index = std::min(samples.size() - 1, rank == 0 ? 0 : rank - 1);
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index),
                     samples.end());
    return samples[index];
}

std::string BotStats::ToJson() const {
    const nlohmann::ordered_json report{
        {"frames", frames},
        {"shots", shots},
        {"eggsBroken", eggsBroken},
        {"eggsFallen", eggsFallen},
        {"score", score},
        {"highestCombo", highestCombo},
        {"logicMsMedian", Percentile(logicMs, 0.5)},
        {"logicMsP99", Percentile(logicMs, 0.99)},
    };
    return report.dump();
}
