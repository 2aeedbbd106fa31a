/*
 * Reads the colour-blind setting when the egg is activated and shows or hides the mark
 * accordingly. While the mark is shown, each frame sets its sorting order one above the picture's.
 */
#include "game/board/ColourMark.h"

#include "engine/render/SpriteRenderer.h"
#include "game/save/PrefData.h"

void ColourMark::OnActivate() {
    if (engine::SceneObject* mark = mMark.Get()) mark->SetActive(PrefData::ColorBlindAid());
}

void ColourMark::OnFrame() {
    engine::SceneObject* mark = mMark.Get();
    engine::SceneObject* image = mImage.Get();
    if (!mark || !image || !mark->ActiveSelf()) return;
    auto* picture = image->GetComponent<engine::SpriteRenderer>();
    auto* sprite = mark->GetComponent<engine::SpriteRenderer>();
    if (picture && sprite) sprite->sortingOrder = picture->sortingOrder + 1;
}
