/*
 * Sizes and places the walls and the background once at start, taking the camera's width and size
 * as half extents, then lets the top wall follow the egg at the board's mMaxCol, mMaxRow cell
 * frame by frame. While that cell is empty the wall stays where it was last put. The
 * SET_POS_BOX_TOP event, listened for between activation and deactivation, places the wall from
 * the board's own object instead. Both routes end in PlaceTopAbove, which does nothing without a
 * wall or a board.
 */
#include "game/flow/screens/SetPosBoxBgr.h"

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/Board.h"
#include "game/board/Egg.h"
#include "game/collection/CharacterResource.h"
#include "game/flow/CameraController.h"
#include "game/flow/EventDispatcher.h"

namespace {

void SetSpriteSize(engine::SceneObject* object, engine::Vec2 size) {
    if (!object) return;
    if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) sprite->size = size;
}

// The picture and the collider of a box get the same size.
void SetBoxSize(engine::SceneObject* object, engine::Vec2 size) {
    SetSpriteSize(object, size);
    if (!object) return;
    if (auto* collider = object->GetComponent<engine::BoxCollider2D>()) collider->SetSize(size);
}

}  // namespace

void SetPosBoxBgr::OnStart() {
    const float width = CameraController::width;
    const float size = CameraController::size;
    SetBoxSize(mBoxTop.Get(), {2 * width, 1});
    SetBoxSize(mBoxBgr.Get(), {2.1f * width, 2.1f * size});
    if (auto* left = mBoxLeft.Get()) left->SetPosition({-width, 0});
    if (auto* right = mBoxRight.Get()) right->SetPosition({width, 0});
    // The picture keeps its proportions and covers the view.
    if (auto* sprite = Object().GetComponent<engine::SpriteRenderer>()) {
        if (const BackGround* current = CharacterResource::Instance().CurrentBackGround())
            sprite->texture = current->imageBgr;
        // The proportions come from the sprite's present size, not from the texture just set; a
        // sprite without height counts as square.
        const float aspect = sprite->size.y > 0 ? sprite->size.x / sprite->size.y : 1;
        // The larger of two widths wins: the view's own, and the one whose height fills the view.
        // With width 3, size 5 and aspect 0.5 that is max(6, 5) = 6, giving 6 by 12; with aspect 1
        // it is max(6, 10) = 10, giving 10 by 10.
        const float coverWidth = std::max(2 * width, 2 * size * aspect);
        sprite->size = {coverWidth, coverWidth / aspect};
    }
}

void SetPosBoxBgr::OnActivate() {
    EventDispatcher::Instance().AddListener(EventKey::SET_POS_BOX_TOP, this,
                                            &SetPosBoxBgr::SetPosBoxTop);
}

void SetPosBoxBgr::OnDeactivate() {
    EventDispatcher::Instance().RemoveListener(EventKey::SET_POS_BOX_TOP, this,
                                               &SetPosBoxBgr::SetPosBoxTop);
}

void SetPosBoxBgr::PlaceTopAbove(float y) {
    engine::SceneObject* top = mBoxTop.Get();
    const Board* board = Board::Instance();
    if (!top || !board) return;
    const auto* collider = top->GetComponent<engine::BoxCollider2D>();
    const float height = collider ? collider->Size().y : 0;
    // Half the height is added so that the wall's lower edge, not its middle, sits one sizeBubble
    // above y.
    top->SetPosition({0, y + board->sizeBubble + height * 0.5f});
}

void SetPosBoxBgr::SetPosBoxTop() {
    if (const Board* board = Board::Instance()) PlaceTopAbove(board->Object().Position().y);
}

void SetPosBoxBgr::OnFrame() {
    const Board* board = Board::Instance();
    if (!board) return;
    if (const Egg* top = board->EggAt({board->mMaxCol, board->mMaxRow}))
        PlaceTopAbove(top->Object().Position().y);
}
