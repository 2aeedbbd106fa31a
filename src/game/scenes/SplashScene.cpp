/*
 * Builds two canvases from one layout: the splash, and the cover shown while scenes change. Each
 * canvas object carries a component, SplashScene or Transition, which is handed the background and
 * the bar's fill to work with. The two share the helpers for pictures and for the loading bar, so
 * a change there alters both. BuildSplashScene also asks for the home screen's pictures, and it
 * needs a running engine for that.
 */
#include "game/scenes/SplashScene.h"

#include "engine/engine/Engine.h"
#include "engine/render/Textures.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/art/ShellArt.h"
#include "game/flow/Transition.h"
#include "game/flow/screens/SplashScene.h"
#include "game/ui/ReferenceFrame.h"

namespace {

// Layout of the splash and of the cover, in reference units.
struct SplashLayout {
    engine::Vec2 logoSize{560, 560};
    float logoY = 170;
    float nameY = -200;
    float nameFontSize = 120;
    engine::Vec2 barSize{760, 72};
    float barInset = 9;
    float barBottom = 300;  // from the bottom edge to the bar's centre
    engine::Vec2 coverLogoSize{380, 380};
    float coverLogoY = 120;
};

// The cover is drawn above every screen and popup.
constexpr int kCoverSortingOrder = 1000;
constexpr const char* kGameName = "EGGSLING";

engine::UiImage& AddImage(engine::UiRect& rect, const char* texture) {
    return *rect.Object().AddComponent<engine::UiImage>(texture);
}

// Leaves the image's touch setting alone, where Picture and LoadingBar switch theirs off. The
// cover relies on this to keep touches from what lies below.
engine::UiImage& FullScreenImage(engine::UiRect& parent, const char* name, const char* texture) {
    engine::UiRect& rect = engine::CreateUiObject(parent, name);
    rect.Stretch();
    return AddImage(rect, texture);
}

void Picture(engine::UiRect& parent, const char* name, const char* texture, engine::Vec2 size,
             float y) {
    engine::UiRect& rect = engine::CreateUiObject(parent, name);
    rect.sizeDelta = size;
    rect.anchoredPosition = {0, y};
    AddImage(rect, texture).raycastTarget = false;
}

// A frame near the bottom edge with a fill that grows from the left; returns the fill.
engine::UiImage& LoadingBar(engine::UiRect& parent, const SplashLayout& layout) {
    engine::UiRect& frame = engine::CreateUiObject(parent, "ProgressBar");
    frame.SetAnchors({0.5f, 0}, {0.5f, 0});
    frame.sizeDelta = layout.barSize;
    frame.anchoredPosition = {0, layout.barBottom};
    AddImage(frame, art::kBarFrame).raycastTarget = false;
    engine::UiRect& fillRect = engine::CreateUiObject(frame, "Progress");
    // The inset applies to each side: a bar of 760 by 72 with an inset of 9 leaves 742 by 54 for
    // the fill.
    fillRect.Stretch(layout.barInset);
    engine::UiImage& fill = AddImage(fillRect, art::kBarFill);
    // The fill amount decides how much of the picture is drawn while the rect keeps its size, so
    // 0.5 shows the left half without squeezing it.
    fill.fill = engine::UiFill::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    return fill;
}

void BuildSplash(engine::World& world, const SplashLayout& layout) {
    engine::UiCanvas& canvas =
        engine::CreateCanvas(world, "Splash", 0, ReferenceFrame::kSize, ReferenceFrame::Match());
    engine::UiRect& root = canvas.GetRect();
    auto* splash = canvas.Object().AddComponent<SplashScene>();
    splash->background = &FullScreenImage(root, "Background", art::kSplashBackground);
    Picture(root, "Logo", art::kSplashLogo, layout.logoSize, layout.logoY);
    engine::UiRect& name = engine::CreateUiObject(root, "Name");
    name.sizeDelta = {1000, 160};
    name.anchoredPosition = {0, layout.nameY};
    auto* text = name.Object().AddComponent<engine::UiText>(kGameName, layout.nameFontSize);
    text->font = engine::UiFonts::kBold;
    text->color = engine::Color::Rgb(0xffe27a);
    text->outlineWidth = 6;
    text->outlineColor = engine::Color::Rgb(0x3b2314);
    text->raycastTarget = false;
    splash->progress = &LoadingBar(root, layout);
}

}  // namespace

void BuildSplashScene(engine::World& world) {
    BuildSplash(world, SplashLayout());
    // Asked for once the splash is built, so the next screen's pictures are readied during the
    // splash and not when the home screen opens.
    engine::Engine::Current().GetRenderer().GetTextures().Prepare(art::HomeScreenPictures());
}

void BuildLoadingCover(engine::World& world) {
    const SplashLayout layout;
    engine::UiCanvas& canvas =
        engine::CreateCanvas(world, "Transition", kCoverSortingOrder, ReferenceFrame::kSize);
    // The pictures go under this group and Transition on the canvas object above it. The cover can
    // then be hidden by switching off the group while the component's own object stays active.
    engine::UiRect& group = engine::CreateUiObject(canvas.GetRect(), "Group");
    group.Stretch();
    auto* cover = canvas.Object().AddComponent<Transition>();
    cover->group = &group.Object();
    cover->background = &FullScreenImage(group, "Background", art::kCoverBackground);
    Picture(group, "Logo", art::kSplashLogo, layout.coverLogoSize, layout.coverLogoY);
    cover->progress = &LoadingBar(group, layout);
    // No match value is passed when this canvas is created, unlike the splash's; Transition gets
    // the scaler itself.
    cover->canvas = canvas.Object().GetComponent<engine::CanvasScaler>();
    group.Object().SetActive(false);
}
