#pragma once
// Marks the old notch filler images; its object switches itself off whenever it is switched on.
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "engine/ui/UiImage.h"

class iPhoneX : public engine::Component {
  public:
    engine::Weak<engine::UiImage> top;
    engine::Weak<engine::UiImage> bottom;

  protected:
    void OnActivate() override;
};
