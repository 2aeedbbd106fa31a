#pragma once
// Builders of the collection popups' templates (the shop, the achievements, the tutorial) and of
// their list entries, each in a file of its own.
namespace engine {
class SceneObject;
}

void BuildShopPopup(engine::SceneObject& object);
void BuildItemShop(engine::SceneObject& object);

// Registers the collection popups under the panel stack's path, and their entries.
void RegisterCollectionTemplates();
