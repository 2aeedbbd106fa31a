#pragma once
// One entry of the shop: a character's piece picture or a background's picture, its name, and
// the button whose caption and look tell its state (locked with its progress, claimable, owned,
// in use).
#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

struct BackGround;
struct Character;
class Piece;

class ItemShop : public engine::Component {
  public:
    // What the button shows, in the order the states are tested.
    enum class State { InUse, Owned, Claimable, Locked };

    engine::Weak<engine::UiRect> mPiecesChar;  // holds the picture
    engine::Weak<engine::UiRect> mHandIcon;
    engine::Weak<engine::UiText> mTxtNameChar;
    engine::Weak<engine::UiText> mTxtButton;
    engine::Weak<Piece> mPiece;
    engine::Weak<engine::UiImage> mBgrOb;
    const ::Character* mCharacter = nullptr;
    const ::BackGround* mBackGround = nullptr;
    engine::Weak<engine::UiButton> mBtn;
    // Button images: [0] locked, [1] claimable, [2] owned.
    std::array<std::string, 3> mSpritesUnlock;
    bool isTabChar = true;

    void InitChar(const ::Character& character);
    void InitBgr(const ::BackGround& backGround);
    State CurrentState() const;
    void SetSpriteButton();
    void ShowHandIcon();
    void OnButtonClick();

  protected:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    // Takes away the picture of the item this entry showed before.
    void ClearPicture();
    // Fits a picture of `size` units into mPiecesChar.
    void FitPicture(engine::SceneObject& picture, engine::Vec2 size) const;
    void OnCharacterClick();
    void OnTutorialCharacterClick();
    void OnBackGroundClick();
    std::string LockedCaption() const;
};
