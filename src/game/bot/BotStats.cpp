#include "game/bot/BotStats.h"

#include <nlohmann/json.hpp>

std::string BotStats::ToJson() const {
    const nlohmann::ordered_json report{
        {"frames", frames},
        {"shots", shots},
        {"eggsBroken", eggsBroken},
        {"eggsFallen", eggsFallen},
        {"score", score},
        {"highestCombo", highestCombo},
        {"logicMsMedian", logicMs.Percentile(0.5)},
        {"logicMsP99", logicMs.Percentile(0.99)},
    };
    return report.dump();
}
