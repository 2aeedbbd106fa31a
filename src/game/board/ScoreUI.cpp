/*
 * Shows a points text that rises 20 units in 1.5 seconds and is then switched off and handed back
 * for reuse. SetScoreUI spawns the text, fills it through FormatPoints with the current
 * coefficient and starts the tween; in TimeTrail and Tutorial modes it shows nothing.
 */
#include "game/board/ScoreUI.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/board/Board.h"
#include "game/board/BoardItems.h"
#include "game/flow/ObjectPoolExtensions.h"

namespace {

constexpr float kRise = 20;
constexpr float kRiseTime = 1.5f;

}  // namespace

// The coefficient is appended, not multiplied in: 50 points give "+ 50X2" with coefficient 2 and
// "+ 50" with 1.
std::string ScoreUI::FormatPoints(int point, int coefficient) {
    std::string text = "+ " + std::to_string(point);
    if (coefficient != 1) text += "X" + std::to_string(coefficient);
    return text;
}

void ScoreUI::SetScoreUI(engine::Vec2 position, int point) {
    const GameMode mode = Board::Mode();
    if (mode == GameMode::TimeTrail || mode == GameMode::Tutorial || !textScore) return;
    engine::SceneObject* object = Spawn(textScore, txtParent.Get());
    if (!object) return;
    auto* rect = object->GetComponent<engine::UiRect>();
    if (auto* text = object->GetComponent<engine::UiText>())
        text->text = FormatPoints(point, BoardItems::CurrentCoefficient());
    object->SetLocalScale({1, 1});
    if (!rect) return;
    rect->anchoredPosition = position;
    // Rises from where it appears, whatever place the pooled text had before.
    engine::Tweens::Value(position.y, position.y + kRise, kRiseTime,
                          [rect](float y) { rect->anchoredPosition.y = y; })
        .SetTarget(*object)
        .OnComplete([object] {
            object->SetActive(false);
            Recycle(object);
        });
}
