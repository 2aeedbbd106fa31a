#include "game/collection/CharacterResource.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/save/PrefData.h"

namespace {

using nlohmann::json;

Character ParseCharacter(const json& entry) {
    Character character;
    entry.at("id").get_to(character.id);
    entry.at("name").get_to(character.name);
    entry.at("templatePiece").get_to(character.templatePiece);
    entry.at("SpritesPiece").get_to(character.SpritesPiece);
    entry.at("mSkeletonDataAsset").get_to(character.mSkeletonDataAsset);
    return character;
}

BackGround ParseBackGround(const json& entry) {
    BackGround background;
    entry.at("id").get_to(background.id);
    entry.at("name").get_to(background.name);
    entry.at("targetScore").get_to(background.targetScore);
    entry.at("imageBgr").get_to(background.imageBgr);
    entry.at("imageBgrinShop").get_to(background.imageBgrinShop);
    return background;
}

}  // namespace

bool BackGround::IsClaim() const {
    return PrefData::HighScore() >= targetScore;
}

const CharacterResource& CharacterResource::Instance() {
    static const CharacterResource instance = Load();
    return instance;
}

CharacterResource CharacterResource::Load(const std::string& assetName) {
    return engine::Resources::LoadDataAsset<CharacterResource>(
        assetName, "CharacterResource", "no characters or backgrounds", [](const json& data) {
            CharacterResource resource;
            for (const json& entry : data.at("mCharacters").get_ref<const json::array_t&>())
                resource.mCharacters.push_back(ParseCharacter(entry));
            for (const json& entry : data.at("mBackGrounds").get_ref<const json::array_t&>())
                resource.mBackGrounds.push_back(ParseBackGround(entry));
            return resource;
        });
}

const Character* CharacterResource::GetCharacter(int32_t id) const {
    const auto found = std::ranges::find(mCharacters, id, &Character::id);
    return found == mCharacters.end() ? nullptr : &*found;
}
