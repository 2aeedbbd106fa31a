#pragma once
// The egg templates, one per colour: an Egg with its body, collider, picture and badge.
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/board/BoardSettings.h"

struct EggPictures {
    std::string egg;       // normal picture
    std::string eggBreak;  // picture while breaking
    // 0 bomb, 1 push badge, 2 x2 badge, 3 x3 badge, 4 x4 badge, 5 sight badge, 6 character egg
    std::vector<std::string> styles;
    // The colour-blind aid's mark of this colour (none when empty).
    std::string mark;
};

// Registers "Prefabs/Eggs/Egg<id>" for colour `id` (ids 1, 2, 3 are red, orange, yellow).
// Calling it again for the same id returns the template already registered.
engine::Template& RegisterEggTemplate(int id, const EggPictures& pictures,
                                      const EggSettings& settings = {});

// Path of the template of colour `id`.
std::string EggTemplatePath(int id);
