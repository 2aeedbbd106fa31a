/*
 * Loads characters and backgrounds from a JSON asset, tidies the characters in Validate and
 * answers lookups by id. What the player has collected is not stored here: it is read from
 * PrefData at each question, and PieceRecords picks the tutorial or the normal records by the
 * current game mode. The lists therefore stay fixed after loading while the answers change with
 * play.
 */
#include "game/collection/CharacterResource.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/flow/Global.h"
#include "game/save/PrefData.h"

namespace {

using nlohmann::json;

// All five fields must be present, as at() throws on a missing one. An empty SpritesPiece does
// parse; Validate then drops that character alone.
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

// Leaves out characters that could never be won and names the fixed roles the list lacks.
void Validate(CharacterResource& resource, const std::string& assetName) {
    // Runs before the role checks below, so a starter or achievement character without pieces is
    // reported as missing too.
    std::erase_if(resource.mCharacters, [&](const Character& character) {
        if (character.PieceCount() > 0) return false;
        engine::LogWarning("[CharacterResource] {}: character {} has no pieces and is left out",
                           assetName, character.id);
        return true;
    });
    for (Character& character : resource.mCharacters) {
        if (character.PieceCount() <= CharacterResource::kMaxPieces) continue;
        engine::LogWarning(
            "[CharacterResource] {}: character {} has {} pieces; only the first {} "
            "are used",
            assetName, character.id, character.PieceCount(), CharacterResource::kMaxPieces);
        character.SpritesPiece.resize(CharacterResource::kMaxPieces);
    }
    // With no characters left there is no first one to fall back on, so the warning about the
    // tutorial would be untrue.
    if (resource.mCharacters.empty()) return;
    if (!resource.GetCharacter(CharacterResource::kStarterId))
        engine::LogWarning(
            "[CharacterResource] {}: no character with id {}; the tutorial plays "
            "for the first character",
            assetName, CharacterResource::kStarterId);
    if (!resource.GetCharacter(CharacterResource::kAchievementId))
        engine::LogWarning(
            "[CharacterResource] {}: no character with id {}; achievements give "
            "no pieces",
            assetName, CharacterResource::kAchievementId);
}

}  // namespace

namespace PieceRecords {

bool TutorialSet() {
    // Asked anew at each call, so a change of mode switches the records at once.
    return Global::Instance()->GameData().GameMode() == GameMode::Tutorial;
}

bool Collected(int32_t idChar, int piece) {
    return TutorialSet() ? PrefData::GetUnlockPieceCharacter_tutorial(idChar, piece)
                         : PrefData::GetUnlockPieceCharacter(idChar, piece);
}

bool Claimed(int32_t idChar) {
    return TutorialSet() ? PrefData::HasClaim_tutorial(idChar) : PrefData::HasClaim(idChar);
}

}  // namespace PieceRecords

int Character::NumberUnLockPiece() const {
    int collected = 0;
    for (int k = 0; k < PieceCount(); ++k)
        if (PieceRecords::Collected(id, k)) ++collected;
    return collected;
}

// With 6 pieces this turns true at the sixth and false again once the claim is recorded. A
// character with no pieces would pass the count test as 0 >= 0, but Validate keeps those out of a
// loaded list.
bool Character::IsClaim() const {
    return NumberUnLockPiece() >= PieceCount() && !PieceRecords::Claimed(id);
}

// Reads the normal records whatever the mode, unlike NumberUnLockPiece, so in the tutorial the two
// can give different pictures. Returns -1 when every piece is collected.
int Character::FirstLockedPiece() const {
    for (int k = 0; k < PieceCount(); ++k)
        if (!PrefData::GetUnlockPieceCharacter(id, k)) return k;
    return -1;
}

// Reaching the target exactly is enough: a high score of 500 meets a target of 500.
bool BackGround::IsClaim() const {
    return PrefData::HighScore() >= targetScore;
}

const CharacterResource& CharacterResource::Instance() {
    // Built once, on the first call, and never changed, so pointers handed out by its lookups stay
    // valid until the process shuts down.
    static const CharacterResource instance = Load();
    return instance;
}

CharacterResource CharacterResource::Load(const std::string& assetName) {
    return engine::Resources::LoadDataAsset<CharacterResource>(
        assetName, "CharacterResource", "no characters or backgrounds",
        [&assetName](const json& data) {
            // Entries keep the order of the asset, and that order matters: the first character and
            // the first background are the fallbacks, and CharacterController never draws the last
            // character.
            CharacterResource resource;
            for (const json& entry : data.at("mCharacters").get_ref<const json::array_t&>())
                resource.mCharacters.push_back(ParseCharacter(entry));
            for (const json& entry : data.at("mBackGrounds").get_ref<const json::array_t&>())
                resource.mBackGrounds.push_back(ParseBackGround(entry));
            Validate(resource, assetName);
            return resource;
        });
}

// Ids are not checked for duplicates; the first match wins and later ones cannot be reached by id.
const Character* CharacterResource::GetCharacter(int32_t id) const {
    const auto found = std::ranges::find(mCharacters, id, &Character::id);
    return found == mCharacters.end() ? nullptr : &*found;
}

// Null only when the list is empty.
const Character* CharacterResource::TutorialCharacter() const {
    if (const Character* starter = GetCharacter(kStarterId)) return starter;
    return mCharacters.empty() ? nullptr : &mCharacters.front();
}

const BackGround* CharacterResource::GetBackGround(int32_t id) const {
    const auto found = std::ranges::find(mBackGrounds, id, &BackGround::id);
    return found == mBackGrounds.end() ? nullptr : &*found;
}

const BackGround* CharacterResource::CurrentBackGround() const {
    const int32_t id = PrefData::GetCurBGr();
    if (const BackGround* current = GetBackGround(id)) return current;
    // The saved id is left as it is, so this is logged at each call until a known id is saved.
    engine::LogWarning("[CharacterResource] No background with id {}; the first one is shown", id);
    return mBackGrounds.empty() ? nullptr : &mBackGrounds.front();
}

const Character* CharacterResource::CurrentCharacter() const {
    const int32_t id = PrefData::GetCurCharacter2();
    if (const Character* current = GetCharacter(id)) return current;
    engine::LogWarning("[CharacterResource] No character with id {}; the starter is shown", id);
    // The starter may be missing as well; the first character then stands in, and null is returned
    // for an empty list.
    return TutorialCharacter();
}
