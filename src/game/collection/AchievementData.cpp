/*
 * Turns a JSON asset into the list of goals and tells from PrefData whether a goal is reached or
 * already claimed. Loading drops entries without a counter key, parses the others, and last
 * settles rewardPiece from each first reward. The shared instance takes the piece count from the
 * character list, so its first use also loads CharacterResource; the overload with an explicit
 * count does not.
 */
#include "game/collection/AchievementData.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/collection/CharacterResource.h"
#include "game/save/PrefData.h"

namespace {

using nlohmann::json;

RewardType ParseRewardType(const json& value) {
    const std::string name = value.get<std::string>();
    if (name == "None") return RewardType::None;
    if (name == "Coin") return RewardType::Coin;
    if (name == "Character") return RewardType::Character;
    // Thrown out of the parse, so an unknown name ends the reading of the whole list, not just of
    // this entry.
    throw std::invalid_argument("unknown reward type " + name);
}

AchievementReward ParseReward(const json& entry) {
    AchievementReward reward;
    reward.type = ParseRewardType(entry.at("type"));
    entry.at("value").get_to(reward.value);
    return reward;
}

// A missing field makes at() throw and a value of the wrong kind makes get_to() throw, so there is
// never a half-filled achievement.
AchievementInfor ParseAchievement(const json& entry) {
    AchievementInfor achievement;
    entry.at("name").get_to(achievement.name);
    entry.at("name_VI").get_to(achievement.name_VI);
    entry.at("Id").get_to(achievement.Id);
    entry.at("description").get_to(achievement.description);
    entry.at("neededValue").get_to(achievement.neededValue);
    entry.at("PrefKey").get_to(achievement.PrefKey);
    // get_ref throws when lsReward is not an array; looping over the json value itself would
    // accept a lone value as a list of one.
    for (const json& reward : entry.at("lsReward").get_ref<const json::array_t&>())
        achievement.lsReward.push_back(ParseReward(reward));
    // Claiming reads the first reward.
    if (achievement.lsReward.empty())
        throw std::invalid_argument("achievement " + std::to_string(achievement.Id) +
                                    " has no reward");
    return achievement;
}

// Without a key of its own a goal would count and claim under another one's records.
bool HasCounterKey(const json& entry, const std::string& assetName) {
    const auto key = entry.find("PrefKey");
    if (key != entry.end() && key->is_string() && !key->get_ref<const std::string&>().empty())
        return true;
    // The entry is not parsed yet, so Id may be absent; it is then logged as 0.
    engine::LogWarning("[AchievementData] {}: achievement {} has no counter key and is left out",
                       assetName, entry.value("Id", 0));
    return false;
}

// A reward past the achievement character's pieces would light a piece that does not exist.
void CheckRewards(AchievementData& data, const std::string& assetName, int rewardPieceCount) {
    for (AchievementInfor& achievement : data.achievementInfors) {
        // front() relies on ParseAchievement having refused empty reward lists. With 6 pieces,
        // values 0 to 5 are kept, while 6 or a negative value ends as -1.
        const int32_t piece = achievement.lsReward.front().value;
        if (piece >= 0 && piece < rewardPieceCount) {
            achievement.rewardPiece = piece;
            continue;
        }
        achievement.rewardPiece = -1;
        engine::LogWarning(
            "[AchievementData] {}: achievement {} rewards piece {} of character {}, which has "
            "{} pieces; claiming it gives no piece",
            assetName, achievement.Id, piece, CharacterResource::kAchievementId, rewardPieceCount);
    }
}

int AchievementPieceCount() {
    const Character* character =
        CharacterResource::Instance().GetCharacter(CharacterResource::kAchievementId);
    // A count of 0 makes CheckRewards set every reward to no piece.
    return character ? character->PieceCount() : 0;
}

}  // namespace

bool AchievementInfor::CanClaim() const {
    const int32_t counter = PrefData::GetInt(PrefKey);
    engine::LogInfo("name : " + name + " |  valuse Key : " + std::to_string(counter));
    return counter >= neededValue;
}

bool AchievementInfor::HasClaim() const {
    // Because the Id is part of the key, goals sharing one counter can be claimed separately: key
    // Win with Ids 3 and 4 gives Win3 and Win4.
    return PrefData::GetOwen(ClaimKey());
}

const AchievementData& AchievementData::Instance() {
    static const AchievementData instance = Load();
    return instance;
}

AchievementData AchievementData::Load(const std::string& assetName) {
    return Load(assetName, AchievementPieceCount());
}

AchievementData AchievementData::Load(const std::string& assetName, int rewardPieceCount) {
    return engine::Resources::LoadDataAsset<AchievementData>(
        assetName, "AchievementData", "no achievements", [&](const json& data) {
            AchievementData loaded;
            for (const json& entry : data.at("achievementInfors").get_ref<const json::array_t&>())
                if (HasCounterKey(entry, assetName))
                    loaded.achievementInfors.push_back(ParseAchievement(entry));
            CheckRewards(loaded, assetName, rewardPieceCount);
            return loaded;
        });
}

// The pointer leads into achievementInfors, so it holds only while that list is neither changed
// nor destroyed.
const AchievementInfor* AchievementData::GetAchievement(int32_t id) const {
    const auto found = std::ranges::find(achievementInfors, id, &AchievementInfor::Id);
    return found == achievementInfors.end() ? nullptr : &*found;
}
