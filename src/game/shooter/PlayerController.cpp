/*
 * Turns touches, keys and gamepad input into an aim direction and a shot, and picks the board cell
 * where a flying egg lands. Each playing frame reads the keys first, then touch down, hold and
 * release; they share `direction` and `mReadyShoot`, and aim changes reach listeners such as
 * DrawLineSight through the touch events. Both kinds of input end in Fire, which raises the
 * release event and then launches the loaded egg. Landing questions go to the Board, whose chosen
 * cell is left in `gridPosition`.
 */
#include "game/shooter/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/board/Board.h"
#include "game/board/BoardSound.h"
#include "game/board/Egg.h"
#include "game/flow/CameraController.h"
#include "game/flow/EventDispatcher.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneSearch.h"
#include "game/services/AdsManager.h"
#include "game/services/GameHelper.h"
#include "game/shooter/InputUtils.h"
#include "game/shooter/PlayerLoader.h"
#include "game/ui/ReferenceFrame.h"

namespace {

// Aims flatter than this (degrees from either side) cannot fire.
constexpr float kMinAimAngle = 5;
constexpr float kMaxAimAngle = 175;
// Height of the slingshot above the bottom of the safe area, in world units.
constexpr float kShooterHeight = 1.84f;
// How fast a held key, or a stick tilted all the way, swings the aim.
constexpr float kKeyTurnDegreesPerSecond = 90;
// Where the keys' aim starts: straight up.
constexpr float kKeyStartAngle = 90;

// The angle between `v` and straight left: left is 0, up 90, right 180. The cosine cannot tell
// above from below, so straight down is 90 too and callers check the height themselves. The clamp
// keeps rounding from pushing the cosine outside acos's range, which would give NaN.
float DegreesFromLeft(engine::Vec2 v) {
    const float cosine = engine::Clamp(engine::Vec2::Dot(v.Normalized(), {-1, 0}), -1, 1);
    return std::acos(cosine) * engine::kRadToDeg;
}

// The inverse for the upper half: 90 gives (0, 1), and 0 to 180 never points downward.
engine::Vec2 FromDegreesFromLeft(float degrees) {
    const float radians = degrees * engine::kDegToRad;
    return {-std::cos(radians), std::sin(radians)};
}

bool TakeShooterActions() {
    using engine::InputAction;
    // Read before the loop below takes Confirm along with the directions.
    const bool fire = engine::Input::ActionPressed(InputAction::Confirm);
    for (InputAction action : {InputAction::Up, InputAction::Down, InputAction::Left,
                               InputAction::Right, InputAction::Confirm})
        engine::Input::TakeAction(action);
    return fire;
}

}  // namespace

// Searches the scene again once the remembered shooter is gone; null when the scene has none.
PlayerController* PlayerController::Instance() {
    if (!instance) instance = FindInScene<PlayerController>();
    return instance.Get();
}

void PlayerController::OnCreate() {
    camera = engine::Camera::Main();
    mPlayerLoader = Object().GetComponent<PlayerLoader>();
    const engine::Vec2 ratio = ReferenceFrame::ScreenRatio();
    sx = ratio.x;
    sy = ratio.y;
    if (sy < sx) sizeBubble = sizeBubble * CameraController::width / 5.4f;
}

void PlayerController::OnActivate() {
    SubManager::OnActivate();
    ShooterLink::Register(this);
}

void PlayerController::OnDeactivate() {
    SubManager::OnDeactivate();
    ShooterLink::Unregister(this);
}

