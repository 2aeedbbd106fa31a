#pragma once
// Registers the templates of the popups around the end of a game and play itself: result
// screens, revival offer, rate-us, pause, replay question, settings and policy.
void RegisterEndOfPlayTemplates();
