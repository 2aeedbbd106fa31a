#pragma once
// Announces a piece won from a character egg: the piece, the character's name and its piece
// picture with the new piece lit. The game is stopped while it is up; closing it (its button,
// or the end of its picture's display) puts the game time back and resumes play.
#include "engine/scene/Weak.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ui/Panel.h"

class Piece;

class CharacterPopup : public Panel {
  public:
    static constexpr float kDisplayTime = 4;

    engine::Weak<engine::UiImage> mImageChar;
    engine::Weak<engine::UiText> mTxtNameChar;
    engine::Weak<engine::UiText> mTxtButtonClaim;
    // Where the character's piece picture is laid out, fitted to this rectangle.
    engine::Weak<engine::UiRect> mPieceHolder;
    float mDuration = kDisplayTime;

    // Shows piece `idPiece` of the controller's target character. An index outside its pieces
    // shows no piece image.
    void InitPopup(int idPiece);
    void ShowCharacterPiece();
    using Panel::Hide;
    // Starts the deferred close and sets the game state back to Playing; once per showing.
    void Hide();

    // The piece picture now shown (null before InitPopup).
    Piece* PiecePicture() const { return piecePicture.Get(); }

  protected:
    void OnFrame() override;

  private:
    engine::Sequence DelayedHide();
    void ShowPiecePicture(int idPiece);

    engine::Weak<Piece> piecePicture;
    bool hiding = false;
};
