/*
 * Builds the shared parts of popup templates as UI objects in code. A template starts with Screen,
 * puts a Body in it and hangs the title, labels, buttons and lists on that body. Button and
 * CloseButton share PressableImage, while Title and Button share Caption. Text is created empty
 * and returned by reference for the caller to fill.
 */
#include "game/ui/PopupStyle.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollList.h"
#include "engine/ui/UiText.h"

namespace PopupStyle {
namespace {

// Stretches over the whole parent, so the text follows the size of its bar or button. It takes no
// touches itself, which leaves them to the image underneath.
engine::UiText& Caption(engine::UiRect& parent, float fontSize, engine::Color color) {
    engine::UiRect& rect = engine::CreateUiObject(parent, "Text");
    rect.Stretch();
    auto* text = rect.Object().AddComponent<engine::UiText>("", fontSize);
    text->font = engine::UiFonts::kBold;
    text->color = color;
    text->outlineWidth = 4;
    text->outlineColor = kOutlineColor;
    text->raycastTarget = false;
    return *text;
}

// The rect must already have its size and place, since only the image and the button are added
// here. A press shows by scale, so one texture is enough.
engine::UiButton& PressableImage(engine::UiRect& rect, const std::string& texture,
                                 std::function<void()> onClick) {
    rect.Object().AddComponent<engine::UiImage>(texture);
    auto* button = rect.Object().AddComponent<engine::UiButton>(std::move(onClick));
    button->look = engine::UiButton::PressedLook::Scale;
    return *button;
}

}  // namespace

engine::UiRect& Screen(engine::SceneObject& panelObject) {
    auto* rect = panelObject.AddComponent<engine::UiRect>();
    rect->Stretch();
    engine::UiRect& dim = engine::CreateUiObject(*rect, "Dim");
    dim.Stretch();
    // Unlike the texts, this image keeps its raycastTarget as made; switching it off would let
    // touches through to the screens below.
    dim.Object().AddComponent<engine::UiImage>("", kDim);
    return *rect;
}

engine::UiRect& Body(engine::UiRect& screen, engine::Vec2 size) {
    engine::UiRect& body = engine::CreateUiObject(screen, "Body");
    body.sizeDelta = size;
    // The texture is drawn for this very size, so the corner radius and border keep their
    // proportions; changing sizeDelta later would stretch them.
    body.Object().AddComponent<engine::UiImage>(PopupArt::Box(PopupArt::kBody, size));
    return body;
}

engine::UiText& Title(engine::UiRect& body) {
    engine::UiRect& bar = engine::CreateUiObject(body, "TitleBar");
    // Reads sizeDelta as the body's width, so the body needs its size first and must not be
    // stretched. A body 900 wide gets a bar of 630.
    const engine::Vec2 size{body.sizeDelta.x * 0.7f, kTitleBarHeight};
    bar.SetAnchors({0.5f, 1}, {0.5f, 1});
    bar.sizeDelta = size;
    bar.anchoredPosition = {0, 0};
    bar.Object().AddComponent<engine::UiImage>(PopupArt::Box(PopupArt::kTitleBar, size));
    return Caption(bar, kTitleFontSize, kTitleColor);
}

engine::UiText& Label(engine::UiRect& parent, const char* name, engine::Vec2 position,
                      engine::Vec2 size, float fontSize, engine::Color color) {
    engine::UiRect& rect = engine::CreateUiObject(parent, name);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    auto* text = rect.Object().AddComponent<engine::UiText>("", fontSize);
    text->font = engine::UiFonts::kBold;
    text->color = color;
    text->raycastTarget = false;
    return *text;
}

engine::UiText& Button(engine::UiRect& body, const std::string& name, const PopupArt::BoxLook& look,
                       engine::Vec2 position, engine::Vec2 size, std::function<void()> onClick) {
    engine::UiRect& rect = engine::CreateUiObject(body, name);
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    PressableImage(rect, PopupArt::Box(look, size), std::move(onClick));
    return Caption(rect, kCaptionFontSize, kCaptionColor);
}

engine::UiRect& ScrollList(engine::UiRect& body, engine::Vec2 size, engine::Vec2 position) {
    engine::UiRect& view = engine::CreateUiObject(body, "Scroll");
    view.sizeDelta = size;
    view.anchoredPosition = position;
    // Transparent, so touches between entries still drag the list.
    view.Object().AddComponent<engine::UiImage>("", engine::Color{0, 0, 0, 0});
    auto* scroll = view.Object().AddComponent<engine::UiScrollList>();
    engine::UiRect& content = engine::CreateUiObject(view, "Content");
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    // With pivot and anchors on the top edge, the content grows downwards from a fixed top. It
    // starts at height 0, and whoever adds the entries must set the real height.
    content.pivot = {0.5f, 1};
    content.sizeDelta = {size.x, 0};
    scroll->content = &content;
    return content;
}

engine::UiButton& CloseButton(engine::UiRect& body, std::function<void()> onClick) {
    engine::UiRect& rect = engine::CreateUiObject(body, "BtnClose");
    rect.SetAnchors({1, 1}, {1, 1});
    rect.sizeDelta = {PopupArt::kCloseButtonSize, PopupArt::kCloseButtonSize};
    // Moves the centre 36 units in from the corner on both axes (120 * 0.3), so the button, 60
    // from centre to edge, overhangs the body by 24.
    rect.anchoredPosition = {-PopupArt::kCloseButtonSize * 0.3f,
                             -PopupArt::kCloseButtonSize * 0.3f};
    return PressableImage(rect, PopupArt::CloseButton(), std::move(onClick));
}

}  // namespace PopupStyle
