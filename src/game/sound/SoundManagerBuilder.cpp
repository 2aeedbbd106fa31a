/*
 * Builds the sound manager's scene object in one go: a table pairs each clip field with a file
 * stem, and a loop loads every entry through the engine's audio system into its field. Two child
 * players follow, a looping one for music and a single-shot one for effects. All of it happens
 * between BeginBuild and EndBuild, so the manager wakes with its clips and players already in
 * place.
 */
#include "game/sound/SoundManagerBuilder.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/engine/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "game/sound/AudioClipDefine.h"
#include "game/sound/SoundManager.h"

namespace {

using AC = AudioClipDefine;

struct ClipFile {
    // Pointer to the manager's member that receives the clip, which lets one loop fill differently
    // named fields.
    SoundManager::Clip SoundManager::*field;
    const char* file;  // stem of assets/sounds/<file>.wav
};

// A new clip needs a field in SoundManager and a row here; a field without a row stays null.
constexpr ClipFile kClipFiles[] = {
    {&SoundManager::fail, AC::FAIL},
    {&SoundManager::warning, AC::WARNING},
    {&SoundManager::start, AC::START},
    {&SoundManager::bombSound, AC::BOMBSOUND},
    {&SoundManager::buy, AC::BUY},
    {&SoundManager::revival, AC::REVIVAL},
    {&SoundManager::clock, AC::CLOCK},
    {&SoundManager::showPopUp, AC::SHOW_POPUP},
    {&SoundManager::mapMove, AC::MAP_MOVE},
    {&SoundManager::eggIsBroken, AC::EGGISBROKEN},
    {&SoundManager::eggTouch, AC::EGGTOUCH},
    {&SoundManager::addEgg, AC::ADD_EGG},
    {&SoundManager::collectAchievement, AC::COLLECTACHIEVEMENT},
    {&SoundManager::setCurBgrAndChar, AC::SETCURBGRANDCHAR},
    {&SoundManager::newCharacterPiece, AC::NEWCHARACTERPIECE},
    {&SoundManager::AllEggsFallDown, AC::ALLEGGSFALLDOWN},
    {&SoundManager::soundKLB, AC::SOUND_KLB},
    {&SoundManager::soundShoot, AC::SOUND_SHOOT},
    {&SoundManager::soundAddScore, AC::SOUND_ADD_SCORE},
    {&SoundManager::soundCombo1, AC::SOUND_CHAR_COMBO_1},
    {&SoundManager::soundCombo2, AC::SOUND_CHAR_COMBO_2},
    {&SoundManager::soundCombo3, AC::SOUND_CHAR_COMBO_3},
    {&SoundManager::soundCombo5, AC::SOUND_CHAR_COMBO_5},
    {&SoundManager::soundCombo7, AC::SOUND_CHAR_COMBO_7},
    {&SoundManager::clickEffect, "clickEffect"},
    {&SoundManager::backGroundMusicIngame, AC::BACKGROUNDMUSICINGAME},
    {&SoundManager::backGroundMusicHome, AC::BACKGROUNDMUSICHOME},
};

// The name serves twice, for the scene object and for the audio player inside the component.
SoundPlayer* AddPlayer(engine::World& world, engine::SceneObject& parent, const char* name,
                       bool loop) {
    engine::SceneObject& object = world.CreateObject(name, &parent);
    auto* player = object.AddComponent<SoundPlayer>(name);
    player->Player().SetLoop(loop);
    return player;
}

}  // namespace

SoundManager& AddSoundManager(engine::World& world) {
    engine::AudioSystem& audio = engine::Engine::Current().Audio();
    // Fields are filled before the manager's creation hooks run.
    world.BeginBuild();
    engine::SceneObject& object = world.CreateObject("SoundManager");
    auto* manager = object.AddComponent<SoundManager>();
    for (const ClipFile& entry : kClipFiles) {
        // For the stem "clickEffect" this asks for the asset "sounds/clickEffect.wav".
        const std::string path =
            engine::Resources::AssetPath(std::string("sounds/") + entry.file + ".wav");
        manager->*(entry.field) = audio.LoadClip(path);
    }
    manager->backgroundMusic = AddPlayer(world, object, "BackgroundMusic", true);
    manager->soundEffect = AddPlayer(world, object, "SoundEffect", false);
    // Keep every field assignment above this call, since the creation hooks may read the clips and
    // players.
    world.EndBuild();
    return *manager;
}
