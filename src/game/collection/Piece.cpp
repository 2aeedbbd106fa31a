/*
 * Compares a character's piece images with the active collection records: one walk over the piece
 * indices counts the collected ones, and the same walk turns their images white and leaves the
 * rest untouched.
 */
#include "game/collection/Piece.h"

#include "game/collection/CharacterResource.h"

int Piece::NumberUnLockPiece() const {
    int collected = 0;
    for (int k = 0; k < static_cast<int>(mPieces.size()); ++k)
        if (PieceRecords::Collected(idChar, k)) ++collected;
    return collected;
}

void Piece::UpdateImageChar() {
    for (int k = 0; k < static_cast<int>(mPieces.size()); ++k)
        if (PieceRecords::Collected(idChar, k)) UnlockPiece(k);
}

// White is the neutral tint, so the picture shows unaltered.
void Piece::UnlockPiece(int k) {
    if (k < 0 || k >= static_cast<int>(mPieces.size())) return;
    if (engine::UiImage* image = mPieces[static_cast<size_t>(k)].Get())
        image->color = engine::Color::White();
}
