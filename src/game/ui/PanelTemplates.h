#pragma once
// Registers the popup templates of this folder under "Prefabs/UI/Panels/<Class>/<Class>", where
// the panel stack looks for them.
void RegisterPanelTemplates();
