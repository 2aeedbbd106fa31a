/*
 * Drives the interface with arrow and confirm actions instead of touches and checks which button
 * holds the focus, what gets clicked and what is drawn around the focused button. Fixtures lay out
 * buttons on a headless canvas, with click callbacks that record into fixture fields where a test
 * reads them. A test queues an action, steps one frame so that the interface handles it, then
 * reads the focus back as a name or a row number. An action taken while nothing is focused just
 * picks a button, so paths spend their first press on that.
 */
#include "engine/ui/UiFocus.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "TestCaseNames.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiScrollList.h"
#include "engine/ui/UiTestSupport.h"

namespace {

using namespace ui_test;
using engine::InputAction;
using engine::UiButton;

// Five buttons around the middle of a 1080 x 1920 screen; the rows are not quite even, so the
// nearest one in each direction is never a tie.
class UiFocusTest : public UiFixture {
  protected:
    UiFocusTest() {
        // The map iterates in key order, so the buttons are created alphabetically, BottomLeft
        // first, whatever the order written here.
        for (const auto& [name, at] : std::map<std::string, Vec2>{{"TopLeft", {-300, 400}},
                                                                  {"TopRight", {250, 400}},
                                                                  {"Middle", {0, 0}},
                                                                  {"BottomLeft", {-300, -350}},
                                                                  {"BottomRight", {320, -350}}})
            AddButton(root(), name, at);
    }

    UiButton& AddButton(UiRect& parent, const std::string& name, Vec2 at) {
        UiImage& image = Image(parent, name, at, {200, 100});
        // The callback outlives this call, so it holds its own copy of the name; a reference to
        // the parameter would dangle by the time of a click.
        buttons[name] =
            image.Object().AddComponent<UiButton>([this, name] { clicked.push_back(name); });
        return *buttons[name];
    }

    void Press(InputAction action) {
        harness().Press(action);
        harness().Step();
    }

    // Compares pointers with the map to find the name. A focused button missing from the map gives
    // "unnamed" rather than "none", so a stray one cannot pass for an empty focus.
    std::string Focused() {
        UiButton* focused = ui().Focus().Focused();
        for (const auto& [name, button] : buttons)
            if (button == focused) return name;
        return focused ? "unnamed" : "none";
    }

    // Counts draw commands in the mark's colour: 4 while the outline shows, 0 without it. This
    // relies on nothing else on the canvas being drawn in markColor.
    size_t MarkQuads() {
        size_t quads = 0;
        for (const engine::DrawCommand& command : Draw().commands)
            if (command.color == ui().Focus().markColor) ++quads;
        return quads;
    }

    // The fixture does not own these components. Index with names that exist, since operator[]
    // inserts a null for a misspelt one.
    std::map<std::string, UiButton*> buttons;
    // Names in the order of clicking; comparing the whole vector also catches a second or stray
    // click.
    std::vector<std::string> clicked;
};

struct PathCase {
    const char* name;
    std::vector<InputAction> presses;
    const char* focused;
};

// GoogleTest prints the parameter with this operator; without it the struct would show up as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const PathCase& c) {
    return out << c.name;
}

class UiFocusPathTest : public UiFocusTest, public testing::WithParamInterface<PathCase> {};

TEST_P(UiFocusPathTest, ArrowsMoveToTheNearestButtonThatWayAndConfirmClicksIt) {
    for (InputAction action : GetParam().presses) Press(action);
    EXPECT_EQ(Focused(), GetParam().focused);
    EXPECT_TRUE(clicked.empty()) << "moving clicks nothing";
    Press(InputAction::Confirm);
    EXPECT_EQ(clicked, std::vector<std::string>{GetParam().focused});
}

using A = InputAction;
// Positions are offsets from the screen's middle, y upwards. From Middle, Up weighs TopRight, 250
// aside, against TopLeft, 300 aside, both 400 up, so TopRight wins; Down likewise prefers
// BottomLeft at 300 aside to BottomRight at 320. In the "straight ahead" case the focus is on
// BottomLeft: Middle is about 461 units away at an angle and TopLeft 750 units straight up, yet
// TopLeft must win, so plain distance alone does not decide.
INSTANTIATE_TEST_SUITE_P(
    Paths, UiFocusPathTest,
    testing::Values(PathCase{"first press picks the middle", {A::Down}, "Middle"},
                    PathCase{"first confirm only shows the focus", {A::Confirm}, "Middle"},
                    PathCase{"up then the nearer of two", {A::Up, A::Up}, "TopRight"},
                    PathCase{"nothing further stays put", {A::Up, A::Up, A::Up}, "TopRight"},
                    PathCase{"down and right", {A::Down, A::Down, A::Right}, "BottomRight"},
                    PathCase{
                        "straight ahead beats nearer aside", {A::Left, A::Left, A::Up}, "TopLeft"},
                    PathCase{"right then up a column", {A::Right, A::Right, A::Up}, "TopRight"}),
    PrintedCaseName());

