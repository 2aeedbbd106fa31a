#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"

class Egg;

// The flying Pteranodon: carries an egg at its carry point and faces the way it flies. Its
// picture faces left; it turns round when it moves right.
class KhunglongbayController : public engine::Component {
  public:
    engine::Weak<engine::SceneObject> mPosEgg;  // scene value: where the egg hangs
    engine::Vec2 mPosPre;                       // world position at the previous check

    void SetPosEgg(Egg& egg);
    bool FacesRight() const { return facesRight; }

  protected:
    void OnStart() override;
    void OnFrame() override;

  private:
    void Face(bool right);

    bool facesRight = false;
};
