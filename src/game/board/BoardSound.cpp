/*
 * Lets board code ask for a sound without testing for a manager itself.
 */
#include "game/board/BoardSound.h"

#include "game/sound/SoundManager.h"

void PlayBoardSound(const std::string& name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioClip(name);
}
