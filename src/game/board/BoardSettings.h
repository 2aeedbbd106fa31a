#pragma once
// The board's scene values in one place. The gameplay scene builder applies them to its Board
// (and gives it its egg templates, lines, texts and ScoreUI); the code only reads them.
#include "engine/core/Math.h"

class Board;

struct BoardSettings {
    // Eggs in the first row; rows then alternate 12, 11, 12, ...
    int defaultColoums = 12;
    // Egg radius before screen scaling: 12 eggs across the 10.8-unit reference view.
    float sizeBubble = 0.45f;
    // TimeTrail descends at a constant 0.35 units per second.
    engine::Vec2 mDefaultSpeedRun{0, -0.35f};
    // A push (item or bomb) lifts the grid by two rows' spacing in 0.6 s.
    float mS_Push = 1.56f;
    float mTimePushMatrixEggs = 0.6f;
    // Vibrating eggs: at most 2 at once, only on boards of 20 eggs or more, every 6 s or so.
    int mNumberEggVibrate = 2;
    int mCountEggAppearVibrate = 20;
    float timeBtwEggVibrate = 6;
    // A character egg every 500 points.
    int mScoreAppearCharPiece = 500;

    void ApplyTo(Board& board) const;
};

// Template values of every egg colour.
struct EggSettings {
    // A vibration lasts between 3 and 5 seconds.
    float mMinTimeDurationVibrate = 3;
    float mMaxTimeDurationVibrate = 5;
};
