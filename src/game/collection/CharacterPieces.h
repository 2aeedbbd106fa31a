#pragma once
// The pictures of a character's pieces: the piece images named in its SpritesPiece, drawn from
// its skeleton, and its piece picture template (templatePiece) with one image per piece.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class UiRect;
}
struct Character;
class Piece;

namespace CharacterPieces {

// Uncollected pieces in a piece picture: a dark shadow of the piece.
inline constexpr engine::Color kLockedTint{0.16f, 0.18f, 0.26f, 0.55f};

// Makes the character's piece images known to the running renderer. Names ending in .png are
// files and left to the renderer.
void RegisterPieceTextures(const Character& character);
// Pictures of each piece shown in its place on the whole character, made known to the running
// renderer; their names, by piece index.
std::vector<std::string> RegisterPieceInPlaceTextures(const Character& character);
// A piece picture of the character under `parent`, one canvas unit per picture pixel, its
// collected pieces shown. A template made elsewhere whose piece count differs from SpritesPiece
// is cut to the shorter of the two, with a log line. Null when no template can be made.
Piece* CreatePiecePicture(const Character& character, engine::UiRect& parent);
// The whole picture's size in canvas units, as CreatePiecePicture lays it out.
engine::Vec2 PictureSize(const Character& character);

}  // namespace CharacterPieces
