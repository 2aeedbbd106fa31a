/*
 * Carries one egg from shot to recycling. Reset prepares it, AddForce launches it, and OnContact
 * either fixes it in a grid cell or breaks it against a flying item. Landing enters the egg in the
 * board's dictionNode and then has the board look for a group, which can call DeactiveEgg on this
 * same egg before the landing method returns. DeactiveEgg and EggFallDown both set isFallDown, and
 * from then on OnFrame watches the egg until it is below the view and goes back to the pool. The
 * egg's style selects its picture and the item it starts when broken.
 */
#include "game/board/Egg.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/board/Board.h"
#include "game/board/BoardItems.h"
#include "game/board/BoardSound.h"
#include "game/board/EggLayers.h"
#include "game/board/ShooterLink.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPoolExtensions.h"
#include "game/sound/AudioClipDefine.h"
#include "game/ui/ReferenceFrame.h"

namespace {

// Indices into mSprites.
constexpr int kBombPicture = 0;
// mSprites is one list for three uses: the bomb at 0, the badges of BadgeIndex at 1 to 5 and the
// character here. Reordering it changes all of them.
constexpr int kCharacterPicture = 6;

// Colour ids the achievements count.
constexpr int kRedId = 1;
constexpr int kOrangeId = 2;
constexpr int kYellowId = 3;

// Breaking eggs drop at this fixed speed; falling ones speed up by this after a short while.
constexpr engine::Vec2 kBreakVelocity{0, -10};
constexpr float kFallBoost = 15;
constexpr float kFallBoostDelay = 0.3f;
constexpr float kFallKickSideways = 0.4f;

engine::SpriteRenderer* Sprite(const engine::Weak<engine::SceneObject>& object) {
    return object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// The badge picture of an item style.
int BadgeIndex(::EggStyle style) {
    // Styles without a badge give -1; the bomb and the character replace the egg's main picture
    // instead.
    switch (style) {
        case ::EggStyle::Item_Push:
            return 1;
        case ::EggStyle::Item_Mul_Points_X2:
            return 2;
        case ::EggStyle::Item_Mul_Points_X3:
            return 3;
        case ::EggStyle::Item_Mul_Points_X4:
            return 4;
        case ::EggStyle::Item_Sight:
            return 5;
        default:
            return -1;
    }
}

// The flag of the first egg found in `row`, scanning the first `columns` columns.
const Egg* FirstEggOfRow(const Board& board, int row) {
    // One egg is enough, because all eggs of a row share the same shift.
    for (int x = 0; x < board.defaultColoums; ++x)
        if (const Egg* egg = board.EggAt({x, row})) return egg;
    return nullptr;
}

}  // namespace

void Egg::OnCreate() {
    EggLayers::Register();
    mRigid = Object().GetComponent<engine::Rigidbody2D>();
    mCollider = Object().GetComponent<engine::CircleCollider2D>();
    const engine::Vec2 ratio = ReferenceFrame::ScreenRatio();
    sx = ratio.x;
    sy = ratio.y;
    if (sy < sx) mScale = CameraController::width / 5.4f;
    for (auto* part : {mImage_Egg.Get(), mBadge.Get()})
        if (part) part->SetLocalScale({mScale, mScale});
    // Scales the radius the collider has now, so this must run once per object; a second run would
    // apply mScale twice.
    if (mCollider) mCollider->SetRadius(mCollider->Radius() * mScale);
}

void Egg::SetEggStyle(::EggStyle style) {
    mEggStyle = style;
    SetEggStyle();
}

// Badge styles leave the main picture alone, so the egg still shows its colour under the badge.
// Items also move to the Item layer and tag. The plain and character styles do not touch layer or
// tag, so a caller turning an item back into a plain egg has to set those itself, as Reset does.
void Egg::SetEggStyle() {
    const int badge = BadgeIndex(mEggStyle);
    if (badge >= 0) {
        Object().SetLayer(EggLayers::Item);
        Object().SetTag(EggTags::Item);
        // An index past the end of mSprites hides the badge instead of reading outside the list.
        ShowBadge(badge < static_cast<int>(mSprites.size()) ? &mSprites[badge] : nullptr);
        return;
    }
    ShowBadge(nullptr);
    switch (mEggStyle) {
        case ::EggStyle::Item_Bom:
            Object().SetLayer(EggLayers::Item);
            Object().SetTag(EggTags::Item);
            if (kBombPicture < static_cast<int>(mSprites.size()))
                SetPicture(mSprites[kBombPicture]);
            break;
        case ::EggStyle::Charater:
            if (kCharacterPicture < static_cast<int>(mSprites.size()))
                SetPicture(mSprites[kCharacterPicture]);
            break;
        default:
            SetPicture(mSpriteEgg);
            break;
    }
}

void Egg::SetPicture(const std::string& texture) {
    if (auto* sprite = Sprite(mImage_Egg)) sprite->texture = texture;
}

void Egg::ShowBadge(const std::string* texture) {
    engine::SceneObject* badge = mBadge.Get();
    if (!badge) return;
    badge->SetActive(texture != nullptr);
    if (auto* sprite = badge->GetComponent<engine::SpriteRenderer>(); sprite && texture)
        sprite->texture = *texture;
}

void Egg::SetFreezeBody() {
    if (mRigid) mRigid->SetConstraints(engine::Freeze::All);
}

void Egg::SetActiveCollider(bool active) {
    if (mCollider) mCollider->SetEnabled(active);
}

void Egg::SetLayer(int order) {
    if (auto* sprite = Sprite(mImage_Egg)) sprite->sortingOrder = order;
}

// With the mass of 1 set by Reset, the impulse changes the velocity by exactly direction times
// Speed(). The collider, off since Reset, has to be on before the egg can touch anything.
void Egg::AddForce(engine::Vec2 direction) {
    isShootUp = true;
    SetActiveCollider(true);
    mDirection = direction;
    if (mRigid) mRigid->AddForce(direction * ShooterLink::Speed(), engine::ForceMode::Impulse);
}

// Undoes what an earlier use left on a pooled egg: a landed one is frozen, and a fallen one has
// gravity on and isFallDown set.
void Egg::Reset() {
    SetActiveCollider(false);
    if (mRigid) {
        mRigid->SetMass(1);
        mRigid->SetVelocity({});
        mRigid->SetGravityScale(0);
        mRigid->SetConstraints(engine::Freeze::None);
    }
    SetEggStyle(::EggStyle::None);
    isFallDown = isSetVelocity = mVibrate = isFinish = isRow_Alternate = isItemEggFly = false;
    // Zero means that no speed-up is due; OnFrame tests for it, so a broken egg, which never sets
    // a time, keeps its steady speed.
    fallBoostAt = 0;
    Object().SetLayer(EggLayers::EggShoot);
    Object().SetTag(EggTags::EggShoot);
    gridPosition = landedCell = Node::NoCell();
    if (auto* effect = mBreakEffect.Get()) effect->SetActive(false);
}

void Egg::OnContact(const engine::Contact& contact) {
    // A shot can touch several eggs in turn; once isFinish is set, later contacts are ignored and
    // it lands only once.
    if (isFinish || isItemEggFly) return;
    PlayBoardSound(AudioClipDefine::EGGTOUCH);
    const engine::SceneObject* other = contact.otherObject;
    if (!other) return;
    // Without a contact point the egg's own centre stands in for the place of the hit.
    const engine::Vec2 point = contact.pointCount > 0 ? contact.points[0] : Object().Position();
    contacts[0] = contact;
    if (other->CompareTag(EggTags::WallTop)) {
        TouchWallTop(point);
    } else if (other->CompareTag(EggTags::Egg)) {
        if (Egg* touched = other->GetComponent<Egg>()) LandOnEgg(*touched, point);
    } else if (other->CompareTag(EggTags::ItemEggFly)) {
        if (BoardItems* items = BoardItems::Current()) items->SetDeaciveItemEggColor();
        // Only a plain shot breaks here; one carrying an item flies on. isFinish is set first so
        // that no further contact can land the egg.
        if (mEggStyle == ::EggStyle::None) {
            isFinish = true;
            if (mRigid) mRigid->SetVelocity({});
            SetFreezeBody();
            DeactiveEgg();
        }
    }
}

// Stops the shot and gives it the layer and tag of a grid egg, so that the next shot touching it
// takes the LandOnEgg path. isFinish is set here, before a cell is known, so a shot that finds
// none cannot land later either.
void Egg::FixInGrid(engine::Vec2 hitPoint) {
    isFinish = true;
    if (mRigid) {
        mRigid->SetVelocity({});
        mRigid->SetAngularVelocity(0);
    }
    SetFreezeBody();
    Object().SetLocalRotation(0);
    Object().SetLayer(EggLayers::Egg);
    Object().SetTag(EggTags::Egg);
    hit = hitPoint;
}

// Fixes the shot, chooses its cell, works out the row's shift and only then joins the grid.
// Without a board it returns before anything is changed.
void Egg::LandOnEgg(Egg& touched, engine::Vec2 hitPoint) {
    Board* board = Board::Instance();
    if (!board) return;
    FixInGrid(hitPoint);
    gridPositionCol = touched.gridPosition;
    const ShooterLink::ChosenCell chosen = ShooterLink::CellAgainstEgg(touched, hit);
    if (chosen.cell == Node::NoCell()) {
        engine::LogWarning("[Egg] No free cell beside ({}, {}); the shot falls",
                           touched.gridPosition.X, touched.gridPosition.Y);
        EggFallDown();
        return;
    }
    Object().SetLocalPosition(chosen.position);
    isShootUp = false;
    gridPosition = landedCell = chosen.cell;
    // The row above decides; with none above, the touched egg's row does (same row, same shift).
    if (const Egg* above = FirstEggOfRow(*board, gridPosition.Y + 1))
        isRow_Alternate = !above->isRow_Alternate;
    else
        isRow_Alternate = touched.gridPosition.Y == gridPosition.Y ? touched.isRow_Alternate
                                                                   : !touched.isRow_Alternate;
    // The cell and the shift must both be final by now: the group search starts at gridPosition
    // and picks its neighbour offsets by isRow_Alternate.
    board->dictionNode.insert_or_assign(gridPosition, this);
    board->SetStatusReadyPlay();
    board->UpdateCurSpeed();
    // This may break the egg just landed, which resets gridPosition to NoCell; landedCell still
    // holds the cell afterwards.
    board->CheckBubbleShooterArrive(*this);
    board->UpdateUIRows();
}

// In Endless a shot reaching the top is recycled without joining the grid, in TimeTrail it lands
// there, and in other modes the contact has no effect.
void Egg::TouchWallTop(engine::Vec2 hitPoint) {
    switch (Board::Mode()) {
        case GameMode::Endless:
            Object().SetActive(false);
            Recycle(&Object());
            break;
        case GameMode::TimeTrail:
            LandOnWallTop(hitPoint);
            break;
        default:
            break;
    }
}

void Egg::LandOnWallTop(engine::Vec2 hitPoint) {
    Board* board = Board::Instance();
    if (!board) return;
    FixInGrid(hitPoint);
    const ShooterLink::ChosenCell chosen = ShooterLink::CellAgainstWallTop(hit);
    if (chosen.cell == Node::NoCell()) {
        engine::LogWarning("[Egg] No free cell under the top wall; the shot falls");
        EggFallDown();
        return;
    }
    Object().SetLocalPosition(chosen.position);
    gridPosition = landedCell = chosen.cell;
    // No row lies above to decide the shift, so it is copied from an egg already in this row. The
    // shot is entered in the table only afterwards, so it cannot find itself. In an empty row the
    // flag stays false, as Reset left it.
    if (const Egg* neighbour = FirstEggOfRow(*board, gridPosition.Y))
        isRow_Alternate = neighbour->isRow_Alternate;
    board->dictionNode.insert_or_assign(gridPosition, this);
    board->CheckBubbleShooterArrive(*this);
    board->UpdateUIRows();
}

// Breaks the egg. EatBubble calls this after the cells have been erased from dictionNode, so only
// the egg's own record of its cell is left to clear. Losing its tag and collider keeps later shots
// from landing on it.
void Egg::DeactiveEgg() {
    Object().SetLayer(EggLayers::Default);
    Object().SetTag(EggTags::Untagged);
    SetActiveCollider(false);
    isFallDown = true;
    gridPosition = Node::NoCell();
    PlayBoardSound(AudioClipDefine::EGGISBROKEN);
    if (mRigid) {
        // The body was frozen on landing and must be released for the break velocity to move it.
        mRigid->SetConstraints(engine::Freeze::None);
        mRigid->SetVelocity(kBreakVelocity);
    }
    SetPicture(mSpriteEggBreak);
    if (auto* effect = mBreakEffect.Get()) effect->SetActive(true);
    // Past this point come items and achievement counts, which need a running game; the break
    // itself is shown regardless.
    if (!GameManager::IsPlaying()) return;
    if (mVibrate) GiveReadyEggItem();
    StartOwnItem();
}

// Rewards breaking a vibrating egg with an item on the next shot. The push comes first when
// CheckRowMinInBottom() holds. Otherwise the choice depends on what is already running: with
// neither effect a style from 1 to 4, with the sight on one from 1 to 3, and with a multiplier on
// the sight. With both on, the egg keeps its style. Random::Range leaves out its upper bound.
void Egg::GiveReadyEggItem() {
    Egg* ready = ShooterLink::ReadyNextEgg();
    if (!ready) return;
    const Board* board = Board::Instance();
    const bool mul = BoardItems::MulPointOn();
    const bool sight = BoardItems::SightOn();
    if (board && board->CheckRowMinInBottom())
        ready->SetEggStyle(::EggStyle::Item_Push);
    else if (!mul && !sight)
        ready->SetEggStyle(static_cast<::EggStyle>(engine::Random::Range(1, 5)));
    else if (sight && !mul)
        ready->SetEggStyle(static_cast<::EggStyle>(engine::Random::Range(1, 4)));
    else if (mul && !sight)
        ready->SetEggStyle(::EggStyle::Item_Sight);
}

// Acts on the style the egg had when it broke. Only plain eggs count towards the yellow and orange
// totals; red ones are counted when they drop, in EggFallDown.
void Egg::StartOwnItem() {
    BoardItems* items = BoardItems::Current();
    switch (mEggStyle) {
        case ::EggStyle::None:
            if (Board* board = Board::Instance()) {
                if (id == kYellowId) board->SetMCountCollectYellowEggs(1);
                if (id == kOrangeId) board->SetMCountCollectOrangeEggs(1);
            }
            break;
        case ::EggStyle::Item_Mul_Points_X2:
        case ::EggStyle::Item_Mul_Points_X3:
        case ::EggStyle::Item_Mul_Points_X4:
            // Adding 1 turns the style into its factor, so X2 must have the value 1, X3 the value
            // 2 and X4 the value 3.
            if (items) items->UseItemMulPoints(static_cast<int>(mEggStyle) + 1);
            break;
        case ::EggStyle::Item_Sight:
            if (items) items->ActiveItemSight();
            break;
        case ::EggStyle::Item_Push:
            engine::LogError("Push");
            if (items) items->UseItemPushEggs();
            break;
        case ::EggStyle::Item_Bom:
            if (items) {
                items->ShowEffectBoom(Object().Parent(), Object().LocalPosition());
                items->UseItemBoom();
            }
            break;
        default:
            break;
    }
}

// Used for eggs left hanging and for shots without a free cell. FallDowBubble takes the egg out of
// dictionNode before calling this, so the table holds no falling egg.
void Egg::EggFallDown() {
    SetActiveCollider(false);
    isFallDown = true;
    // A shot that found no cell never joined the grid: it is not a dropped egg.
    const bool wasInGrid = gridPosition != Node::NoCell();
    gridPosition = Node::NoCell();
    if (mRigid) {
        mRigid->SetConstraints(engine::Freeze::None);
        mRigid->SetGravityScale(1);
        const float r = engine::Random::Range(-kFallKickSideways, kFallKickSideways);
        // Multiplying by the mass makes the kick the same for every mass: 3 units per second
        // upwards and at most 1.2 sideways.
        mRigid->AddForce(engine::Vec2{r, 1} * (3 * mRigid->Mass()), engine::ForceMode::Impulse);
    }
    fallBoostAt = engine::Time::Now() + kFallBoostDelay;
    // Counts plain red eggs that really dropped from the grid, in a running game outside the
    // tutorial.
    if (wasInGrid && mEggStyle == ::EggStyle::None && id == kRedId &&
        Board::Mode() != GameMode::Tutorial && GameManager::IsPlaying())
        if (Board* board = Board::Instance()) board->SetMCountDropEggRedEggs(1);
}

// Does nothing until the egg is broken or dropped. The speed-up, once due, stays on through
// isSetVelocity.
void Egg::OnFrame() {
    if (!isFallDown) return;
    if (!isSetVelocity && fallBoostAt > 0 && engine::Time::Now() >= fallBoostAt)
        isSetVelocity = true;
    if (isSetVelocity && mRigid) {
        engine::Vec2 v = mRigid->Velocity();
        // Scaled by the frame time, so the gain does not depend on the frame rate: 0.1 s adds 1.5
        // to the downward speed, on top of gravity.
        v.y -= kFallBoost * engine::Time::DeltaTime();
        mRigid->SetVelocity(v);
    }
    if (Object().Position().y < -CameraController::size) LeaveView();
    // An egg can start to fall in the middle of a vibration, with its picture off centre. This
    // drops the tween and centres the picture, even in the frame that recycles the egg, so its
    // next use starts straight.
    if (mTween) {
        mTween.reset();
        if (auto* picture = mImage_Egg.Get()) picture->SetLocalPosition({});
    }
}

// A character piece is won when its egg has left the view, not when it breaks or drops. The style
// is read before Recycle, since the egg may be reset for a new use after that.
void Egg::LeaveView() {
    if (mEggStyle == ::EggStyle::Charater && GameManager::IsPlaying())
        if (Board* board = Board::Instance()) board->WinCharacterPiece();
    isSetVelocity = false;
    Object().SetActive(false);
    SetActiveCollider(false);
    Recycle(&Object());
}

// While mVibrate is set, breaking the egg gives the next shot an item, so the random duration is
// the time the player has for it.
void Egg::VibrateEgg() {
    mVibrate = true;
    const float duration = engine::Random::Range(mMinTimeDurationVibrate, mMaxTimeDurationVibrate);
    // Ends the chance of an item and frees a place under the limit that RandomEggVibrate checks.
    const auto finish = [this] {
        mVibrate = false;
        if (Board* board = Board::Instance())
            board->SetCountEggVibrate(board->CountEggVibrate() - 1);
        mTween.reset();
    };
    // Without a picture there is nothing to shake, but an empty tween of the same length still
    // runs, so that finish is called and the count goes down.
    if (engine::SceneObject* picture = mImage_Egg.Get())
        mTween = engine::Tweens::PunchPosition(*picture, {0.2f, 0.2f}, duration, 10, 1)
                     .OnComplete(finish);
    else
        mTween = engine::Tweens::Value(0, 1, duration, [](float) {})
                     .SetTarget(Object())
                     .OnComplete(finish);
}
