/*
 * Builds the play screen's canvas and hands back pointers to the pieces that other builders and
 * the board need. The small helpers each make one kind of element: an outlined text, a strip along
 * the top edge, a pause button, a bare position marker. BuildHud creates the visible parts first,
 * then adds the controller to the canvas object and gives it those parts. The pause button comes
 * last because its handler calls the controller. The returned HudParts points at objects that live
 * in the scene and owns none of them.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/art/PlaceholderArt.h"
#include "game/board/ScoreUI.h"
#include "game/flow/screens/GamePlayController.h"
#include "game/scenes/GamePlayParts.h"
#include "game/ui/PopupStyle.h"

namespace {

constexpr const char* kTextScorePath = "Prefabs/UI/TextScore";
const engine::Color kGold = engine::Color::Rgb(0xffe27a);

// The text starts empty and ignores touches, so it never takes a tap meant for something beneath
// it. Callers adjust the returned text afterwards, as the score does with its initial "0".
engine::UiText& AddText(engine::UiRect& rect, float fontSize, engine::Color color) {
    auto* text = rect.Object().AddComponent<engine::UiText>("", fontSize);
    text->font = engine::UiFonts::kBold;
    text->color = color;
    text->outlineWidth = 3;
    text->outlineColor = engine::Color::Rgb(0x2a1a10);
    text->raycastTarget = false;
    return *text;
}

// A floating "+ points" text, placed by ScoreUI in interface units.
engine::Template& TextScoreTemplate() {
    // Templates are looked up by path before registering, so building the scene again reuses the
    // first registration.
    if (engine::Template* known = engine::Resources::FindTemplate(kTextScorePath)) return *known;
    return engine::Resources::RegisterTemplate(kTextScorePath, [](engine::SceneObject& object) {
        auto* rect = object.AddComponent<engine::UiRect>();
        rect->sizeDelta = {360, 80};
        AddText(*rect, 46, kGold).wrap = false;
    });
}

// Anchored to both top corners, so a width delta of 0 means the full canvas width. The position is
// that of the strip's centre: a height of 150 puts it 75 units below the top edge.
engine::UiRect& TopStrip(engine::UiRect& canvas, const char* name, float height) {
    engine::UiRect& rect = engine::CreateUiObject(canvas, name);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.sizeDelta = {0, height};
    rect.anchoredPosition = {0, -height / 2};
    return rect;
}

// The pause button at the right end of the top bar.
engine::UiRect& PauseButton(engine::UiRect& top, GamePlayController& controller, float height) {
    // Sizes follow the bar. With a height of 150 the button is 112.5 units square and its centre
    // lies 56.25 + 30 = 86.25 units left of the bar's right end, which leaves a margin of 30.
    const engine::Vec2 size{height * 0.75f, height * 0.75f};
    engine::UiText& caption =
        PopupStyle::Button(top, "BtnPause", PopupArt::kYellowButton, {0, 0}, size,
                           [self = engine::Weak<GamePlayController>(&controller)] {
                               // The handler holds a weak reference, so a press after the
                               // controller is gone does nothing.
                               if (self) self->ShowPauseUI();
                           });
    caption.text = "II";
    // The button helper returns the caption, and the button's own rectangle is the caption's
    // parent; that is the one to anchor and return.
    auto& rect = *caption.Object().Parent()->GetComponent<engine::UiRect>();
    rect.SetAnchors({1, 0.5f}, {1, 0.5f});
    rect.anchoredPosition = {-size.x * 0.5f - height * 0.2f, 0};
    return rect;
}

// A marker without size: only its position matters to whoever reads it.
engine::UiRect& Anchor(engine::UiRect& canvas, const char* name, engine::Vec2 position) {
    engine::UiRect& rect = engine::CreateUiObject(canvas, name);
    rect.anchoredPosition = position;
    rect.sizeDelta = {0, 0};
    return rect;
}

}  // namespace

HudParts BuildHud(engine::World& world, const HudSettings& settings,
                  const CharacterSettings& characters, engine::SceneObject& characterParent,
                  engine::SceneObject& thrower) {
    engine::UiCanvas& canvas = engine::CreateCanvas(world, "GamePlayUI");
    engine::UiRect& root = canvas.GetRect();
    HudParts parts;

    engine::UiRect& scoreTexts = Anchor(root, "ScoreTexts", {0, 0});
    auto* scoreUI = scoreTexts.Object().AddComponent<ScoreUI>();
    scoreUI->textScore = &TextScoreTemplate();
    scoreUI->txtParent = &scoreTexts.Object();
    parts.scoreUI = scoreUI;

    engine::UiRect& top = TopStrip(root, "Top", settings.topBarHeight);
    engine::UiRect& panel = engine::CreateUiObject(top, "Panel");
    panel.Stretch(settings.topBarInset);
    panel.Object().AddComponent<engine::UiImage>(art::kPanel);
    engine::UiRect& score = engine::CreateUiObject(panel, "Score");
    score.Stretch();
    parts.score = &AddText(score, settings.scoreFontSize, engine::Color::White());
    parts.score->text = "0";

    engine::UiRect& bottom = engine::CreateUiObject(root, "Bottom");
    bottom.SetAnchors({0, 0}, {1, 0});
    bottom.sizeDelta = {0, settings.bottomBarHeight};
    bottom.anchoredPosition = {0, settings.bottomBarHeight / 2};

    // The strip starts with no height, so it covers nothing until it is given one; the controller
    // receives it below.
    engine::UiRect& strip = TopStrip(root, "ThanhChan", 0);
    auto* cover = strip.Object().AddComponent<engine::UiImage>();
    cover->color = engine::Color::Rgb(0x141a28);
    cover->raycastTarget = false;

    engine::UiRect& combo = engine::CreateUiObject(root, "TalkChar2");
    combo.SetAnchors({0.5f, 0}, {0.5f, 0});
    combo.anchoredPosition = settings.comboPosition;
    combo.sizeDelta = {520, 90};
    auto* talk = combo.Object().AddComponent<TextTalk>();
    talk->mTxt = &AddText(combo, settings.comboFontSize, kGold);
    talk->mTime = settings.comboSeconds;
    // Hidden only after its text and display time are set, so it is ready to use when it is first
    // activated.
    combo.Object().SetActive(false);
    parts.combo = talk;

    parts.posCharacter1 = &Anchor(root, "PosCharacter1", characters.thrower);
    parts.posCharacter2 = &Anchor(root, "PosCharacter2", characters.companion);

    // The controller is added once the bars and the strip exist, since it is given pointers to
    // them.
    auto* controller = canvas.Object().AddComponent<GamePlayController>();
    controller->top = &top;
    controller->bottom = &bottom;
    controller->mThanhChan = &strip;
    controller->mCharacter = &characterParent;
    controller->mCharacter1 = &thrower;
    controller->mCharacter2SortingOrder = characters.sortingOrder;
    parts.pauseButton = &PauseButton(top, *controller, settings.topBarHeight);
    return parts;
}
