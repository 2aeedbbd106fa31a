#include "game/ui/PopupUIBuilder.h"

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiCanvas.h"
#include "game/ui/PopupUI.h"
#include "game/ui/ReferenceFrame.h"

PopupUI& AddPopupUI(engine::World& world, int sortingOrder) {
    engine::UiCanvas& canvas = engine::CreateCanvas(world, "PopupUI", sortingOrder,
                                                    ReferenceFrame::kSize, ReferenceFrame::Match());
    return *canvas.Object().AddComponent<PopupUI>();
}
