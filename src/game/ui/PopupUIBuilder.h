#pragma once
// Places the panel stack in a scene on its own canvas, laid out for the 1080 x 1920 reference.
namespace engine {
class World;
}
class PopupUI;

// Above the screens of a scene, below the scene-loading cover.
inline constexpr int kPopupSortingOrder = 50;

PopupUI& AddPopupUI(engine::World& world, int sortingOrder = kPopupSortingOrder);
