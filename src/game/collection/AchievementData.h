#pragma once
// Goals with a counter in the enciphered store, claimed for pieces of the achievement character;
// read from the "AchievementData" data asset and kept for the life of the process.
#include <cstdint>
#include <string>
#include <vector>

enum class RewardType : int32_t {
    None = 1,
    Coin = 2,
    Character = 3,
};

struct AchievementReward {
    RewardType type = RewardType::None;
    // The piece index of the achievement character; the claim looks at nothing else.
    int32_t value = 0;
};

struct AchievementInfor {
    std::string name;  // English title
    std::string name_VI;
    int32_t Id = 0;
    std::string description;
    int32_t neededValue = 0;
    // Key of the counter (an int, default 0); the claimed flag is this key followed by Id.
    std::string PrefKey;
    // Never empty in a loaded asset; only the first entry is used.
    std::vector<AchievementReward> lsReward;
    // The piece of the achievement character that claiming gives: lsReward[0].value when that
    // names one of its pieces, -1 (no piece) otherwise. Set when the asset is read.
    int32_t rewardPiece = -1;

    // Counter ≥ neededValue; says the counter in the log.
    bool CanClaim() const;
    bool HasClaim() const;
    std::string ClaimKey() const { return PrefKey + std::to_string(Id); }
};

class AchievementData {
  public:
    static constexpr const char* kAssetName = "AchievementData";

    // In display order.
    std::vector<AchievementInfor> achievementInfors;

    // Loaded on first use.
    static const AchievementData& Instance();
    // Reads a data asset of this shape; a missing or malformed one gives an empty list and a log
    // line. Rewards are checked against the pieces of the achievement character; one outside
    // them is told and gives no piece.
    static AchievementData Load(const std::string& assetName = kAssetName);
    static AchievementData Load(const std::string& assetName, int rewardPieceCount);

    // The first achievement with that Id, or null.
    const AchievementInfor* GetAchievement(int32_t id) const;
};
