// Score, combo steps and the displays.
#include <string>

#include "engine/ui/UiText.h"
#include "game/board/Board.h"
#include "game/board/BoardItems.h"
#include "game/board/BoardSound.h"
#include "game/board/Egg.h"
#include "game/board/ScoreUI.h"
#include "game/board/ShooterLink.h"
#include "game/sound/AudioClipDefine.h"
#include "game/ui/TextTalk.h"

namespace {

// The combo reaching this gives a bomb and starts again from 1.
constexpr int kDynamiteCombo = 10;

struct ComboStep {
    const char* sound;  // null: silent
    const char* text;   // null: nothing shown
};

// Steps 0 to 10; steps 0, 2 and 3 do nothing.
constexpr ComboStep kComboSteps[] = {
    {nullptr, nullptr},
    {AudioClipDefine::SOUND_CHAR_COMBO_1, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {AudioClipDefine::SOUND_CHAR_COMBO_2, "Combo!"},
    {nullptr, "SuperCombo!"},
    {AudioClipDefine::SOUND_CHAR_COMBO_3, "CombrianCombo!"},
    {nullptr, "TriassicCombo!"},
    {AudioClipDefine::SOUND_CHAR_COMBO_5, "JurassicCombo!"},
    {nullptr, "CretaceousCombo!"},
    {AudioClipDefine::SOUND_CHAR_COMBO_7, "DynomiteCombo!"},
};

void SetText(const engine::Weak<engine::UiText>& text, std::string value) {
    if (engine::UiText* t = text.Get()) t->text = std::move(value);
}

}  // namespace

// Only Endless writes the score to mTxtScore. TimeTrail uses the same label for its row count in
// UpdateUIRows, so a score shown there would overwrite it.
void Board::SetScore(int value) {
    mScore = value;
    if (Mode() == GameMode::Endless) SetText(mTxtScore, std::to_string(mScore));
}

// Bonus for the current step: 4 gives 10, 5 gives 20, and 9 gives 60. Step 10 earns nothing, and
// RunComboStep has already set it back to 1 by the time CheckEatBubble asks.
int Board::Combo() const {
    if (Mode() == GameMode::TimeTrail) return 0;
    return mCombo >= 4 && mCombo <= 9 ? 10 * mCombo - 30 : 0;
}

// Zero clears the count, while another value is added to it. The step runs in both cases; step 0
// is silent, but in TimeTrail even a reset leaves mCombo at 1 and plays the first sound.
void Board::SetCombo(int value) {
    if (value == 0)
        mCombo = 0;
    else
        Add(mCombo, value);
    RunComboStep();
}

void Board::RunComboStep() {
    if (Mode() == GameMode::TimeTrail) {
        mCombo = 1;
        PlayBoardSound(AudioClipDefine::SOUND_CHAR_COMBO_1);
        return;
    }
    // Keeps the index inside kComboSteps, whose last entry is step 10.
    if (mCombo < 0 || mCombo > kDynamiteCombo) return;
    const ComboStep& step = kComboSteps[mCombo];
    if (step.sound) PlayBoardSound(step.sound);
    if (step.text) ShowComboText(step.text);
    if (mCombo == kDynamiteCombo) {
        Add(mCountDynomtieCombo, 1);
        Add(mCountUseItemBoom, 1);
        GiveComboBomb();
        mCombo = 1;
    }
}

void Board::ShowComboText(const std::string& text) {
    if (TextTalk* talk = mTxtTalkChar2.Get()) talk->SetText(text);
}

void Board::GiveComboBomb() {
    if (Egg* egg = ShooterLink::CurrentOrNextEgg()) egg->SetEggStyle(::EggStyle::Item_Bom);
}

void Board::AwardPoints(int points, const Egg* at) {
    // The coefficient is widened first, so the product is formed in 64 bits and cannot overflow an
    // int before AddSaturated gets it.
    SetScore(AddSaturated(mScore, int64_t{BoardItems::CurrentCoefficient()} * points));
    if (at) ShowPoints(points, *at);
}

void Board::AddExtraPoints(Egg& egg, int extra) {
    AwardPoints(Combo() + extra, &egg);
}

// The egg's position inside the board plus the board's own, scaled by 100: an egg at x = 1.5 on a
// board at x = 0 gives 150.
engine::Vec2 Board::TextPosition(const Egg& egg) const {
    return (egg.Object().LocalPosition() + Object().LocalPosition()) * 100;
}

void Board::ShowPoints(int points, const Egg& at) {
    if (ScoreUI* scoreUI = mScoreUI.Get()) scoreUI->SetScoreUI(TextPosition(at), points);
}

void Board::UpdateUIRows() {
    if (Mode() != GameMode::TimeTrail) return;
    // Both end rows count, hence the 1: a top row of 20 and a lowest row of 15 show 6.
    SetText(mTxtScore, dictionNode.empty() ? "0" : std::to_string(mMaxRow - nodeMin.Y + 1));
}
