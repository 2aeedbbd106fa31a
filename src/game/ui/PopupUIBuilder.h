#pragma once
// Places the panel stack, and the transient notice, in a scene on canvases of their own, laid
// out for the 1080 x 1920 reference.
namespace engine {
class World;
}
class NotificationText;
class PopupUI;

// Above the screens of a scene, below the scene-loading cover.
inline constexpr int kPopupSortingOrder = 50;
// Above the panels, below the cover.
inline constexpr int kNoticeSortingOrder = 500;

PopupUI& AddPopupUI(engine::World& world, int sortingOrder = kPopupSortingOrder);
// The notice keeps itself across scene loads from the moment it is made.
NotificationText& AddNotificationText(engine::World& world, int sortingOrder = kNoticeSortingOrder);