void PlayerController::OnStart() {
    mFirstShoot = mReadyShoot = randomEggVibrate = false;
    const float bottomInset = GameHelper::GetHightSafeArea();
    // The inset goes from pixels to world units through the smaller screen ratio: 60 pixels at a
    // ratio of 0.5 are 1.2 units, so with a camera size of 9.6 the shooter stands at 1.2 - 9.6 +
    // 1.84 = -6.56.
    Object().SetLocalPosition(
        {0, bottomInset / 100 / std::min(sx, sy) - CameraController::size + kShooterHeight});
    // Sent once the shooter is in place; DrawLineSight answers it by placing the two characters.
    EventDispatcher::Instance().Dispatch(EventKey::UPDATE_POS_CHAR);
    if (engine::SceneObject* gun = mGun.Get()) {
        const Board* board = Board::Instance();
        const float scale = board ? board->Scale() : 1;
        // A board scale of 1.2 multiplies the gun's own scale by 1.08; at 1.1 or less that scale
        // is replaced by 1.
        gun->SetLocalScale(scale > 1.1f ? gun->LocalScale() * (scale * 0.9f) : engine::Vec2{1, 1});
    }
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner(GameHelper::GetHightIpx());
}

void PlayerController::OnFrame() {
    if (!GameManager::IsPlaying()) return;
    ReadKeys();
    if (InputUtils::PointerDown()) TouchDown();
    if (InputUtils::PointerHoldOverNothing()) Hold();
    if (InputUtils::PointerUp()) Release();
}

float PlayerController::ShooterY() const {
    return Object().Position().y;
}

void PlayerController::QueryPointer() {
    const engine::Camera* view = camera.Get();
    ray = view ? view->ScreenToWorld(engine::Input::MousePosition()) : engine::Vec2{};
    const engine::Physics2D* physics = engine::Physics2D::Current();
    hit = physics ? physics->OverlapPoint(ray) : engine::PhysicsHit{};
}

// The keys and gamepads play as a finger does, unless the interface covers the play (a popup
// that leaves the game running): then they are its.
void PlayerController::ReadKeys() {
    const float turn = engine::Input::AimAxis();
    if (turn == 0 && !engine::Input::AnyActionPressed()) return;
    const engine::Camera* view = camera.Get();
    const engine::Vec2 above = Object().Position() + engine::Vec2{0, kShooterHeight};
    if (!view || engine::UiSystem::IsPointerOverUi(view->WorldToScreen(above))) return;
    // Taken only past the interface test, so a popup covering the play keeps its key presses.
    const bool fire = TakeShooterActions();
    if (turn != 0) TurnAim(turn * kKeyTurnDegreesPerSecond * engine::Time::DeltaTime());
    if (fire) FireFromKeys();
}

// Swings the aim as a drag would, within the same window, and shows its line.
void PlayerController::TurnAim(float degrees) {
    // The first turn of a key aim stands in for a finger going down; keyAiming stays set until a
    // shot or a real touch, so later turns only drag.
    if (!keyAiming) {
        keyAiming = true;
        OnTouchDown(direction);
    }
    // A zero direction means nothing has been aimed yet. From there, a full tilt for 1/60 s adds
    // 1.5 degrees, giving 91.5, slightly to the right.
    const float from = direction == engine::Vec2{} ? kKeyStartAngle : DegreesFromLeft(direction);
    angle = engine::Clamp(from + degrees, kMinAimAngle, kMaxAimAngle);
    direction = FromDegreesFromLeft(angle);
    // Set before the drag event, since DrawLineSight clears its line when the shooter is not
    // ready.
    mReadyShoot = true;
    OnTouchDrag(direction);
}

void PlayerController::FireFromKeys() {
    keyAiming = false;
    if (mPlayerLoader && mPlayerLoader->IsLoadingEgg()) return;
    if (direction == engine::Vec2{}) direction = FromDegreesFromLeft(kKeyStartAngle);
    mReadyShoot = true;
    Fire();
}

void PlayerController::TouchDown() {
    keyAiming = false;
    mReadyShoot = true;
    QueryPointer();
    if (hit) {
        point_1st = hit.point;
        // A touch that starts below the slingshot cannot fire unless a later hold finds a valid
        // aim.
        if (point_1st.y < ShooterY()) mReadyShoot = false;
    }
    OnTouchDown(direction);
}

