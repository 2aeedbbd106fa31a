/*
 * Turns a run's totals into one line of JSON, with item counts nested under their style names and
 * percentiles computed during the call.
 */
#include "game/bot/BotStats.h"

#include <nlohmann/json.hpp>

namespace {

struct ItemName {
    EggStyle style;
    const char* name;
};
// Only styles listed here are reported; each name becomes a JSON key.
constexpr ItemName kItems[] = {
    {EggStyle::Item_Mul_Points_X2, "Item_Mul_Points_X2"},
    {EggStyle::Item_Mul_Points_X3, "Item_Mul_Points_X3"},
    {EggStyle::Item_Mul_Points_X4, "Item_Mul_Points_X4"},
    {EggStyle::Item_Sight, "Item_Sight"},
    {EggStyle::Item_Push, "Item_Push"},
    {EggStyle::Item_Bom, "Item_Bom"},
};

}  // namespace

std::string BotStats::ToJson() const {
    // ordered_json keeps insertion order, where plain json would sort the keys.
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    // The style's value indexes itemsTaken, whose last slot is Charater, so a listed style must
    // not have a higher value.
    for (const ItemName& item : kItems)
        items[item.name] = itemsTaken[static_cast<size_t>(item.style)];
    const nlohmann::ordered_json report{
        {"frames", frames},
        {"shots", shots},
        {"eggsBroken", eggsBroken},
        {"eggsFallen", eggsFallen},
        {"score", score},
        {"highestCombo", highestCombo},
        {"itemsTaken", items},
        {"bombs", bombs},
        {"pteranodonsShotDown", pteranodonsShotDown},
        {"coloursAdded", coloursAdded},
        {"piecesWon", piecesWon},
        {"gamesPlayed", games},
        {"revivals", revivals},
        {"gameOvers", gameOvers},
        {"highestGameScore", highestGameScore},
        {"bestScore", bestScore},
        {"logicMsMedian", logicMs.Percentile(0.5)},
        {"logicMsP99", logicMs.Percentile(0.99)},
    };
    // Without an indent argument, dump() writes no line breaks.
    return report.dump();
}
