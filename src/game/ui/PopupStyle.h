#pragma once
// The common build of a popup template: a dimmed full screen that keeps touches from the screens
// below, a rounded body, a title bar, captioned buttons with a pressed look and a close button.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "game/ui/PopupArt.h"

namespace engine {
class SceneObject;
class UiButton;
class UiRect;
class UiText;
}  // namespace engine

namespace PopupStyle {

inline constexpr engine::Color kDim{0, 0, 0, 0.6f};
inline constexpr engine::Color kTitleColor = engine::Color::White();
inline constexpr engine::Color kCaptionColor = engine::Color::White();
inline constexpr engine::Color kOutlineColor{0.25f, 0.12f, 0.04f, 1};
inline constexpr float kTitleFontSize = 64;
inline constexpr float kCaptionFontSize = 56;
inline constexpr float kTitleBarHeight = 130;

// Makes the panel's own object a full-screen rectangle with the dim layer; returns its rect.
engine::UiRect& Screen(engine::SceneObject& panelObject);
engine::UiRect& Body(engine::UiRect& screen, engine::Vec2 size);
// A bar across the top edge of the body; returns its caption.
engine::UiText& Title(engine::UiRect& body);
// A bold text of `size` at `position` in `parent` that lets touches through.
engine::UiText& Label(engine::UiRect& parent, const char* name, engine::Vec2 position,
                      engine::Vec2 size, float fontSize, engine::Color color);
// A box button centred at `position` in the body; returns its caption.
engine::UiText& Button(engine::UiRect& body, const std::string& name, const PopupArt::BoxLook& look,
                       engine::Vec2 position, engine::Vec2 size, std::function<void()> onClick);
// A scrolling list of `size` centred at `position` in the body; returns the content rectangle,
// hung from the list's top edge, that the entries go in.
engine::UiRect& ScrollList(engine::UiRect& body, engine::Vec2 size, engine::Vec2 position);
// The round cross at the body's top-right corner.
engine::UiButton& CloseButton(engine::UiRect& body, std::function<void()> onClick);

}  // namespace PopupStyle
