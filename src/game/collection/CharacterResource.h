#pragma once
// The dinosaur characters (in shop order) and the play-screen backgrounds, read from the
// "CharacterResource" data asset and kept for the life of the process.
#include <cstdint>
#include <string>
#include <vector>

struct Character {
    int32_t id = 0;
    // The same in both languages.
    std::string name;
    // Resource path of the piece picture: one image object per piece.
    std::string templatePiece;
    // Picture of each piece, by piece index.
    std::vector<std::string> SpritesPiece;
    std::string mSkeletonDataAsset;

    int PieceCount() const { return static_cast<int>(SpritesPiece.size()); }
    // Pieces collected in the active record set (the tutorial set while the mode is Tutorial).
    int NumberUnLockPiece() const;
    // Every piece collected and not yet claimed, in the active set.
    bool IsClaim() const;
    // The lowest piece not yet collected in the normal set; -1 when all are.
    int FirstLockedPiece() const;
};

// The record set the collection rules read: the tutorial set while the mode is Tutorial.
namespace PieceRecords {
bool TutorialSet();
bool Collected(int32_t idChar, int piece);
bool Claimed(int32_t idChar);
}  // namespace PieceRecords

struct BackGround {
    int32_t id = 0;
    std::string name;
    // Best score needed to claim it.
    int32_t targetScore = 0;
    std::string imageBgr;
    std::string imageBgrinShop;

    // The best score reaches the target; whether it is already owned is not looked at.
    bool IsClaim() const;
};

class CharacterResource {
  public:
    static constexpr const char* kAssetName = "CharacterResource";
    // The starting and tutorial character, and the one whose pieces come from achievements.
    static constexpr int32_t kStarterId = 4;
    static constexpr int32_t kAchievementId = 6;
    // More pieces than this would cut a dinosaur into slivers.
    static constexpr int kMaxPieces = 12;

    std::vector<Character> mCharacters;
    std::vector<BackGround> mBackGrounds;

    // Loaded on first use.
    static const CharacterResource& Instance();
    // Reads a data asset of this shape; a missing or malformed one gives empty lists and a log
    // line. A character without pieces is left out and one with more than kMaxPieces keeps the
    // first kMaxPieces; a list without the starter or the achievement character is told.
    static CharacterResource Load(const std::string& assetName = kAssetName);

    // The first character with that id, or null.
    const Character* GetCharacter(int32_t id) const;
    // The starter character, or the first of the list when there is none (null when empty).
    const Character* TutorialCharacter() const;
    // The first background with that id, or null.
    const BackGround* GetBackGround(int32_t id) const;
    // The background the records name as current; an id the list does not hold is told in the
    // log and the first background is taken (null when there is none).
    const BackGround* CurrentBackGround() const;
    // The same for the equipped character of the normal set, falling back on the starter.
    const Character* CurrentCharacter() const;
};
