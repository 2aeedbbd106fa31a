// Every caption of every screen and popup, in both languages and on three screens, stays inside
// its box: its own rectangle and the picture it is written on, and clear of the sides of the
// button or bar it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "TestCaseNames.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/collection/CharacterController.h"
#include "game/collection/CharacterResource.h"
#include "game/collection/TextInGame.h"
#include "game/collection/TutorialResource.h"
#include "game/flow/Global.h"
#include "game/flow/ShellTestSupport.h"
#include "game/ui/CharacterPopup.h"
#include "game/ui/GameOverPopup.h"
#include "game/ui/GameOverPopupWithAds.h"
#include "game/ui/NotificationText.h"
#include "game/ui/PausePopup.h"
#include "game/ui/PolicyPopup.h"
#include "game/ui/PopupUI.h"
#include "game/ui/QuestionPopup.h"
#include "game/ui/RateUsPopup.h"
#include "game/ui/RevivalPopup.h"
#include "game/ui/TextTalk.h"
#include "game/ui/TutorialPopup.h"

namespace {

using shell_test::Shell;

struct ScreenSize {
    int width;
    int height;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case shows its size as
// 1080x1920 instead of raw bytes.
void PrintTo(const ScreenSize& s, std::ostream* out) {
    *out << s.width << "x" << s.height;
}

// Where a case opens its screens: the home screen, reached from the splash, or a game in play.
enum class Scene { Home, Play };

class Screens;
using Look = std::function<void(const std::string& screen)>;

// One row of the case table. `open` brings up the screens and calls the look callback each time
// one is ready to be measured, so a single case may check many screens. The name is a bare pointer
// and must outlive the tests, as the string literals of kCases do.
struct LayoutCase {
    const char* name;
    Scene scene;
    std::function<void(Screens&, const Look&)> open;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

// Owns the shell of one test and drives it to the screen a case asks for. It can't be copied,
// because its destructor resets global state and must do so once per test.
class Screens {
  public:
    // The size and language go into the harness options before the shell exists, so the first
    // layout already uses them. A Play case also passes through the home screen first and then
    // starts an Endless game.
    Screens(ScreenSize size, const std::string& language, Scene scene)
        : shell({.screen = Options(size, language)}) {
        shell.StartAtHome();
        if (scene == Scene::Play) StartGame(GameMode::Endless);
    }
    // What outlives the scenes goes back as later tests expect it.
    ~Screens() {
        // EachCharacterPiece leaves the time scale at 0, and the mode and state are global too.
        // This body runs before the shell member is destroyed, so the resets happen while the
        // shell still stands.
        engine::Time::SetTimeScale(1);
        Global::Instance()->GameData().SetGameMode(GameMode::None);
        GameManager::SetState(GameState::None);
    }
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    engine::testing::Harness& Harness() { return shell.Harness(); }
    engine::World& World() { return shell.World(); }
    void Tap(const std::string& name) { shell.Tap(name); }
    // Long enough for a popup's card to pop in and settle.
    void Settle() { shell.Step(90); }

    // The mode and level are stored before the scene loads, so anything that reads them while
    // loading sees the new values. StartGame comes last because GameManager::Instance() is wanted
    // from the loaded scene.
    void StartGame(GameMode mode) {
        Global::Instance()->GameData().SetGameMode(mode);
        PrefData::SetLevelMode(1);
        Harness().LoadScene(shell_test::kGamePlay);
        GameManager::Instance()->StartGame();
        Settle();
    }

    // The popup stack hands the panel back through the reference argument. A null panel is
    // recorded as a failure but doesn't stop the test, so callers that use the result check it
    // first.
    template <typename P>
    P* Show(ShowType type = ShowType::DissmissCurrent) {
        P* panel = nullptr;
        PopupUI::Instance()->Show<P>(panel, {}, type);
        EXPECT_NE(panel, nullptr) << PanelClassName<P>();
        return panel;
    }

  private:
    // Static because the constructor calls it in its initializer list, before the shell member is
    // built.
    static engine::testing::HarnessOptions Options(ScreenSize size, const std::string& language) {
        engine::testing::HarnessOptions options;
        options.width = size.width;
        options.height = size.height;
        options.language = language;
        return options;
    }

