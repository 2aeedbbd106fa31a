#pragma once

// The first Pteranodon of a game is explained before it flies: tutorial 0 from its step 7, shown
// in place of the current panel. Closing that step launches the flight. Returns false when no
// tutorial screen could be shown, so the caller launches at once instead.
bool ShowPteranodonTutorial();
