/*
 * Registers one egg template per colour slot, giving it that slot's whole, broken and mark
 * pictures along with the badge pictures that are the same for every colour.
 */
#include <string>

#include "game/art/ColourMarkArt.h"
#include "game/art/EggArt.h"
#include "game/art/PlaceholderArt.h"
#include "game/board/EggTemplates.h"
#include "game/scenes/GamePlayParts.h"

std::vector<engine::Template*> RegisterEggPrefabs() {
    std::vector<engine::Template*> templates;
    for (int slot = 0; slot < art::kEggColourCount; ++slot) {
        const EggPictures pictures{art::EggTexture(slot),
                                   art::BrokenEggTexture(slot),
                                   {art::kBomb, art::kBadgePush, art::kBadgeX2, art::kBadgeX3,
                                    art::kBadgeX4, art::kBadgeSight, art::kCharacterEgg},
                                   art::ColourMarkTexture(slot)};
        // Slots count from 0 and colour ids from 1, so the template for id 3 sits at index 2.
        templates.push_back(&RegisterEggTemplate(slot + 1, pictures));
    }
    return templates;
}
