#pragma once
#include "engine/core/Math.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"
#include "game/board/Node.h"
#include "game/board/ShooterLink.h"
#include "game/flow/SubManager.h"
#include "game/shooter/TouchCallback.h"

class Egg;
class PlayerLoader;

// The slingshot's trigger: reads the single-finger gesture while the play runs, keeps the aim
// direction inside 5..175 degrees, and launches the loaded egg on a release above the slingshot.
// Keys and gamepads play too: a held turn swings the aim in the same window, Confirm fires.
// While active it is the board's link to the shooter.
class PlayerController : public SubManager, public ShooterLink {
  public:
    // The scene's shooter; searched for when none is known or the known one was destroyed.
    static PlayerController* Instance();

    // Each receives the current `direction`; the aim line subscribes.
    TouchCallback OnTouchDown;
    TouchCallback OnTouchDrag;
    TouchCallback OnTouchUp;

    engine::Weak<engine::Camera> camera;
    PlayerLoader* mPlayerLoader = nullptr;
    bool randomEggVibrate = false;
    engine::Vec2 direction;
    float speed = 0;  // launch impulse per unit of direction (scene setting)
    engine::Weak<engine::SceneObject> mGun;
    bool mFirstShoot = false;
    bool mReadyShoot = false;
    engine::PhysicsHit hit;
    engine::Vec2 ray;
    engine::Vec2 point_1st;
    engine::Vec2 point_2nd;
    float angle = 0;
    float sizeBubble = 0.45f;
    Node gridPosition;
    float sx = 1;
    float sy = 1;

    Node GridPosition() const { return gridPosition; }
    bool FirstShoot() const { return mFirstShoot; }
    void SetFirstShoot(bool value) { mFirstShoot = value; }
    float Speed() const { return speed; }
    bool ReadyShoot() const { return mReadyShoot; }

    void Shoot(engine::Vec2 direction);
    // A length in screen pixels in reference-layout units.
    float Convert(float value) const;
    // The landing cell for a contact at world point `hit` with the grid egg `egg`, or with the
    // top wall; both leave the cell in `gridPosition` and return its local position in the board.
    engine::Vec2 GetAddEggShooter_Bubbe(engine::Vec2 hit, Egg& egg);
    engine::Vec2 GetAddBubbleShooter_Bars(engine::Vec2 hit);

    void Next() override;
    void GameWin() override {}
    void GameOver(float delay) override {}

  protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;
    void OnFrame() override;

  private:
    bool HasShot() const override { return mFirstShoot; }
    float LaunchSpeed() const override { return speed; }
    Egg* LoadedOrNextEgg() const override;
    Egg* PreparedEgg() const override;
    ChosenCell ChooseCellAgainstEgg(Egg& touched, engine::Vec2 contact) override;
    ChosenCell ChooseCellAgainstWallTop(engine::Vec2 contact) override;

    // Converts the pointer to the world and asks physics what lies under it.
    void QueryPointer();
    void TouchDown();
    void Hold();
    void Release();
    void Fire();
    void ReadKeys();
    void TurnAim(float degrees);
    void FireFromKeys();
    float ShooterY() const;

    bool keyAiming = false;  // the keys turned the aim since the last touch or shot
    static inline engine::Weak<PlayerController> instance;
};
