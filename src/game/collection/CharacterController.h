#pragma once
// Holds the character whose pieces can be won in the current game, chosen at every game start.
// The first controller survives scene loads; a later one removes itself.
#include <cstdint>
#include <optional>

#include "game/collection/CharacterResource.h"
#include "game/flow/NewSingleton.h"

class CharacterController : public NewSingleton<CharacterController> {
  public:
    // The list the rules read; the shipped data asset unless a test gives its own.
    const CharacterResource* resource = nullptr;
    std::optional<::Character> mCharacter;

    // Null before the first choice.
    const ::Character* Character() const { return mCharacter ? &*mCharacter : nullptr; }
    // -1 before the first choice.
    int32_t IdCharacter() const { return mCharacter ? mCharacter->id : -1; }

    // Tutorial: the starter character. Otherwise a character still locked in the normal set,
    // never the last one of the list; no change when there is none.
    void RandomCharacter();
    // Every character but the last is unlocked in the normal set (true for lists of 0 or 1).
    bool CheckUnLockAllChar() const;
    static bool CheckUnLockAllChar(const CharacterResource& characters);

    const CharacterResource& Characters() const;

    // The controller, made on its own object when no scene has placed one.
    static CharacterController& Ensure();

  protected:
    void OnCreate() override;
};
