/*
 * Creates the wrapped audio player on the running engine's audio system.
 */
#include "game/sound/SoundPlayer.h"

#include "engine/engine/Engine.h"

SoundPlayer::SoundPlayer(std::string name)
    : player_(engine::Engine::Current().Audio(), std::move(name)) {}
