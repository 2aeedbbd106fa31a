#pragma once
// The game's one panel stack: every popup is shown and hidden through it.
#include "game/ui/Menu.h"

class PopupUI : public Menu<PopupUI> {};
