/*
 * Deactivates the component's object from inside its own activation callback, without touching
 * either image reference.
 */
#include "game/ui/iPhoneX.h"

#include "engine/scene/SceneObject.h"

void iPhoneX::OnActivate() {
    Object().SetActive(false);
}