struct FirstArrowCase {
    const char* name;
    InputAction press;
    const char* focused;
};

std::ostream& operator<<(std::ostream& out, const FirstArrowCase& c) {
    return out << c.name;
}

// Two buttons side by side below the middle, as a tutorial's Skip and Next: the first arrow
// already goes its way, so Right then Enter never presses the button on the left.
class UiFocusFirstArrowTest : public UiFixture,
                              public testing::WithParamInterface<FirstArrowCase> {};

// The two buttons mirror each other, 260 units to either side, so they are equally far from the
// middle and the arrow's direction alone decides.
TEST_P(UiFocusFirstArrowTest, TakesTheNearestButtonItsWayFromTheMiddle) {
    for (const auto& [name, at] :
         std::map<std::string, Vec2>{{"Skip", {-260, -600}}, {"Next", {260, -600}}})
        Image(root(), name, at, {400, 120}).Object().AddComponent<UiButton>([] {});
    harness().Press(GetParam().press);
    harness().Step();
    UiButton* focused = ui().Focus().Focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->Object().Name(), GetParam().focused);
}

INSTANTIATE_TEST_SUITE_P(Pairs, UiFocusFirstArrowTest,
                         testing::Values(FirstArrowCase{"Right", A::Right, "Next"},
                                         FirstArrowCase{"Left", A::Left, "Skip"}),
                         PrintedCaseName());

// Disables one button, hides another and finally covers the rest with a backdrop, since each of
// these keeps a tap from reaching a button and so must bar it from the focus.
TEST_F(UiFocusTest, OnlyButtonsATapCouldReachTakeTheFocus) {
    buttons["Middle"]->SetInteractable(false);
    buttons["TopRight"]->Object().SetActive(false);
    Press(InputAction::Down);
    EXPECT_EQ(Focused(), "BottomLeft") << "the nearest that way of those left";
    Press(InputAction::Up);
    EXPECT_EQ(Focused(), "TopLeft");
    // With TopRight hidden and Middle disabled, the remaining button to the right of TopLeft is
    // BottomRight, 620 across and 750 down.
    Press(InputAction::Right);
    EXPECT_EQ(Focused(), "BottomRight") << "the hidden one is passed over";
    Press(InputAction::Up);
    EXPECT_EQ(Focused(), "TopLeft");

    // A popup: a backdrop over the whole screen with two buttons of its own.
    Image(root(), "Dim", {0, 0}, {1080, 1920});
    // Created after the backdrop, so its buttons lie on top of it and stay reachable.
    UiRect& popup = Element(root(), "Popup", {0, 0}, {1080, 1920});
    AddButton(popup, "Yes", {-200, -600});
    AddButton(popup, "No", {150, -600});
    harness().Step();
    EXPECT_EQ(MarkQuads(), 0u) << "the focused button is under the backdrop";
    // The focus still sits on the covered TopLeft, so this Confirm acts like a first press: it
    // moves the focus to No, about 618 units from the middle against 632 for Yes, and clicks
    // nothing.
    Press(InputAction::Confirm);
    EXPECT_TRUE(clicked.empty()) << "a covered button is not pressed";
    EXPECT_EQ(Focused(), "No") << "nearest the middle";
    Press(InputAction::Up);
    EXPECT_EQ(Focused(), "No") << "nothing of the popup lies above";
    Press(InputAction::Left);
    Press(InputAction::Confirm);
    EXPECT_EQ(clicked, std::vector<std::string>{"Yes"});
}

