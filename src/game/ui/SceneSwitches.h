#pragma once
// The two ways out of a game that the popups share.

// Behind the cover, the game scene again after half a second; once it is up the cover goes and
// the new game starts.
void ReloadGameScene();
// Behind the cover to the home screen; when the cover goes an interstitial gets its chance.
void GoHomeWithInterstitial();
