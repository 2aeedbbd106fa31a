/*
 * Keeps one controller across scenes and stores a copy of the character to play for. Outside the
 * tutorial, the check for a full collection and the draw read the same list and the same unlock
 * records, and both leave out the last entry.
 */
#include "game/collection/CharacterController.h"

#include <vector>

#include "engine/core/Random.h"
#include "engine/engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/flow/FirstInstance.h"
#include "game/save/PrefData.h"

void CharacterController::OnCreate() {
    if (KeepFirstInstance(instance, *this)) Object().GetWorld().MarkPersistent(Object());
}

CharacterController& CharacterController::Ensure() {
    if (CharacterController* found = Instance()) return *found;
    engine::World& world = engine::Engine::Current().GetWorld();
    return *world.CreateObject("CharacterController").AddComponent<CharacterController>();
}

const CharacterResource& CharacterController::Characters() const {
    return resource ? *resource : CharacterResource::Instance();
}

bool CharacterController::CheckUnLockAllChar(const CharacterResource& characters) {
    const std::vector<::Character>& list = characters.mCharacters;
    // Written as i + 1 < size because size() is unsigned: on an empty list, size() - 1 would wrap
    // to a huge number.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (!PrefData::GetUnlockCharacter(list[i].id)) return false;
    return true;
}

bool CharacterController::CheckUnLockAllChar() const {
    return CheckUnLockAllChar(Characters());
}

void CharacterController::RandomCharacter() {
    const CharacterResource& characters = Characters();
    if (PieceRecords::TutorialSet()) {
        if (const ::Character* starter = characters.TutorialCharacter()) mCharacter = *starter;
        return;
    }
    if (CheckUnLockAllChar(characters)) return;
    // Drawing among the locked ones is the same as drawing again until a locked one comes up,
    // without the unbounded retries.
    std::vector<const ::Character*> locked;
    const std::vector<::Character>& list = characters.mCharacters;
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (!PrefData::GetUnlockCharacter(list[i].id)) locked.push_back(&list[i]);
    // The list has at least one entry here: the check above returns when nothing before the last
    // character is locked, and both loops cover the same indices.
    mCharacter =
        *locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
}
