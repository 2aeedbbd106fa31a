#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Tween.h"
#include "game/board/EggStyle.h"
#include "game/board/Node.h"

namespace engine {
class Rigidbody2D;
class CircleCollider2D;
}  // namespace engine

// One egg in every role: loaded, flying, fixed in the grid, breaking, falling off, carried.
// Pooled; built from the board's colour templates. Needs a Rigidbody2D and a CircleCollider2D on
// its object.
class Egg : public engine::Component {
  public:
    bool isShootUp = false;
    ::EggStyle mEggStyle = ::EggStyle::None;
    Node gridPosition = Node::NoCell();     // its cell while in the board's table
    Node gridPositionCol = Node::NoCell();  // the cell of the egg it landed against
    // The cell its latest landing took (NoCell when it found none); kept after the egg breaks
    // or falls, like `hit`.
    Node landedCell = Node::NoCell();

    // Template values.
    int id = -1;  // colour id; eggs match when ids are equal
    float mMaxTimeDurationVibrate = 0;
    float mMinTimeDurationVibrate = 0;
    engine::Weak<engine::SceneObject> mImage_Egg;  // holds the egg's picture
    engine::Weak<engine::SceneObject> mBadge;      // item badge drawn over the egg
    std::string mSpriteEggBreak;                   // picture while breaking
    std::string mSpriteEgg;                        // normal picture
    std::vector<std::string> mSprites;  // 0 bomb, 1 push, 2 x2, 3 x3, 4 x4, 5 sight, 6 character
    engine::Weak<engine::SceneObject> mBreakEffect;  // switched on when the egg breaks

    std::optional<engine::Tween> mTween;  // the running vibration; empty when none
    engine::Rigidbody2D* mRigid = nullptr;
    engine::CircleCollider2D* mCollider = nullptr;
    engine::Vec2 mDirection;
    engine::Vec2 accelerationRate{5, 5};
    bool mVibrate = false;
    bool isFinish = false;
    bool isRow_Alternate = false;
    bool isItemEggFly = false;
    bool isFallDown = false;
    bool isSetVelocity = false;
    float sx = 1, sy = 1, mScale = 1;
    std::array<engine::Contact, 2> contacts{};
    engine::Vec2 hit;

    // Properties.
    ::EggStyle EggStyle() const { return mEggStyle; }
    void SetEggStyle(::EggStyle style);  // stores and applies
    int Id() const { return id; }
    void SetId(int value) { id = value; }
    bool IsVibrate() const { return mVibrate; }
    void SetIsVibrate(bool value) { mVibrate = value; }
    bool IsFinish() const { return isFinish; }
    void SetIsFinish(bool value) { isFinish = value; }
    bool IsRow_Alternate() const { return isRow_Alternate; }
    void SetIsRow_Alternate(bool value) { isRow_Alternate = value; }
    bool IsItemEggFly() const { return isItemEggFly; }
    void SetIsItemEggFly(bool value) { isItemEggFly = value; }

    // Applies mEggStyle: picture, badge, and for item styles layer 13 and tag "Item".
    void SetEggStyle();
    void SetFreezeBody();
    void SetActiveCollider(bool active);
    // Drawing order of the egg's picture.
    void SetLayer(int order);
    // The launch: an impulse of direction x the shooter's Speed.
    void AddForce(engine::Vec2 direction);
    // Back to a loadable egg: free body, no style, layer 11, tag "EggShoot", no cell.
    void Reset();
    // Breaking: plays the break, hands out the item of a vibrating egg, starts its own item.
    // The egg is off the board from then on.
    void DeactiveEgg();
    // Falling off the board under gravity; a plain red egg that was in the grid counts as
    // dropped.
    void EggFallDown();
    void VibrateEgg();

    // What a flying egg does on touching a grid egg or the top wall, as its contact handler runs
    // it; `hitPoint` is the world contact point. The top wall loses the shot in Endless and
    // takes it into the top row in TimeTrail.
    void LandOnEgg(Egg& touched, engine::Vec2 hitPoint);
    void TouchWallTop(engine::Vec2 hitPoint);
    void LandOnWallTop(engine::Vec2 hitPoint);

  protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnContact(const engine::Contact& contact) override;

  private:
    void FixInGrid(engine::Vec2 hitPoint);
    void SetPicture(const std::string& texture);
    void ShowBadge(const std::string* texture);
    void GiveReadyEggItem();
    void StartOwnItem();
    void LeaveView();

    double fallBoostAt = 0;  // game time at which a falling egg starts to speed up
};
