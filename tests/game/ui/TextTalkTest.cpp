/*
 * Checks how long a speech bubble stays up after it is given a text. The fixture builds an
 * inactive bubble on a canvas, and each test sets a text and then steps the harness in fixed
 * frames to find the exact one that hides it. A new text restarts the display time, and stopped
 * game time holds it.
 */
#include "game/ui/TextTalk.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace {

// A step that divides the display time exactly, so the last frame shown is unambiguous.
constexpr double kStep = 0.0625;
// 8 * 0.0625 = 0.5, the bubble's display time. It is still up after the eighth frame and gone
// after the ninth.
constexpr int kFramesShown = 8;  // 0.5 s

class TextTalkTest : public ::testing::Test {
  protected:
    // The time scale is global, so a stopped clock would carry over into the next test.
    void TearDown() override { engine::Time::SetTimeScale(1); }
    void SetUp() override {
        engine::UiCanvas& canvas = engine::CreateCanvas(h.GetWorld(), "Canvas");
        engine::UiRect& rect = engine::CreateUiObject(canvas.GetRect(), "TextTalk");
        bubble = &rect.Object();
        bubble->SetActive(false);
        text = bubble->AddComponent<engine::UiText>();
        talk = bubble->AddComponent<TextTalk>();
        talk->mTxt = text;
    }

    engine::testing::Harness h;
    engine::SceneObject* bubble = nullptr;
    engine::UiText* text = nullptr;
    TextTalk* talk = nullptr;
};

TEST_F(TextTalkTest, ShowsTheTextForItsDisplayTime) {
    EXPECT_FLOAT_EQ(talk->mTime, 0.5f);
    talk->SetText("Combo!");
    EXPECT_TRUE(bubble->ActiveSelf());
    EXPECT_EQ(text->text, "Combo!");

    h.Step(kFramesShown, kStep);
    EXPECT_TRUE(bubble->ActiveSelf());
    h.Step(1, kStep);
    EXPECT_FALSE(bubble->ActiveSelf());
}

TEST_F(TextTalkTest, SecondTextGetsAFullDisplayTimeFromTheSecondCall) {
    talk->SetText("Combo!");
    h.Step(3, kStep);
    talk->SetText("SuperCombo!");
    EXPECT_EQ(text->text, "SuperCombo!");

    // Eleven frames after the first text, but only eight after the second. Without a restart the
    // bubble would already be gone.
    h.Step(kFramesShown, kStep);
    EXPECT_TRUE(bubble->ActiveSelf());
    h.Step(1, kStep);
    EXPECT_FALSE(bubble->ActiveSelf());
}

TEST_F(TextTalkTest, StaysWhileGameTimeIsStopped) {
    talk->SetText("Pteranodon Coming !!");
    engine::Time::SetTimeScale(0);
    // Twice the display time in frames, none of which may count.
    h.Step(2 * kFramesShown, kStep);
    EXPECT_TRUE(bubble->ActiveSelf());

    engine::Time::SetTimeScale(1);
    h.Step(kFramesShown + 1, kStep);
    EXPECT_FALSE(bubble->ActiveSelf());
}

}  // namespace
