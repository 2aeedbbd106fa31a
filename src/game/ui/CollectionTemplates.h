#pragma once
// Builders of the collection popups' templates (the shop, the achievements, the tutorial), each
// with its list entries in a file of its own.
namespace engine {
class SceneObject;
}

void BuildShopPopup(engine::SceneObject& object);
void BuildItemShop(engine::SceneObject& object);
void BuildAchievementPopup(engine::SceneObject& object);
void BuildTutorialPopup(engine::SceneObject& object);

// Each registers its popup under the panel stack's path, and its entries.
void RegisterShopTemplates();
void RegisterAchievementTemplates();
void RegisterTutorialTemplates();

inline void RegisterCollectionTemplates() {
    RegisterShopTemplates();
    RegisterAchievementTemplates();
    RegisterTutorialTemplates();
}
