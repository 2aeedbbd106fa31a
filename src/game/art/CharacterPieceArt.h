#pragma once
// A dinosaur's standing pose drawn once into one picture and cut into jigsaw strips of about
// equal ink, so the pieces laid side by side at their places form the whole dinosaur.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace art {

struct CharacterPieces {
    engine::Vec2 size;                  // the whole picture, pixels
    std::vector<engine::Rect> places;   // each piece's box in the whole picture (pixels, y down)
    std::vector<engine::Image> images;  // each piece cropped to its box
};

// Most pieces a dinosaur is cut into; more would leave slivers.
inline constexpr int kMaxCharacterPieces = 12;

// The skeleton `skeletonAsset` at rest, cut into `count` pieces (1..kMaxCharacterPieces). Made
// once per skeleton and count, then shared. A skeleton that cannot be read gives a plain
// rounded slab cut the same way, so every piece still exists.
std::shared_ptr<const CharacterPieces> CutCharacter(const std::string& skeletonAsset, int count);

// The whole dinosaur of `cut` with piece `piece` in its colours and a golden rim, the other
// pieces a pale shadow: a piece alone is a sliver that shows nothing of whom it belongs to.
// Shrunk by whole steps so that neither side is longer than `maxSide` pixels.
engine::Image PieceInPlacePicture(const CharacterPieces& cut, int piece, int maxSide);

// The golden burst of rays a newly won piece is shown on.
engine::Image PieceGlowPicture();

}  // namespace art
