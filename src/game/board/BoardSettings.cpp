/*
 * Copies the scene values into the fields of the same names on a Board. Nothing is checked or
 * computed on the way, so the board takes over even unusual values unchanged.
 */
#include "game/board/BoardSettings.h"

#include "game/board/Board.h"

void BoardSettings::ApplyTo(Board& board) const {
    board.defaultColoums = defaultColoums;
    board.sizeBubble = sizeBubble;
    board.mDefaultSpeedRun = mDefaultSpeedRun;
    board.mS_Push = mS_Push;
    board.mTimePushMatrixEggs = mTimePushMatrixEggs;
    board.mNumberEggVibrate = mNumberEggVibrate;
    board.mCountEggAppearVibrate = mCountEggAppearVibrate;
    board.timeBtwEggVibrate = timeBtwEggVibrate;
    board.mScoreAppearCharPiece = mScoreAppearCharPiece;
}
