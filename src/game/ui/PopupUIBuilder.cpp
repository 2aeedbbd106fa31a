#include "game/ui/PopupUIBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ui/NotificationText.h"
#include "game/ui/PopupUI.h"
#include "game/ui/ReferenceFrame.h"

namespace {

// The notice's strip across the middle of the frame, in reference units.
struct NoticeLayout {
    float stripHeight = 170;
    float textMargin = 60;
    float fontSize = 54;
    // No outline: the fade changes the text colour alone, and an outline would stay behind.
    engine::Color stripColor = engine::Color::Rgb(0x1b1020);
};

// Stretched over the frame so the reference-frame fit applies, inset to a centred strip.
engine::UiRect& Strip(engine::UiRect& parent, const char* name, float height, float margin) {
    engine::UiRect& rect = engine::CreateUiObject(parent, name);
    rect.Stretch();
    const float inset = (ReferenceFrame::kSize.y - height) / 2;
    rect.SetOffsetMin({margin, inset});
    rect.SetOffsetMax({-margin, -inset});
    return rect;
}

}  // namespace

PopupUI& AddPopupUI(engine::World& world, int sortingOrder) {
    engine::UiCanvas& canvas = engine::CreateCanvas(world, "PopupUI", sortingOrder,
                                                    ReferenceFrame::kSize, ReferenceFrame::Match());
    return *canvas.Object().AddComponent<PopupUI>();
}

NotificationText& AddNotificationText(engine::World& world, int sortingOrder) {
    const NoticeLayout layout;
    // The notice fits its parts to the frame when it is made, so they must be there first.
    world.BeginBuild();
    engine::UiCanvas& canvas =
        engine::CreateCanvas(world, "NotificationText", sortingOrder, ReferenceFrame::kSize);
    engine::UiRect& strip = Strip(canvas.GetRect(), "Image", layout.stripHeight, 0);
    auto* image = strip.Object().AddComponent<engine::UiImage>();
    image->color = layout.stripColor;
    // The notice never takes a touch meant for the screen under it.
    image->raycastTarget = false;
    engine::UiRect& line = Strip(canvas.GetRect(), "Text", layout.stripHeight, layout.textMargin);
    auto* text = line.Object().AddComponent<engine::UiText>("", layout.fontSize);
    text->font = engine::UiFonts::kBold;
    text->raycastTarget = false;
    strip.Object().SetActive(false);
    line.Object().SetActive(false);
    auto* notice = canvas.Object().AddComponent<NotificationText>();
    notice->image = image;
    notice->text = text;
    world.EndBuild();
    return *notice;
}
