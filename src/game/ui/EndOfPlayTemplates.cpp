/*
 * Builds the popups shown around the end of play, along with pause, settings, question and policy,
 * entirely in code. RegisterEndOfPlayTemplates ties each builder to the resource path made from
 * its panel's class name. When run, a builder adds the panel component to the object it is given,
 * lays out a body from a small layout struct, and hands the panel the labels and buttons it will
 * work with later. Button handlers hold the panel weakly, so a press after the panel is gone does
 * nothing. Some captions are filled in here from the Vietnamese and English pairs, while others
 * are left without text for the panel.
 */
#include "game/ui/EndOfPlayTemplates.h"

#include <functional>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/art/BirdArt.h"
#include "game/collection/TextInGame.h"
#include "game/ui/GameOverPopup.h"
#include "game/ui/GameOverPopupWithAds.h"
#include "game/ui/PausePopup.h"
#include "game/ui/PolicyPopup.h"
#include "game/ui/PopupStyle.h"
#include "game/ui/QuestionPopup.h"
#include "game/ui/RateUsPopup.h"
#include "game/ui/RevivalPopup.h"
#include "game/ui/ScaleUIEff.h"
#include "game/ui/SettingPopup.h"

namespace {

// Captions that only these screens show.
struct Caption {
    // Plain pointers keep the type usable in constexpr tables. They own nothing, so the text they
    // point to must outlive the Caption.
    const char* vi;
    const char* en;
    // The language is chosen at the moment of the call. The builders store the resulting string,
    // so a label built earlier does not follow a later change of language by itself.
    std::string Text() const { return TextInGame::ByLanguage(vi, en); }
};
constexpr Caption kTryAgain{"Chơi lại", "Try again"};
constexpr Caption kHome{"Trang chủ", "Home"};
// Beside the leaderboard's caption on the result screens, so in its capitals.
constexpr Caption kResultHome{"TRANG CHỦ", "HOME"};
constexpr Caption kResume{"Tiếp tục", "Resume"};
constexpr Caption kReplay{"Chơi lại", "Replay"};
constexpr Caption kSoundOn{"Âm thanh: Bật", "Sound: On"};
constexpr Caption kSoundOff{"Âm thanh: Tắt", "Sound: Off"};
constexpr Caption kMusicOn{"Nhạc: Bật", "Music: On"};
constexpr Caption kMusicOff{"Nhạc: Tắt", "Music: Off"};
constexpr Caption kColorBlindOn{"Hỗ trợ mù màu: Bật", "Colour-blind aid: On"};
constexpr Caption kColorBlindOff{"Hỗ trợ mù màu: Tắt", "Colour-blind aid: Off"};
constexpr Caption kShare{"Chia sẻ", "Share"};
constexpr Caption kPolicyTitle{"Chính sách", "Privacy"};
constexpr Caption kPolicyText{
    "Trò chơi hiển thị quảng cáo và lưu tiến trình trên máy này. Vui lòng đọc chính sách bảo "
    "mật trước khi chơi.",
    "The game shows advertisements and keeps your progress on this device. Please read the "
    "privacy policy before you play."};
constexpr Caption kPolicyLink{"Đọc", "Read"};
constexpr Caption kPolicyAccept{"Đồng ý", "Accept"};

// Used for text that lies straight on the card and has no outline: the score caption and the
// question texts.
constexpr engine::Color kDarkText = engine::Color::Rgb(0x5a2e10);

// The look of the round countdown gauge: a circle when drawn square.
constexpr PopupArt::BoxLook kGaugeFill{"gauge",
                                       engine::Color::Rgb(0x7fd35b),
                                       engine::Color::Rgb(0x3f9a2c),
                                       engine::Color::Rgb(0x245a18),
                                       160,
                                       10};
// Differs from kGaugeFill only in its name and colours. The two discs therefore cover each other
// exactly, and this one shows wherever the radial fill is not drawn.
constexpr PopupArt::BoxLook kGaugeBack{"gauge_back",
                                       engine::Color::Rgb(0x8a7a66),
                                       engine::Color::Rgb(0x6a5a48),
                                       engine::Color::Rgb(0x3a2a18),
                                       160,
                                       10};

// A popup's card that pops in as it shows.
engine::UiRect& PoppingBody(engine::UiRect& parent, engine::Vec2 size) {
    // The effect sits on the body and not on its parent, so the dimmed screen behind the card
    // takes no part in the pop.
    engine::UiRect& body = PopupStyle::Body(parent, size);
    body.Object().AddComponent<ScaleUIEff>();
    return body;
}

// PopupStyle::Button returns the caption, while the UiButton sits on the caption's parent. Only
// that one level is searched; the result is null if the caption has no parent or the parent
// carries no button.
engine::UiButton* ButtonOf(engine::UiText& caption) {
    engine::SceneObject* parent = caption.Object().Parent();
    return parent ? parent->GetComponent<engine::UiButton>() : nullptr;
}

// A captioned button calling `handler` on the panel while it exists.
template <typename P>
engine::UiText& PanelButton(engine::UiRect& body, P& panel, const char* name,
                            const PopupArt::BoxLook& look, engine::Vec2 position, engine::Vec2 size,
                            void (P::*handler)()) {
    // The handler is kept as a member pointer beside a weak reference, and the reference is tested
    // on each press. P is deduced from both the panel and the handler, so a derived panel used
    // with a base class handler needs P named explicitly.
    return PopupStyle::Button(body, name, look, position, size,
                              [self = engine::Weak<P>(&panel), handler] {
                                  if (self) (self.Get()->*handler)();
                              });
}

// Layout of both result screens, in reference units.
struct GameOverLayout {
    // The two small buttons have centres 380 apart and are 360 wide, which leaves 20 between them.
    // Their row lies 200 below the try-again button; half heights of 80 and 75 leave 45 clear.
    // Changing a size here means checking these gaps again, since nothing computes them.
    engine::Vec2 body{900, 1000};
    float captionY = 230;
    float scoreY = 80;
    engine::Vec2 caption{760, 90};
    engine::Vec2 score{760, 170};
    float scoreFontSize = 140;
    float tryAgainY = -150;
    engine::Vec2 tryAgain{600, 160};
    float smallButtonsY = -350;
    float smallButtonX = 190;
    engine::Vec2 smallButton{360, 150};
    float smallFontSize = 38;
    // With the advertisement: the popup places the body above it, keeping this much clear.
    float marginWithAds = 30;
    engine::Vec2 bird{120, 100};
};

// Returns the caption it was given, so it can wrap a PanelButton call and still yield the label
// for its text and its button.
engine::UiText& SmallButton(engine::UiText& caption, const GameOverLayout& layout) {
    caption.fontSize = layout.smallFontSize;
    return caption;
}

// Fills the fields that both result screens inherit from GameOverPopupBase, and wires the buttons
// to that class's methods, so one layout serves both. The title and the score caption get no text
// here; the score starts at "0".
void BuildResultBody(GameOverPopupBase& popup, engine::UiRect& body, const GameOverLayout& layout) {
    popup.mTxtTitle = &PopupStyle::Title(body);
    popup.mTxtTitleScore =
        &PopupStyle::Label(body, "TitleScore", {0, layout.captionY}, layout.caption,
                           PopupStyle::kCaptionFontSize, kDarkText);
    engine::UiText& score = PopupStyle::Label(body, "Score", {0, layout.scoreY}, layout.score,
                                              layout.scoreFontSize, engine::Color::Rgb(0xf7a23a));
    score.outlineWidth = 5;
    score.outlineColor = PopupStyle::kOutlineColor;
    // Not `= "0"`: gcc 12 sees a false overlap in that copy once the label is built elsewhere.
    score.text.assign(1, '0');
    popup.mTxtScore = &score;

    engine::UiText& tryAgain = PanelButton<GameOverPopupBase>(
        body, popup, "BtnTryAgain", PopupArt::kGreenButton, {0, layout.tryAgainY}, layout.tryAgain,
        &GameOverPopupBase::Replay);
    tryAgain.text = kTryAgain.Text();
    // The popup keeps the button itself and not its caption, so the text has to be set here, while
    // the label is at hand.
    popup.btnTryAgain = ButtonOf(tryAgain);
    engine::UiText& home =
        SmallButton(PanelButton<GameOverPopupBase>(body, popup, "BtnHome", PopupArt::kYellowButton,
                                                   {-layout.smallButtonX, layout.smallButtonsY},
                                                   layout.smallButton, &GameOverPopupBase::GoHome),
                    layout);
    home.text = kResultHome.Text();
    popup.btnHome = ButtonOf(home);
    engine::UiText& leaderboard = SmallButton(
        PanelButton<GameOverPopupBase>(body, popup, "BtnLeaderboard", PopupArt::kYellowButton,
                                       {layout.smallButtonX, layout.smallButtonsY},
                                       layout.smallButton, &GameOverPopupBase::OpenLeaderBoard),
        layout);
    leaderboard.text = TextInGame::ByLanguage(TextInGame::txtButtonLeaderBoard_VI,
                                              TextInGame::txtButtonLeaderBoard_EN);
    popup.btnLeaderboard = ButtonOf(leaderboard);
}

void BuildGameOverPopup(engine::SceneObject& object) {
    const GameOverLayout layout;
    auto* popup = object.AddComponent<GameOverPopup>();
    // A result screen is left by its buttons only: the back key would leave the game ended
    // with nothing on screen.
    popup->physicBackEnable = false;
    // The table fills the screen and is what the popup holds in mTable. The pop-in effect belongs
    // to the body inside it, so the two can be changed independently.
    engine::UiRect& table = engine::CreateUiObject(PopupStyle::Screen(object), "Table");
    table.Stretch();
    popup->mTable = &table;
    engine::UiRect& body = PoppingBody(table, layout.body);
    BuildResultBody(*popup, body, layout);
}

engine::UiRect& Bird(engine::UiRect& parent, const char* name, bool facingLeft,
                     const GameOverLayout& layout) {
    engine::UiRect& bird = engine::CreateUiObject(parent, name);
    bird.sizeDelta = layout.bird;
    // Each direction needs a name of its own, because the picture is registered under that name;
    // sharing one would give both birds the same picture.
    const std::string picture = facingLeft ? "art/popup/bird_left" : "art/popup/bird_right";
    // The bird is decoration only, so it is taken out of hit testing and cannot catch a tap meant
    // for something under it.
    bird.Object()
        .AddComponent<engine::UiImage>(PopupArt::Registered(
            picture, [facingLeft] { return art::PerchedBirdPicture(facingLeft); }))
        ->raycastTarget = false;
    return bird;
}

void BuildGameOverPopupWithAds(engine::SceneObject& object) {
    const GameOverLayout layout;
    auto* popup = object.AddComponent<GameOverPopupWithAds>();
    popup->physicBackEnable = false;
    engine::UiRect& screen = PopupStyle::Screen(object);
    // The card and the body have the same size but separate jobs: the popup is given the card to
    // place, while the pop-in effect runs on the body inside it. Putting both on one object would
    // mix the placing with the animation.
    engine::UiRect& card = engine::CreateUiObject(screen, "Card");
    card.sizeDelta = layout.body;
    popup->card = &card;
    // Half the title bar's height is passed as the part that stands out beyond the card, so that
    // the placing can count it as well as the card's own size.
    popup->cardOverhang = PopupStyle::kTitleBarHeight / 2;
    popup->cardMargin = layout.marginWithAds;
    BuildResultBody(*popup, PoppingBody(card, layout.body), layout);
    // The plug-in draws over this area; it stays empty here.
    engine::UiRect& ads = engine::CreateUiObject(screen, "Ads");
    // The area gets neither size nor position here; the popup receives the bare rectangle.
    popup->ads = &ads;
    // They face each other across the advertisement.
    popup->mBird_Left = &Bird(screen, "BirdLeft", false, layout);
    popup->mBird_Right = &Bird(screen, "BirdRight", true, layout);
}

// Layout of the revival offer, in reference units.
struct RevivalLayout {
    // The column is spaced by hand. Gauge and revive button are 310 apart, with half heights of
    // 160 and 85, leaving 65; revive and skip are 190 apart, with 85 and 65, leaving 40.
    engine::Vec2 body{860, 1000};
    float gaugeY = 120;
    engine::Vec2 gauge{320, 320};
    float secondsFontSize = 130;
    float reviveY = -190;
    engine::Vec2 revive{640, 170};
    float skipY = -380;
    engine::Vec2 skip{360, 130};
    float skipFontSize = 46;
};

void BuildRevivalPopup(engine::SceneObject& object) {
    const RevivalLayout layout;
    auto* popup = object.AddComponent<RevivalPopup>();
    // Leaving the offer is the skip button's job, which ends the game.
    popup->physicBackEnable = false;
    engine::UiRect& body = PoppingBody(PopupStyle::Screen(object), layout.body);
    popup->txtTitle = &PopupStyle::Title(body);

    // Back disc, radial fill and seconds share one centre and one size, and are made from back to
    // front so that the number ends up over the gauge.
    engine::UiRect& back = engine::CreateUiObject(body, "GaugeBack");
    back.anchoredPosition = {0, layout.gaugeY};
    back.sizeDelta = layout.gauge;
    back.Object().AddComponent<engine::UiImage>(PopupArt::Box(kGaugeBack, layout.gauge));
    engine::UiRect& gauge = engine::CreateUiObject(body, "Progress");
    gauge.anchoredPosition = {0, layout.gaugeY};
    gauge.sizeDelta = layout.gauge;
    auto* fill =
        gauge.Object().AddComponent<engine::UiImage>(PopupArt::Box(kGaugeFill, layout.gauge));
    // Radial360 draws the disc as a sector around its centre. The popup keeps this image as its
    // progress gauge, and the full disc behind it stays as it is.
    fill->fill = engine::UiFill::Radial360;
    fill->raycastTarget = false;
    popup->progress = fill;
    engine::UiText& seconds = PopupStyle::Label(body, "Second", {0, layout.gaugeY}, layout.gauge,
                                                layout.secondsFontSize, engine::Color::White());
    seconds.outlineWidth = 5;
    seconds.outlineColor = PopupStyle::kOutlineColor;
    popup->mTxtSecond = &seconds;

    // Neither the revive nor the skip caption is given a text here. The popup gets the labels as
    // well as the buttons, so it can write the one and control the other.
    engine::UiText& watch =
        PanelButton(body, *popup, "BtnRevive", PopupArt::kGreenButton, {0, layout.reviveY},
                    layout.revive, &RevivalPopup::OnReviveClick);
    popup->txtWatch = &watch;
    popup->btnRevive = ButtonOf(watch);
    engine::UiText& skip = PanelButton(body, *popup, "BtnSkip", PopupArt::kRedButton,
                                       {0, layout.skipY}, layout.skip, &RevivalPopup::OnCloseClick);
    skip.fontSize = layout.skipFontSize;
    popup->txtSkip = &skip;
    popup->btnSkip = ButtonOf(skip);
}

// Layout of the two-choice questions (rate-us, replay, policy), in reference units.
struct QuestionLayout {
    // The two buttons have centres 380 apart and are 330 wide, leaving 50 between them. The text
    // box ends at 70 - 150 = -80 and the buttons begin at -220 + 75 = -145, so 65 stay free.
    engine::Vec2 body{860, 760};
    float textY = 70;
    engine::Vec2 text{720, 300};
    float textFontSize = 50;
    float buttonsY = -220;
    float buttonX = 190;
    engine::Vec2 button{330, 150};
};

// The question's text, above its two buttons.
engine::UiText& QuestionText(engine::UiRect& body, const char* name, const QuestionLayout& layout) {
    return PopupStyle::Label(body, name, {0, layout.textY}, layout.text, layout.textFontSize,
                             kDarkText);
}

// Five buttons share two places: yes, rate and open-link on the left, no and close on the right.
// All are created and handed to the popup, but only yes and no start active, so one button per
// place is visible at first.
void BuildRateUsPopup(engine::SceneObject& object) {
    // The rate-us card sits a little taller than the other questions'.
    const QuestionLayout layout{.body = {860, 820}, .textY = 90, .buttonsY = -230};
    auto* popup = object.AddComponent<RateUsPopup>();
    engine::UiRect& body = PoppingBody(PopupStyle::Screen(object), layout.body);
    popup->txtTitle = &PopupStyle::Title(body);
    popup->text = &QuestionText(body, "Text", layout);

    // One row of the button table. The member pointers name the popup's fields to fill, so the
    // loop can store the button and caption without a branch per button. A new button must use one
    // of the two places, and only one per place may be marked as shown.
    struct Choice {
        const char* name;
        const PopupArt::BoxLook& look;
        float x;
        void (RateUsPopup::*handler)();
        engine::Weak<engine::UiButton> RateUsPopup::*button;
        engine::Weak<engine::UiText> RateUsPopup::*caption;
        bool shown;
    };
    const Choice choices[] = {
        {"BtnYes", PopupArt::kGreenButton, -layout.buttonX, &RateUsPopup::DoYes,
         &RateUsPopup::btnYes, &RateUsPopup::txtButtonYes, true},
        {"BtnNo", PopupArt::kRedButton, layout.buttonX, &RateUsPopup::DoNo, &RateUsPopup::btnNo,
         &RateUsPopup::txtButtonNo, true},
        {"BtnRate", PopupArt::kGreenButton, -layout.buttonX, &RateUsPopup::Rate,
         &RateUsPopup::btnRate, &RateUsPopup::txtButtonRate, false},
        {"BtnOpenUrl", PopupArt::kGreenButton, -layout.buttonX, &RateUsPopup::OpenUrl,
         &RateUsPopup::btnOpenUrl, &RateUsPopup::txtButtonOpenUrl, false},
        {"BtnClose", PopupArt::kRedButton, layout.buttonX, &RateUsPopup::Close,
         &RateUsPopup::btnClose, &RateUsPopup::txtButtonClose, false},
    };
    for (const Choice& choice : choices) {
        engine::UiText& caption =
            PanelButton(body, *popup, choice.name, choice.look, {choice.x, layout.buttonsY},
                        layout.button, choice.handler);
        popup->*choice.caption = &caption;
        engine::UiButton* button = ButtonOf(caption);
        popup->*choice.button = button;
        // The caption is a child of the button's object, so switching that object off hides both.
        // The fields are filled beforehand, which lets the popup switch the button on later.
        if (button) button->Object().SetActive(choice.shown);
    }
}

// Layout of the pause and settings popups, in reference units: a column of wide buttons.
struct SwitchesLayout {
    // Rows are counted from 0 and stand at firstY - row * step: 360, 170, -20, -210 and -400. With
    // buttons 160 high, a step of 190 leaves 30 between rows. The last one ends at -480, inside
    // the body's half height of 620, so a sixth row at -590 would run over the edge.
    engine::Vec2 body{860, 1240};
    float firstY = 360;
    float step = 190;
    engine::Vec2 button{640, 160};
    float fontSize = 50;
};

// One switch: two buttons in the same place, the one matching the setting shown.
template <typename P>
void Switch(engine::UiRect& body, P& panel, const SwitchesLayout& layout, float y, const char* name,
            const Caption& onCaption, const Caption& offCaption,
            engine::Weak<engine::UiButton> P::*on, engine::Weak<engine::UiButton> P::*off,
            void (P::*turnOn)(), void (P::*turnOff)()) {
    // Gives the two buttons distinct names, for example BtnMusicEffectOn and BtnMusicEffectOff.
    // The joined string is a temporary that lasts only until the PanelButton call ends.
    const std::string base = name;
    // The button shown while on turns the setting off, and the other way round.
    engine::UiText& onText = PanelButton(body, panel, (base + "On").c_str(), PopupArt::kGreenButton,
                                         {0, y}, layout.button, turnOff);
    onText.text = onCaption.Text();
    onText.fontSize = layout.fontSize;
    // Both buttons are left active here, one on top of the other. They are told apart through
    // these two fields, so swapping the on and off arguments would show the state the wrong way
    // round.
    panel.*on = ButtonOf(onText);
    engine::UiText& offText = PanelButton(body, panel, (base + "Off").c_str(), PopupArt::kRedButton,
                                          {0, y}, layout.button, turnOn);
    offText.text = offCaption.Text();
    offText.fontSize = layout.fontSize;
    panel.*off = ButtonOf(offText);
}

// Takes rows 0 and 1 of the column, so whatever the caller adds must start at row 2.
template <typename P>
void SoundSwitches(engine::UiRect& body, P& panel, const SwitchesLayout& layout) {
    // The fields and handlers belong to SoundSwitchPanel while the panel passed in is of a derived
    // class. Naming the type makes the panel convert to its base; left to deduction, the two would
    // conflict.
    Switch<SoundSwitchPanel>(
        body, panel, layout, layout.firstY, "BtnMusicEffect", kSoundOn, kSoundOff,
        &SoundSwitchPanel::buttonMusicEffectOn, &SoundSwitchPanel::buttonMusicEffectOff,
        &SoundSwitchPanel::TurnOnMusicEffect, &SoundSwitchPanel::TurnOffMusicEffect);
    Switch<SoundSwitchPanel>(body, panel, layout, layout.firstY - layout.step, "BtnMusicBgr",
                             kMusicOn, kMusicOff, &SoundSwitchPanel::buttonMusicBgrOn,
                             &SoundSwitchPanel::buttonMusicBgrOff,
                             &SoundSwitchPanel::TurnOnMusicBgr, &SoundSwitchPanel::TurnOffMusicBgr);
}

// The row must be one that no switch or other button uses, since nothing checks for overlap.
// Callers name P so that the handler's type is fixed as a method of that panel, which also lets an
// overloaded or inherited method be passed.
template <typename P>
void ColumnButton(engine::UiRect& body, P& panel, const SwitchesLayout& layout, int row,
                  const char* name, const PopupArt::BoxLook& look, const Caption& caption,
                  void (P::*handler)()) {
    engine::UiText& text = PanelButton(
        body, panel, name, look, {0, layout.firstY - row * layout.step}, layout.button, handler);
    text.text = caption.Text();
    text.fontSize = layout.fontSize;
}

void BuildPausePopup(engine::SceneObject& object) {
    const SwitchesLayout layout;
    auto* popup = object.AddComponent<PausePopup>();
    // The gameplay controller answers the back key here: it resumes through Hide().
    popup->physicBackEnable = false;
    engine::UiRect& body = PoppingBody(PopupStyle::Screen(object), layout.body);
    popup->txtTitle = &PopupStyle::Title(body);
    // Rows 0 and 1 come from the shared switches; resume, replay and home follow in rows 2 to 4
    // and complete the column.
    SoundSwitches(body, *popup, layout);
    ColumnButton<PausePopup>(body, *popup, layout, 2, "BtnResume", PopupArt::kGreenButton, kResume,
                             &PausePopup::Hide);
    ColumnButton<PausePopup>(body, *popup, layout, 3, "BtnReplay", PopupArt::kYellowButton, kReplay,
                             &PausePopup::Replay);
    ColumnButton<PausePopup>(body, *popup, layout, 4, "BtnHome", PopupArt::kYellowButton, kHome,
                             &PausePopup::GoHome);
}

void BuildSettingPopup(engine::SceneObject& object) {
    const SwitchesLayout layout;
    auto* popup = object.AddComponent<SettingPopup>();
    engine::UiRect& body = PoppingBody(PopupStyle::Screen(object), layout.body);
    popup->txtTitle = &PopupStyle::Title(body);
    SoundSwitches(body, *popup, layout);
    // The third switch is placed by its y and not by a row number: 360 - 2 * 190 = -20, which is
    // row 2. The two column buttons below therefore start at row 3.
    Switch<SettingPopup>(body, *popup, layout, layout.firstY - 2 * layout.step, "BtnColorBlind",
                         kColorBlindOn, kColorBlindOff, &SettingPopup::buttonColorBlindOn,
                         &SettingPopup::buttonColorBlindOff, &SettingPopup::TurnOnColorBlind,
                         &SettingPopup::TurnOffColorBlind);
    // Built at run time because the texts come from TextInGame strings. The Caption only borrows
    // their characters, which is enough here: ColumnButton copies the chosen text into the label
    // before it returns.
    const Caption leaderboard{TextInGame::txtButtonLeaderBoard_VI.c_str(),
                              TextInGame::txtButtonLeaderBoard_EN.c_str()};
    ColumnButton<SettingPopup>(body, *popup, layout, 3, "BtnLeaderboard", PopupArt::kYellowButton,
                               leaderboard, &SettingPopup::OpenLeaderBoard);
    ColumnButton<SettingPopup>(body, *popup, layout, 4, "BtnShare", PopupArt::kYellowButton, kShare,
                               &SettingPopup::OpenShare);
    // The back key setting is left at the panel's default here, and the close button offers a way
    // out on the screen itself.
    PopupStyle::CloseButton(body, [self = engine::Weak<SettingPopup>(popup)] {
        if (self) self->Hide();
    });
}

// Builds an empty frame: title, content and both button captions are handed over without text, so
// one template can serve different questions. The answers go to the popup's OnButtonYes and
// OnButtonNo.
void BuildQuestionPopup(engine::SceneObject& object) {
    const QuestionLayout layout;
    auto* popup = object.AddComponent<QuestionPopup>();
    engine::UiRect& body = PoppingBody(PopupStyle::Screen(object), layout.body);
    popup->mTitle = &PopupStyle::Title(body);
    popup->mContent = &QuestionText(body, "Content", layout);
    popup->mTxtBtnYes = &PanelButton(body, *popup, "BtnYes", PopupArt::kGreenButton,
                                     {-layout.buttonX, layout.buttonsY}, layout.button,
                                     &QuestionPopup::OnButtonYes);
    popup->mTxtBtnNo =
        &PanelButton(body, *popup, "BtnNo", PopupArt::kRedButton, {layout.buttonX, layout.buttonsY},
                     layout.button, &QuestionPopup::OnButtonNo);
}

// A button whose handler the popup attaches itself.
engine::UiButton* BareButton(engine::UiRect& body, const char* name, const PopupArt::BoxLook& look,
                             engine::Vec2 position, engine::Vec2 size, const Caption& caption) {
    // The empty function only satisfies the button's handler argument. Until the popup attaches
    // its own handler to the returned button, a press does nothing.
    engine::UiText& text = PopupStyle::Button(body, name, look, position, size, [] {});
    text.text = caption.Text();
    return ButtonOf(text);
}

void BuildPolicyPopup(engine::SceneObject& object) {
    const QuestionLayout layout;
    auto* popup = object.AddComponent<PolicyPopup>();
    // Accepting is the only way on.
    popup->physicBackEnable = false;
    // Uses the plain body instead of PoppingBody, so this card appears without the pop-in effect.
    engine::UiRect& body = PopupStyle::Body(PopupStyle::Screen(object), layout.body);
    // The title and content are fixed texts written here, and the popup keeps no reference to
    // either label; it receives only the two buttons.
    PopupStyle::Title(body).text = kPolicyTitle.Text();
    QuestionText(body, "Content", layout).text = kPolicyText.Text();
    popup->btnLink = BareButton(body, "BtnLink", PopupArt::kYellowButton,
                                {-layout.buttonX, layout.buttonsY}, layout.button, kPolicyLink);
    popup->btnAccept = BareButton(body, "BtnAccept", PopupArt::kGreenButton,
                                  {layout.buttonX, layout.buttonsY}, layout.button, kPolicyAccept);
}

template <typename P>
void Register(void (*build)(engine::SceneObject&)) {
    // The class name serves as both the folder and the template name, as in
    // Prefabs/UI/Panels/PausePopup/PausePopup. A different name from PanelClassName changes the
    // path with it. The registered template is marked inactive.
    const std::string name = PanelClassName<P>();
    engine::Resources::RegisterTemplate("Prefabs/UI/Panels/" + name + "/" + name, build).active =
        false;
}

}  // namespace

// The type supplies only the path and the function only the content, and the compiler does not
// check that they match. Pairing a panel with another panel's builder would compile and put the
// wrong popup under that path.
void RegisterEndOfPlayTemplates() {
    Register<GameOverPopup>(BuildGameOverPopup);
    Register<GameOverPopupWithAds>(BuildGameOverPopupWithAds);
    Register<RevivalPopup>(BuildRevivalPopup);
    Register<RateUsPopup>(BuildRateUsPopup);
    Register<PausePopup>(BuildPausePopup);
    Register<QuestionPopup>(BuildQuestionPopup);
    Register<SettingPopup>(BuildSettingPopup);
    Register<PolicyPopup>(BuildPolicyPopup);
}
