/*
 * Draws the slingshot's ropes by fitting each sprite between the egg holder and a fork tip. Moving
 * the holder carries the rope ends along, and StretchBoth then works out lengths and angles from
 * the new positions. The hook is placed from the holder's position at the time of the call, so it
 * must be set again after the holder moves.
 */
#include "game/shooter/Rope.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"

namespace {

constexpr engine::Vec2 kHookAbove{0, 0.2f};
constexpr engine::Vec2 kHookWhenShoot{0, -0.3f};

float DegreesFromUp(engine::Vec2 v) {
    const float cosine = engine::Clamp(engine::Vec2::Dot(v.Normalized(), {0, 1}), -1, 1);
    return std::acos(cosine) * engine::kRadToDeg;
}

engine::SpriteRenderer* PictureOf(const engine::SceneObject& rope) {
    const auto& children = rope.Children();
    return children.empty() ? nullptr : children.front()->GetComponent<engine::SpriteRenderer>();
}

}  // namespace

void Rope::OnStart() {
    StretchBoth();
}

engine::Vec2 Rope::HolderPosition() const {
    const engine::SceneObject* holder = mPosParentEggShoot.Get();
    return holder ? holder->LocalPosition() : engine::Vec2{};
}

void Rope::SetPosEggShoot(engine::Vec2 direction) {
    if (engine::SceneObject* holder = mPosParentEggShoot.Get())
        holder->SetLocalPosition(-direction);
    StretchBoth();
}

void Rope::SetPosHook() {
    if (engine::SceneObject* hook = mHook.Get())
        hook->SetLocalPosition(HolderPosition() + kHookAbove);
}

void Rope::SetPosHookWhenShoot() {
    if (engine::SceneObject* hook = mHook.Get())
        hook->SetLocalPosition(HolderPosition() + kHookWhenShoot);
}

void Rope::StretchBoth() {
    SetHeightAndAngelRope(mRopeLeft.Get(), mPosLeft.Get());
    SetHeightAndAngelRope(mRopeRight.Get(), mPosRight.Get());
}

void Rope::SetHeightAndAngelRope(engine::SceneObject* rope, const engine::SceneObject* tip) {
    if (!rope || !tip) return;
    const engine::Vec2 end = rope->Position();
    const engine::Vec2 tied = tip->Position();
    heightRope = engine::Vec2::Distance(end, tied);
    if (engine::SpriteRenderer* picture = PictureOf(*rope)) {
        picture->size = {picture->size.x, heightRope};
        picture->Object().SetLocalPosition({0, -heightRope / 2});
    }
    // With the end at (0, 0) and the tip at (-1, 1), the angle is 135 degrees. It has no sign, so
    // the tip's side supplies one: -135 swings the downward picture to the upper left.
    const float a = DegreesFromUp(end - tied);
    rope->SetLocalRotation(tied.x < end.x ? -a : a);
}
