#pragma once
// A short looping picture of eggs for the tutorial, run on unscaled time so it plays while the
// game is stopped: each egg moves between two places, may break, and may fade away.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

class EggLoop : public engine::Component {
  public:
    struct Egg {
        engine::Weak<engine::UiRect> rect;
        engine::Weak<engine::UiImage> image;
        std::string whole;
        std::string broken;  // empty: never breaks
        engine::Vec2 from;
        engine::Vec2 to;
        // Seconds into the loop; a span with end ≤ start never happens.
        float moveStart = 0;
        float moveEnd = 0;
        bool falls = false;  // accelerates along its move instead of going evenly
        float breakAt = 0;
        float fadeStart = 0;
        float fadeEnd = 0;
    };

    std::vector<Egg> eggs;
    float period = 2;

    // Places every egg as it stands `t` seconds into the loop.
    void Pose(float t);

  protected:
    void OnActivate() override;
    void OnFrame() override;

  private:
    float clock = 0;
};
