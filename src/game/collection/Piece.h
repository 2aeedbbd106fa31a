#pragma once
// The piece picture of one character: one image per piece, at its place in the whole dinosaur.
// Collected pieces show in their own colours; the others keep the template's dark tint.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "engine/ui/UiImage.h"

class Piece : public engine::Component {
  public:
    // By piece index.
    std::vector<engine::Weak<engine::UiImage>> mPieces;
    int32_t idChar = 0;

    // Collected pieces among mPieces, in the active record set.
    int NumberUnLockPiece() const;
    // Shows every collected piece.
    void UpdateImageChar();
    // Shows piece k in its own colours; an index outside mPieces is ignored.
    void UnlockPiece(int k);
};
