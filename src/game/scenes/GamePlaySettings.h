#pragma once
// The gameplay scene's own editor values beside the board's (BoardSettings): the slingshot,
// the characters, the interface bars. World units unless said otherwise; positions of the
// slingshot's parts are relative to the shooter.
#include "engine/core/Math.h"

struct ShooterSettings {
    // Launch impulse per unit of direction: an egg (mass 1) leaves at 24 units per second,
    // crossing the field in well under a second without skipping past an egg in one step.
    float speed = 24;
    // The fork stands below the egg holder; its two tips are where the band is tied.
    engine::Vec2 gunPosition{0, -0.93f};
    engine::Vec2 gunSize{2.2f, 2.75f};
    engine::Vec2 leftTip{-0.64f, 0.2f};
    engine::Vec2 rightTip{0.64f, 0.2f};
    float bandWidth = 0.12f;
    engine::Vec2 pouchPosition{0, -0.32f};
    engine::Vec2 pouchSize{1.0f, 0.5f};
    // The next egg waits low on the right, in a nest.
    engine::Vec2 nextEggPosition{1.5f, -0.95f};
    engine::Vec2 nestOffset{0, -0.32f};
    engine::Vec2 nestSize{1.1f, 0.55f};
};

struct CharacterSettings {
    // Where the thrower and the chosen character stand, as interface anchors: x from the
    // slingshot and y from the bottom of the view, in 1/100 world units.
    engine::Vec2 thrower{-210, 150};
    engine::Vec2 companion{320, 120};
    // Sorting order of each character's first part (a character takes one order per part).
    int sortingOrder = 5;
};

struct HudSettings {
    // Interface units of the 1080 x 1920 reference layout.
    float topBarHeight = 150;
    float topBarInset = 24;  // from the screen's sides and the unsafe strip
    float scoreFontSize = 72;
    float comboFontSize = 52;
    float comboSeconds = 1.2f;             // how long a combo name stays up
    engine::Vec2 comboPosition{250, 360};  // from the bottom centre
    float bottomBarHeight = 120;
};
