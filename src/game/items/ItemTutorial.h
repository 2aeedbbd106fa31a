#pragma once
// One-time explanations of the items and of the Pteranodon, shown in place of the current panel;
// each is marked as seen once asked for.
#include "game/board/EggStyle.h"

// The first Pteranodon of a game is explained before it flies: tutorial 0 from its step 7.
// Closing that step launches the flight. Returns false when no tutorial screen could be shown,
// so the caller launches at once instead.
bool ShowPteranodonTutorial();

// The first bomb, push, sight or multiplier egg loaded into the slingshot is explained once:
// tutorial 5 from the item's step. Other styles, and items already explained, show nothing.
void ExplainItemEgg(EggStyle style);
