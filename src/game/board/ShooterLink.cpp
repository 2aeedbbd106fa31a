/*
 * Lets the registered shooter choose a landing shot's cell, falling back to the board's landing
 * rules; without a board either, callers get a default ChosenCell holding NoCell.
 */
#include "game/board/ShooterLink.h"

#include "game/board/Board.h"

namespace {

ShooterLink::ChosenCell FromBoard(const LandingRules::Landing& landing) {
    // Position is copied even when nothing was found, so callers must test the cell.
    return {landing.found ? landing.cell : Node::NoCell(), landing.position};
}

}  // namespace

ShooterLink::ChosenCell ShooterLink::CellAgainstEgg(Egg& touched, engine::Vec2 hit) {
    if (current) return current->ChooseCellAgainstEgg(touched, hit);
    Board* board = Board::Instance();
    return board ? FromBoard(board->LandingCellAgainstEgg(touched, hit)) : ChosenCell{};
}

ShooterLink::ChosenCell ShooterLink::CellAgainstWallTop(engine::Vec2 hit) {
    if (current) return current->ChooseCellAgainstWallTop(hit);
    Board* board = Board::Instance();
    return board ? FromBoard(board->LandingCellAgainstWallTop(hit)) : ChosenCell{};
}
