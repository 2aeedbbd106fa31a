#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"

// Spawns the floating "+ points" texts that rise from broken eggs.
class ScoreUI : public engine::Component {
  public:
    engine::Template* textScore = nullptr;        // a UiRect + UiText template
    engine::Weak<engine::SceneObject> txtParent;  // the interface layer the texts go under

    // `position` in interface units.
    void SetScoreUI(engine::Vec2 position, int point);

    // "+ 20" with no multiplier, "+ 20X3" with x3.
    static std::string FormatPoints(int point, int coefficient);
};
