/*
 * Builds the home screen: one canvas with a controller on it, and under it the tutorial button,
 * title, two mode buttons and bottom row. The builders take positions and sizes from a single
 * layout value and write pointers to the parts they make into the controller, which can then move,
 * caption or hide them. Clicks travel the other way, from a button through a stored member
 * function pointer to the controller. The popup panels follow the canvas, and the data manager is
 * created last.
 */
#include "game/scenes/HomeScene.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/scene/World.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/art/ShellArt.h"
#include "game/flow/screens/DataManager.h"
#include "game/flow/screens/HomeController.h"
#include "game/ui/PopupUIBuilder.h"
#include "game/ui/ReferenceFrame.h"

namespace {

// Layout of the home screen, in reference units. The controller moves the tutorial button,
// the title and the bottom group clear of the unsafe strips and the banner.
struct HomeLayout {
    engine::Vec2 tutorialSize{280, 200};
    float tutorialX = 170;  // from the left edge
    float tutorialIcon = 140;
    engine::Vec2 titleSize{720, 480};
    // At this scale the 720 x 480 title box covers 6 x 4 skeleton units.
    float titleUnits = 120;  // per unit of the title's skeleton
    engine::Vec2 modeButton{540, 200};
    float modeIcon = 150;
    // Both mode buttons are 200 high, so this one spans -50 to -250 and the one below it -275 to
    // -475, leaving a gap of 25.
    float endlessY = -150;  // from the centre
    float timeTrailY = -375;
    // The width is three slots of 340. Changing the slot width alone would push the outer buttons
    // past the group or leave space at its sides.
    engine::Vec2 bottomSize{1020, 240};
    float bottomSlot = 340;  // between the centres of the bottom buttons
    float roundButton = 170;
    float roundIcon = 110;
    float captionHeight = 60;
    float captionFontSize = 38;
};

constexpr const char* kTitleAsset = "title";
const engine::Color kCaptionColour = engine::Color::White();
const engine::Color kCaptionOutline = engine::Color::Rgb(0x3b2314);

using Handler = void (HomeController::*)();

// Pictures that are only decoration pass false, so they don't take a touch meant for the button
// picture they lie on.
engine::UiImage& AddImage(engine::UiRect& rect, const char* texture, bool takesTouches) {
    auto* image = rect.Object().AddComponent<engine::UiImage>(texture);
    image->raycastTarget = takesTouches;
    return *image;
}

// Anchors and pivot stay as CreateUiObject leaves them; parts that hang from a screen edge set
// their own instead of coming through here.
engine::UiRect& Placed(engine::UiRect& parent, const char* name, engine::Vec2 size,
                       engine::Vec2 position) {
    engine::UiRect& rect = engine::CreateUiObject(parent, name);
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return rect;
}

engine::UiButton& Button(engine::UiRect& rect, HomeController& home, Handler handler) {
    auto* button = rect.Object().AddComponent<engine::UiButton>();
    button->look = engine::UiButton::PressedLook::Scale;
    // The click holds a weak reference, so one that arrives after the controller is gone does
    // nothing instead of calling through a dangling pointer.
    button->AddOnClick([target = engine::Weak<HomeController>(&home), handler] {
        if (HomeController* controller = target.Get()) (controller->*handler)();
    });
    return *button;
}

// A pill with an icon, for the play modes.
void ModeButton(engine::UiRect& root, HomeController& home, const HomeLayout& layout,
                const char* name, const char* picture, const char* icon, float y, Handler handler) {
    engine::UiRect& rect = Placed(root, name, layout.modeButton, {0, y});
    AddImage(rect, picture, true);
    AddImage(Placed(rect, "Icon", {layout.modeIcon, layout.modeIcon}, {0, 0}), icon, false);
    Button(rect, home, handler);
}

// Carries pointers to two components that belong to the scene's objects; copying or dropping this
// struct doesn't affect them.
struct CaptionedButton {
    engine::UiButton* button;
    engine::UiText* caption;
};

// A round button with its icon and a caption under it, filling `rect` from the top; the whole
// rectangle is the button, so it shows and hides with its caption.
CaptionedButton RoundButton(engine::UiRect& rect, HomeController& home, const HomeLayout& layout,
                            float size, float iconSize, const char* icon, Handler handler) {
    // Offsets are measured from the middle of the rectangle, so its size must be set before this
    // call. In a bottom slot 240 high, top is 120: the 170 disc is centred at 35 and the 60
    // caption at -80, which ends 10 above the lower edge. The tutorial button, 200 high with a 140
    // disc, is filled exactly.
    const float top = rect.sizeDelta.y / 2;
    engine::UiRect& disc = Placed(rect, "Button", {size, size}, {0, top - size / 2});
    AddImage(disc, art::kButtonRound, true);
    AddImage(Placed(disc, "Icon", {iconSize, iconSize}, {0, 0}), icon, false);
    engine::UiRect& label = Placed(rect, "Caption", {rect.sizeDelta.x, layout.captionHeight},
                                   {0, top - size - layout.captionHeight / 2});
    auto* caption = label.Object().AddComponent<engine::UiText>("", layout.captionFontSize);
    caption->font = engine::UiFonts::kBold;
    caption->color = kCaptionColour;
    caption->outlineWidth = 4;
    caption->outlineColor = kCaptionOutline;
    caption->wrap = false;
    caption->raycastTarget = false;
    return {&Button(rect, home, handler), caption};
}

void BuildTutorialButton(engine::UiRect& root, HomeController& home, const HomeLayout& layout) {
    engine::UiRect& rect = engine::CreateUiObject(root, "BtnTutorial");
    // Anchored to the top left corner. Half its height down puts its upper edge at the top of the
    // screen, and x 170 with a width of 280 leaves 30 at the left.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.sizeDelta = layout.tutorialSize;
    rect.anchoredPosition = {layout.tutorialX, -layout.tutorialSize.y / 2};
    const CaptionedButton tutorial =
        RoundButton(rect, home, layout, layout.tutorialIcon, layout.tutorialIcon * 0.7f,
                    art::kIconTutorial, &HomeController::OpenTutorial);
    home.mRectBtnTutorial = &rect;
    home.txtButtonTutorial = tutorial.caption;
}

void BuildTitle(engine::UiRect& root, HomeController& home, const HomeLayout& layout) {
    engine::UiRect& rect = engine::CreateUiObject(root, "Title");
    // Hangs from the top centre. No position is given here, only the size; the controller receives
    // the rectangle to place it.
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.sizeDelta = layout.titleSize;
    rect.Object().AddComponent<engine::SkeletonAnimation>(kTitleAsset, 0,
                                                          engine::UiPartFactory(layout.titleUnits));
    home.mRectTitle = &rect;
}

void BuildBottom(engine::UiRect& root, HomeController& home, const HomeLayout& layout) {
    engine::UiRect& bottom = engine::CreateUiObject(root, "Bottom");
    bottom.SetAnchors({0.5f, 0}, {0.5f, 0});
    // With the pivot on the lower edge, the group's position is the height of that edge above the
    // bottom of the screen, whatever the group's own height.
    bottom.pivot = {0.5f, 0};
    bottom.sizeDelta = layout.bottomSize;
    home.mRectBottom = &bottom;
    // Slots are centred on the group, so x is -340, 0 or 340 and the full height goes to the disc
    // and caption.
    auto slot = [&](const char* name, float x, const char* icon, Handler handler) {
        engine::UiRect& rect =
            Placed(bottom, name, {layout.bottomSlot, layout.bottomSize.y}, {x, 0});
        return RoundButton(rect, home, layout, layout.roundButton, layout.roundIcon, icon, handler);
    };
    home.txtButtonThemes =
        slot("BtnThemes", -layout.bottomSlot, art::kIconThemes, &HomeController::OpenShopPopup)
            .caption;
    const CaptionedButton achievement =
        slot("BtnAchievement", 0, art::kIconAchievement, &HomeController::OpenAchievementPopup);
    // Shares the middle slot with the achievement button, so the two would overlap if shown
    // together. The controller gets both buttons as well as their captions, while for the outer
    // slots it gets the captions alone.
    const CaptionedButton leaderBoard =
        slot("BtnLeaderBoard", 0, art::kIconLeaderBoard, &HomeController::OpenLeaderboard);
    home.txtButtonSetting =
        slot("BtnSetting", layout.bottomSlot, art::kIconSetting, &HomeController::OpenSettingPopup)
            .caption;
    home.btnAchievement = achievement.button;
    home.btnLeaderBoard = leaderBoard.button;
    home.txtButtonAchievement = achievement.caption;
    home.txtButtonLeaderBoard = leaderBoard.caption;
}

void BuildHomeCanvas(engine::World& world, const HomeLayout& layout) {
    engine::UiCanvas& canvas = engine::CreateCanvas(world, "HomeUI", 0, ReferenceFrame::kSize);
    engine::UiRect& root = canvas.GetRect();
    // The controller is added before any part, because the builders below write into its fields
    // and the buttons bind their clicks to it.
    auto* home = canvas.Object().AddComponent<HomeController>();
    engine::UiRect& background = engine::CreateUiObject(root, "Background");
    background.Stretch();
    AddImage(background, art::kHomeBackground, false);
    BuildTutorialButton(root, *home, layout);
    BuildTitle(root, *home, layout);
    ModeButton(root, *home, layout, "BtnEndless", art::kButtonEndless, art::kIconEndless,
               layout.endlessY, &HomeController::PlayGameModeEndless);
    ModeButton(root, *home, layout, "BtnTimeTrail", art::kButtonTimeTrail, art::kIconTimeTrail,
               layout.timeTrailY, &HomeController::PlayGameModeTime);
    BuildBottom(root, *home, layout);
}

}  // namespace

void BuildHomeScene(engine::World& world) {
    BuildHomeCanvas(world, HomeLayout{});
    AddPopupUI(world);
    // After the panel stack: the start-up step may open a popup on it.
    world.CreateObject("DataManager").AddComponent<DataManager>();
}