TEST_F(UiFocusTest, TheFocusedButtonIsOutlinedUntilATouch) {
    EXPECT_EQ(MarkQuads(), 0u);
    Press(InputAction::Down);
    ASSERT_EQ(MarkQuads(), 4u);
    const Rect button = buttons["Middle"]->Object().GetComponent<UiRect>()->ScreenRect();
    const float w = ui().Focus().markWidth;
    const float screenHeight = 1920;
    // Middle's rectangle is 200 x 100 at (440, 910) from the bottom left, while draw commands
    // measure y down from the top. The bar above it therefore starts at 1920 - (910 + 100 + w) =
    // 910 - w, and it is w longer at both ends to cover the corners.
    const Rect top{button.x - w, screenHeight - (button.y + button.height + w),
                   button.width + 2 * w, w};
    bool topFound = false;
    for (const engine::DrawCommand& command : Draw().commands) {
        if (command.color != ui().Focus().markColor) continue;
        const Rect quad{command.center.x - command.size.x / 2,
                        command.center.y - command.size.y / 2, command.size.x, command.size.y};
        topFound = topFound || RectNear(quad, top);
    }
    EXPECT_TRUE(topFound) << "a bar along the button's top edge";

    // This point near the lower left corner is clear of the buttons, so it is the touch itself
    // that drops the focus, not a click.
    Tap({50, 50});
    EXPECT_EQ(Focused(), "none");
    EXPECT_EQ(MarkQuads(), 0u);
}

TEST_F(UiFocusTest, ActionsTakenBeforeTheInterfaceDoNothingThere) {
    harness().Press(InputAction::Down);
    // The hook runs within the same step, before the interface looks at the actions, and takes
    // Down away; otherwise this press would focus Middle.
    harness().GetEngine().AddHook(engine::FramePhase::AfterInput,
                                  [] { engine::Input::TakeAction(InputAction::Down); });
    harness().Step();
    EXPECT_EQ(Focused(), "none");
}

// A 400 x 300 viewport at the screen's middle over a list of ten buttons of 100 units each.
class UiFocusListTest : public UiFixture {
  protected:
    UiFocusListTest()
        : view(*Image(root(), "viewport", {}, {400, 300}).GetRect()),
          list(*view.Object().AddComponent<engine::UiScrollList>()),
          content(ListContent(view, 1000)) {
        list.content = &content;
        for (int i = 0; i < 10; ++i) {
            UiRect& row = ListRow(content, i);
            row.Object().AddComponent<UiButton>([this, i] { clicked = i; });
            rows.push_back(&row);
        }
    }

    int FocusedRow() {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->Object().GetComponent<UiButton>() == ui().Focus().Focused())
                return static_cast<int>(i);
        return -1;
    }

    // Checks the vertical extent alone, with a little slack for rounding after a scroll.
    testing::AssertionResult InView(int row) {
        const Rect r = rows[row]->ScreenRect(), v = view.ScreenRect();
        if (r.y >= v.y - 0.01f && r.y + r.height <= v.y + v.height + 0.01f)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "row " << row << " is out of the view";
    }

    void Press(InputAction action, int times = 1) {
        for (int i = 0; i < times; ++i) {
            harness().Press(action);
            harness().Step();
        }
    }

    // Members are initialised in declaration order, and list and content are both built from view,
    // so view has to stay first.
    UiRect& view;
    engine::UiScrollList& list;
    UiRect& content;
    std::vector<UiRect*> rows;
    int clicked = -1;
};

TEST_F(UiFocusListTest, FocusWalksPastTheViewAndScrollsTheEntryIntoIt) {
    // At rest the view spans y 810 to 1110 and row i has its top at 1110 - 100 * i. Row 1 (910 to
    // 1010) is thus centred on the screen's middle at 960, while row 6 (410 to 510) lies below the
    // view.
    Press(InputAction::Down);
    ASSERT_EQ(FocusedRow(), 1) << "the row at the middle of the screen";
    ASSERT_FALSE(InView(6));
    Press(InputAction::Down, 5);
    EXPECT_EQ(FocusedRow(), 6);
    EXPECT_TRUE(InView(6));
    // Three presses reach row 9; the other two find nothing further down and must leave the focus
    // there.
    Press(InputAction::Down, 5);
    EXPECT_EQ(FocusedRow(), 9) << "the last row";
    EXPECT_TRUE(InView(9));
    Press(InputAction::Confirm);
    EXPECT_EQ(clicked, 9);
    Press(InputAction::Up, 9);
    EXPECT_EQ(FocusedRow(), 0);
    EXPECT_TRUE(InView(0));
    EXPECT_NEAR(list.VerticalNormalizedPosition(), 1, 1e-3) << "back at the top";
}

}  // namespace
