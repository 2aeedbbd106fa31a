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
};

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

    std::vector<Character> mCharacters;
    std::vector<BackGround> mBackGrounds;

    // Loaded on first use.
    static const CharacterResource& Instance();
    // Reads a data asset of this shape; a missing or malformed one gives empty lists and a log
    // line.
    static CharacterResource Load(const std::string& assetName = kAssetName);

    // The first character with that id, or null.
    const Character* GetCharacter(int32_t id) const;
};
