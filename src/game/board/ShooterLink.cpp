#include "game/board/ShooterLink.h"

#include "game/board/Board.h"
#include "game/board/Egg.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/PlayerLoader.h"

namespace {

PlayerLoader* Loader() {
    PlayerController* shooter = PlayerController::Instance();
    return shooter ? shooter->mPlayerLoader : nullptr;
}

ShooterLink::ChosenCell FromBoard(const LandingRules::Landing& landing) {
    return {landing.found ? landing.cell : Node::NoCell(), landing.position};
}

}  // namespace

namespace ShooterLink {

bool FirstShoot() {
    PlayerController* shooter = PlayerController::Instance();
    return shooter && shooter->FirstShoot();
}

float Speed() {
    PlayerController* shooter = PlayerController::Instance();
    return shooter ? shooter->Speed() : 0.0f;
}

Egg* CurrentOrNextEgg() {
    PlayerLoader* loader = Loader();
    if (!loader) return nullptr;
    return loader->EggShoot() ? loader->EggShoot() : loader->EggShootNext();
}

Egg* ReadyNextEgg() {
    PlayerLoader* loader = Loader();
    return loader ? loader->EggShootReadyNext() : nullptr;
}

ChosenCell CellAgainstEgg(Egg& touched, engine::Vec2 hit) {
    if (PlayerController* shooter = PlayerController::Instance()) {
        const engine::Vec2 position = shooter->GetAddEggShooter_Bubbe(hit, touched);
        return {shooter->GridPosition(), position};
    }
    Board* board = Board::Instance();
    return board ? FromBoard(board->LandingCellAgainstEgg(touched, hit)) : ChosenCell{};
}

ChosenCell CellAgainstWallTop(engine::Vec2 hit) {
    if (PlayerController* shooter = PlayerController::Instance()) {
        const engine::Vec2 position = shooter->GetAddBubbleShooter_Bars(hit);
        return {shooter->GridPosition(), position};
    }
    Board* board = Board::Instance();
    return board ? FromBoard(board->LandingCellAgainstWallTop(hit)) : ChosenCell{};
}

}  // namespace ShooterLink