    Shell shell;
};

// Recurses to the root first, so the path reads from the root down to the object, with slashes
// between the names. It tells apart captions with equal text in failure messages.
std::string PathOf(const engine::SceneObject& object) {
    const engine::SceneObject* parent = object.Parent();
    return parent ? PathOf(*parent) + "/" + object.Name() : object.Name();
}

bool Shown(const engine::UiText& text) {
    return text.Object().ActiveInHierarchy() && !text.text.empty() && text.DrawColor().a > 0;
}

// Position and size must each differ by less than one pixel, which absorbs rounding; a difference
// of exactly 1 already counts as another rectangle.
bool Near(const engine::Rect& a, const engine::Rect& b) {
    return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1 && std::abs(a.width - b.width) < 1 &&
           std::abs(a.height - b.height) < 1;
}

// What the text is the caption of: the button on its own object or its parent, or the picture
// of its parent when the text covers all of it (a title bar); none for a box of several lines.
const engine::UiRect* FaceOf(const engine::UiText& text) {
    // The height limit grows with the font size, so a tall paragraph box isn't mistaken for a
    // caption, even when it lies on a button.
    if (text.GetRect()->Height() > engine::UiText::kCaptionLines * text.fontSize) return nullptr;
    // The text's own object is tried before its parent, and the first one with a button wins. The
    // null test covers a text at the root, which has no parent.
    for (const engine::SceneObject* o : {&text.Object(), text.Object().Parent()})
        if (o && o->GetComponent<engine::UiButton>()) return o->GetComponent<engine::UiRect>();
    const engine::SceneObject* parent = text.Object().Parent();
    const auto* picture = parent ? parent->GetComponent<engine::UiImage>() : nullptr;
    const auto* rect = parent ? parent->GetComponent<engine::UiRect>() : nullptr;
    // A picture counts only when the text rectangle matches it on all four measures. Text on part
    // of a larger card gets no face here and is held only to its box and its backing picture.
    if (picture && rect && Near(rect->ScreenRect(), text.GetRect()->ScreenRect())) return rect;
    return nullptr;
}

// The closest picture the text is written on: a visible image above its own object.
const engine::UiRect* Backing(const engine::UiText& text) {
    // The walk starts at the parent, so an image on the text's own object is not counted. Inactive
    // and fully transparent images are passed over; with none left up to the root the result is
    // null and the picture check is skipped.
    for (const engine::SceneObject* o = text.Object().Parent(); o; o = o->Parent()) {
        const auto* image = o->GetComponent<engine::UiImage>();
        if (image && o->ActiveInHierarchy() && image->color.a > 0)
            return o->GetComponent<engine::UiRect>();
    }
    return nullptr;
}

// How far `inner` stands out of `outer` inset by `side` pixels left and right (0 when inside).
float Overflow(const engine::Rect& inner, const engine::Rect& outer, float side = 0) {
    // The largest of the four edge excesses, with 0 as the floor. For example, an outer box from x
    // 100 to 300 with side 10 allows 110 to 290; an inner box from 105 to 285 gives 5 on the left
    // and -5 on the right, so 5 when it fits vertically. The side inset doesn't touch top and
    // bottom.
    return std::max({outer.x + side - inner.x,
                     inner.x + inner.width - (outer.x + outer.width - side), outer.y - inner.y,
                     inner.y + inner.height - (outer.y + outer.height), 0.0f});
}

class CaptionLayoutTest
    : public ::testing::TestWithParam<std::tuple<LayoutCase, ScreenSize, std::string>> {
  protected:
    // Every text shown now stays in its rectangle and on the picture behind it, and a caption
    // clear of the sides of what it names.
    void ExpectEveryCaptionInside(engine::World& world, const std::string& screen) {
        constexpr float kSlack = 1.5f;  // pixels: whole-pixel placement
        const auto& [c, size, language] = GetParam();
        // Counts the visible texts, so that a screen which failed to open can't pass merely
        // because there was nothing to measure.
        int seen = 0;
        for (const engine::UiText* text : world.FindComponents<engine::UiText>()) {
            if (!Shown(*text)) continue;
            ++seen;
            const engine::Rect drawn = text->ScreenBounds();
            const engine::UiRect& rect = *text->GetRect();
            // The limit is tested in screen pixels, but the message divides by the canvas scale: 6
            // pixels at scale 2 are reported as 3 units, the measure the layout is written in.
            const float scale = rect.Placement().canvasScale;
            auto expect = [&](const char* what, float overflow) {
                EXPECT_LE(overflow, kSlack)
                    << "\"" << text->text << "\" leaves " << what << " by " << overflow / scale
                    << " units on " << screen << " at " << size.width << "x" << size.height
                    << " in " << language << " (" << PathOf(text->Object()) << ")";
            };
            const engine::Rect box = rect.ScreenRect();
            // A rectangle thinner than a pixel in either direction can't hold its text, so it is
            // not used as a limit; the face and picture checks still apply.
            if (box.width >= 1 && box.height >= 1) expect("its box", Overflow(drawn, box));
            // The margin kept free at each side is a share of the text box's height, so it scales
            // with the screen along with the button.
            if (const engine::UiRect* face = FaceOf(*text))
                expect("the sides of its button or bar",
                       Overflow(drawn, face->ScreenRect(),
                                engine::UiText::kCaptionMargin * box.height));
            if (const engine::UiRect* backing = Backing(*text))
                expect("its picture", Overflow(drawn, backing->ScreenRect()));
        }
        EXPECT_GT(seen, 0) << "no text on " << screen;
    }
};

TEST_P(CaptionLayoutTest, EveryCaptionStaysInsideItsBox) {
    const auto& [c, size, language] = GetParam();
    Screens screens(size, language, c.scene);
    c.open(screens, [&](const std::string& screen) {
        ExpectEveryCaptionInside(screens.World(), std::string(c.name) + " " + screen);
    });
}

// Walks every step of every tutorial by index. The game mode is set before Start, and a step that
// Start refuses is skipped without being measured.
void EachTutorialStep(Screens& s, const Look& look) {
    const auto& tutorials = TutorialResource::Instance().tutorials;
    for (size_t t = 0; t < tutorials.size(); ++t) {
        for (size_t step = 0; step < tutorials[t].text.size(); ++step) {
            Global::Instance()->GameData().SetGameMode(tutorials[t].gameMode);
            if (!TutorialPopup::Start(static_cast<int>(t), static_cast<int>(step),
                                      ShowType::DissmissCurrent))
                continue;
            s.Settle();
            look("tutorial " + std::to_string(t) + " step " + std::to_string(step));
        }
    }
}

void EachCharacterPiece(Screens& s, const Look& look) {
    engine::Time::SetTimeScale(0);  // as while a game shows it
    for (const Character& character : CharacterResource::Instance().mCharacters) {
        // The controller's character is replaced before the popup is shown, so the popup opens on
        // the piece whose name goes into the message.
        CharacterController::Ensure().mCharacter = character;
        if (CharacterPopup* popup = s.Show<CharacterPopup>()) popup->InitPopup(0);
        s.Settle();
        look(character.name);
    }
}

void RateUsAnswers(Screens& s, const Look& look) {
    s.Show<RateUsPopup>();
    s.Settle();
    look("question");
    // The popup is shown afresh for each answer, and the handler is called through a member
    // pointer instead of a tap. The same pointer then selects the label.
    for (auto answer : {&RateUsPopup::DoYes, &RateUsPopup::DoNo}) {
        RateUsPopup* popup = s.Show<RateUsPopup>();
        s.Settle();
        if (popup) (popup->*answer)();
        s.Settle();
        look(answer == &RateUsPopup::DoYes ? "after yes" : "after no");
    }
}

template <typename P>
void ResultScreen(Screens& s, const Look& look) {
    struct Result {
        const char* name;
        int32_t score;
        bool gameOver;
        bool timed;
    };
    // Init is called directly, so no game has to be lost. The seven-digit score tests a wide
    // number, and 754 seconds is 12 minutes and 34 seconds, a time with two digits on both sides.
    for (const Result& r :
         {Result{"game over", 1234567, true, false},
          Result{"new high score", 1234567, false, false}, Result{"time", 754, true, true}}) {
        if (P* popup = s.Show<P>()) popup->Init(r.score, r.gameOver, r.timed);
        s.Harness().Step(240);  // the count runs to its end
        look(r.name);
    }
}

void RevivalOffer(Screens& s, const Look& look) {
    s.Show<RevivalPopup>();
    s.Harness().Step(240);  // the skip button shows
    look("offer");
    for (const auto& [vi, en] :
         {std::pair{&TextInGame::NO_VIDEO_REWARD_VI, &TextInGame::NO_VIDEO_REWARD_EN},
          std::pair{&TextInGame::NO_WATCH_FULL_VIDEO_REWARD_VI,
                    &TextInGame::NO_WATCH_FULL_VIDEO_REWARD_EN}}) {
        NotificationText::Instance()->Show(TextInGame::ByLanguage(*vi, *en), NoticeType::Info);
        s.Harness().Step(20);
        look("notice");
    }
}

void Bubbles(Screens& s, const Look& look) {
    TextTalk* talk = s.World().FindComponent<TextTalk>(true);
    ASSERT_NE(talk, nullptr);
    talk->mTime = 10;
    for (const char* line :
         {"Combo!", "SuperCombo!", "CombrianCombo!", "TriassicCombo!", "JurassicCombo!",
          "CretaceousCombo!", "DynomiteCombo!", "Pteranodon Coming !!"}) {
        talk->SetText(line);
        s.Harness().Step();
        look(line);
    }
}

template <typename P>
void Popup(Screens& s, const Look& look) {
    s.Show<P>();
    s.Settle();
    look(PanelClassName<P>());
}

// Each tap needs the screen opened by the one before it, so the order of names matters. Only the
// last screen is measured.
void TapThrough(Screens& s, const Look& look, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        s.Tap(name);
        s.Settle();
    }
    look("");
}

const LayoutCase kCases[] = {
    {"Home", Scene::Home, [](Screens&, const Look& look) { look(""); }},
    {"ChooseMode", Scene::Home,
     [](Screens& s, const Look& l) { TapThrough(s, l, {"BtnEndless"}); }},
    {"ShopCharacters", Scene::Home,
     [](Screens& s, const Look& l) { TapThrough(s, l, {"BtnThemes"}); }},
    {"ShopBackgrounds", Scene::Home,
     [](Screens& s, const Look& l) {
         PrefData::SetHighScore(100000);  // every background claimable
         TapThrough(s, l, {"BtnThemes", "BtnBgr"});
     }},
    {"Achievements", Scene::Home,
     [](Screens& s, const Look& l) { TapThrough(s, l, {"BtnAchievement"}); }},
    {"Settings", Scene::Home, [](Screens& s, const Look& l) { TapThrough(s, l, {"BtnSetting"}); }},
    {"Policy", Scene::Home, &Popup<PolicyPopup>},
    {"Tutorials", Scene::Home, &EachTutorialStep},
    {"RateUs", Scene::Home, &RateUsAnswers},
    {"Play", Scene::Play, [](Screens&, const Look& look) { look(""); }},
    {"PlayTimeTrail", Scene::Play,
     [](Screens& s, const Look& look) {
         // The constructor has already started an Endless game; this loads the play scene again in
         // the other mode.
         s.StartGame(GameMode::TimeTrail);
         look("");
     }},
    {"Bubbles", Scene::Play, &Bubbles},
    {"Pause", Scene::Play, &Popup<PausePopup>},
    {"ReplayQuestion", Scene::Play, &Popup<QuestionPopup>},
    {"CharacterPiece", Scene::Play, &EachCharacterPiece},
    {"Revival", Scene::Play, &RevivalOffer},
    {"Result", Scene::Play, &ResultScreen<GameOverPopup>},
    {"ResultWithAdvert", Scene::Play, &ResultScreen<GameOverPopupWithAds>},
};

// 18 cases on 3 screens in 2 languages give 108 tests. The screens have the shapes 9:16, 9:20 and
// 3:4, so both narrow and wide layouts are covered.
INSTANTIATE_TEST_SUITE_P(
    Screens, CaptionLayoutTest,
    ::testing::Combine(::testing::ValuesIn(kCases),
                       ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1080, 2400},
                                         ScreenSize{1536, 2048}),
                       ::testing::Values(std::string("English"), std::string("Vietnamese"))),
    PrintedCaseName());

}  // namespace