void PlayerController::Hold() {
    QueryPointer();
    if (!hit) return;
    point_2nd = hit.point;
    // At or below the slingshot the last direction is kept, and the drag event still goes out with
    // it.
    if (point_2nd.y > ShooterY() && engine::Input::GetMouseButton()) {
        const engine::Vec2 v = point_2nd - Object().Position();
        angle = DegreesFromLeft(v);
        // An offset of (3, 3) gives 135 degrees and is accepted; (10, 0.5) gives about 177 and
        // blocks the shot, leaving `direction` as it was.
        if (angle > kMinAimAngle && angle < kMaxAimAngle) {
            direction = v.Normalized();
            mReadyShoot = true;
        } else {
            mReadyShoot = false;
        }
    }
    OnTouchDrag(direction);
}

void PlayerController::Release() {
    QueryPointer();
    const bool loading = mPlayerLoader && mPlayerLoader->IsLoadingEgg();
    if (hit && (hit.point.y < ShooterY() || loading)) {
        mReadyShoot = false;
        return;
    }
    Fire();
}

void PlayerController::Fire() {
    // Raised even when the shot is blocked, so the aim dots are cleared; DrawLineSight checks
    // readiness itself before playing the throw.
    OnTouchUp(direction);
    if (!randomEggVibrate) randomEggVibrate = true;
    if (mReadyShoot) Shoot(direction);
}

void PlayerController::Shoot(engine::Vec2 aim) {
    Egg* egg = mPlayerLoader ? mPlayerLoader->EggShoot() : nullptr;
    if (!egg) return;
    if (!mFirstShoot) mFirstShoot = true;
    PlayBoardSound("SOUND_SHOOT");
    if (Board* board = Board::Instance()) egg->Object().SetParent(&board->Object(), true);
    egg->AddForce(aim.Normalized());
    // Empties the slingshot so the same egg cannot be launched twice; DrawLineSight asks the
    // loader for the next one when its throw ends.
    mPlayerLoader->SetEggShoot(nullptr);
}

float PlayerController::Convert(float value) const {
    return value / std::min(sx, sy);
}

engine::Vec2 PlayerController::GetAddEggShooter_Bubbe(engine::Vec2 contact, Egg& egg) {
    Board* board = Board::Instance();
    const LandingRules::Landing landing =
        board ? board->LandingCellAgainstEgg(egg, contact) : LandingRules::Landing{};
    // The cell is handed over through this field and only the position is returned; when no
    // landing is found, or there is no board, it becomes NoCell.
    gridPosition = landing.found ? landing.cell : Node::NoCell();
    return landing.position;
}

engine::Vec2 PlayerController::GetAddBubbleShooter_Bars(engine::Vec2 contact) {
    Board* board = Board::Instance();
    const LandingRules::Landing landing =
        board ? board->LandingCellAgainstWallTop(contact) : LandingRules::Landing{};
    gridPosition = landing.found ? landing.cell : Node::NoCell();
    return landing.position;
}

Egg* PlayerController::LoadedOrNextEgg() const {
    if (!mPlayerLoader) return nullptr;
    Egg* loaded = mPlayerLoader->EggShoot();
    // Between a shot and the next load the slingshot is empty, and the waiting egg answers
    // instead.
    return loaded ? loaded : mPlayerLoader->EggShootNext();
}

Egg* PlayerController::PreparedEgg() const {
    return mPlayerLoader ? mPlayerLoader->EggShootReadyNext() : nullptr;
}

ShooterLink::ChosenCell PlayerController::ChooseCellAgainstEgg(Egg& touched, engine::Vec2 contact) {
    // Must run before `gridPosition` is read: inside the braces, the field would be copied first
    // and still hold the previous landing's cell.
    const engine::Vec2 position = GetAddEggShooter_Bubbe(contact, touched);
    return {gridPosition, position};
}

ShooterLink::ChosenCell PlayerController::ChooseCellAgainstWallTop(engine::Vec2 contact) {
    const engine::Vec2 position = GetAddBubbleShooter_Bars(contact);
    return {gridPosition, position};
}

void PlayerController::Next() {
    StopAllSequences();
}
