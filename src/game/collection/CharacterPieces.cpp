/*
 * Builds a character's picture as separate UI images cut from its skeleton, and registers the
 * textures those images name. Creating a picture registers the textures first, then finds or
 * registers a template by path, instantiates it under the parent, fits its piece list to the
 * character's and has Piece show the collected ones. Layout, textures and size all ask for the cut
 * with the same skeleton name and piece count, which keeps them in agreement. Templates and
 * textures are shared by name, and a name already registered is kept.
 */
#include "game/collection/CharacterPieces.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/engine/Engine.h"
#include "engine/render/Textures.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/art/CharacterPieceArt.h"
#include "game/collection/CharacterResource.h"
#include "game/collection/Piece.h"

namespace CharacterPieces {
namespace {

// The length test comes first because size() - 4 would wrap round for a shorter name.
bool IsFile(const std::string& name) {
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

std::string TemplatePath(const Character& character) {
    return character.templatePiece.empty()
               ? "Prefabs/Characters/Piece" + std::to_string(character.id)
               : character.templatePiece;
}

void BuildPicture(engine::SceneObject& object, const Character& character) {
    const auto cut = art::CutCharacter(character.mSkeletonDataAsset, character.PieceCount());
    auto* root = object.AddComponent<engine::UiRect>();
    root->sizeDelta = cut->size;
    auto* piece = object.AddComponent<Piece>();
    piece->idChar = character.id;
    const engine::Vec2 centre = cut->size / 2;
    for (int k = 0; k < character.PieceCount(); ++k) {
        const engine::Rect& place = cut->places[static_cast<size_t>(k)];
        engine::UiRect& rect = engine::CreateUiObject(*root, "Piece" + std::to_string(k));
        rect.sizeDelta = {place.width, place.height};
        // Places are measured from the picture's top left with y down, while anchored positions
        // run from the centre with y up. In a 400 x 300 picture, a 100 x 80 piece at (0, 0) lands
        // at (0 + 50 - 200, 150 - 40) = (-150, 110).
        rect.anchoredPosition = {place.x + place.width / 2 - centre.x,
                                 centre.y - (place.y + place.height / 2)};
        auto* image = rect.Object().AddComponent<engine::UiImage>(
            character.SpritesPiece[static_cast<size_t>(k)], kLockedTint);
        image->raycastTarget = false;
        piece->mPieces.push_back(image);
    }
}

const engine::Template& TemplateFor(const Character& character) {
    const std::string path = TemplatePath(character);
    if (engine::Template* found = engine::Resources::FindTemplate(path)) return *found;
    // The builder captures the character by value, so the registered template does not depend on
    // the caller's reference staying valid.
    return engine::Resources::RegisterTemplate(
        path, [character](engine::SceneObject& object) { BuildPicture(object, character); });
}

// Told once per character, not at every shop visit.
void ReportMismatch(const Character& character, size_t templatePieces) {
    static std::mutex mutex;
    static std::set<int32_t> told;
    const std::lock_guard lock(mutex);
    // insert gives false in second when the id is already in the set, which ends every later
    // report for that character.
    if (!told.insert(character.id).second) return;
    engine::LogError(
        "[CharacterPieces] Character {} has {} piece images but its picture {} has {} "
        "pieces; only the first {} are shown",
        character.id, character.PieceCount(), TemplatePath(character), templatePieces,
        std::min(templatePieces, static_cast<size_t>(character.PieceCount())));
}

}  // namespace

void RegisterPieceTextures(const Character& character) {
    if (!engine::Engine::HasCurrent()) return;
    engine::Textures& textures = engine::Engine::Current().GetRenderer().GetTextures();
    for (int k = 0; k < character.PieceCount(); ++k) {
        const std::string& name = character.SpritesPiece[static_cast<size_t>(k)];
        if (name.empty() || IsFile(name) || textures.Has(name)) continue;
        // The generator holds its own copies of the skeleton name, count and index, so it can run
        // after the character is gone.
        textures.RegisterGenerator(
            name, [skeleton = character.mSkeletonDataAsset, count = character.PieceCount(), k] {
                return art::CutCharacter(skeleton, count)->images[static_cast<size_t>(k)];
            });
    }
}

std::vector<std::string> RegisterPieceInPlaceTextures(const Character& character) {
    // As large as the reward is ever shown, at the 1080-pixel-wide reference.
    constexpr int kMaxSide = 480;
    std::vector<std::string> names;
    for (int k = 0; k < character.PieceCount(); ++k) {
        // The name is added before the engine check, so the list has one entry per piece even with
        // no engine running. Piece 2 of character 4 is art/characters/4/in_place2.
        names.push_back(fmt::format("art/characters/{}/in_place{}", character.id, k));
        if (!engine::Engine::HasCurrent()) continue;
        engine::Textures& textures = engine::Engine::Current().GetRenderer().GetTextures();
        if (textures.Has(names.back())) continue;
        textures.RegisterGenerator(names.back(), [skeleton = character.mSkeletonDataAsset,
                                                  count = character.PieceCount(), k] {
            return art::PieceInPlacePicture(*art::CutCharacter(skeleton, count), k, kMaxSide);
        });
    }
    return names;
}

engine::Vec2 PictureSize(const Character& character) {
    return art::CutCharacter(character.mSkeletonDataAsset, character.PieceCount())->size;
}

Piece* CreatePiecePicture(const Character& character, engine::UiRect& parent) {
    RegisterPieceTextures(character);
    engine::SceneObject* object =
        engine::Resources::Instantiate(TemplateFor(character), &parent.Object());
    Piece* piece = object ? object->GetComponent<Piece>() : nullptr;
    if (!piece) {
        engine::LogError("[CharacterPieces] {} makes no piece picture", TemplatePath(character));
        return nullptr;
    }
    // An instantiated template may carry another id, so this one is set before UpdateImageChar
    // runs.
    piece->idChar = character.id;
    const size_t count = static_cast<size_t>(character.PieceCount());
    if (piece->mPieces.size() != count) {
        ReportMismatch(character, piece->mPieces.size());
        // Pieces past the shorter list can never be won or shown: they stay hidden.
        for (size_t k = count; k < piece->mPieces.size(); ++k)
            if (engine::UiImage* image = piece->mPieces[k].Get()) image->Object().SetActive(false);
        // Surplus images are hidden before this drops them from the list. With 5 template pieces
        // and 4 in the character, index 4 is hidden and 4 remain; with 3 against 4 the loop does
        // nothing and the minimum keeps the list at 3 instead of adding empty entries.
        piece->mPieces.resize(std::min(piece->mPieces.size(), count));
    }
    piece->UpdateImageChar();
    return piece;
}

}  // namespace CharacterPieces
