#pragma once
// The privacy policy, offered at every start until it is accepted: a button opens the policy
// page; accepting starts the first tutorial unless it was completed before.
#include "engine/scene/Weak.h"
#include "engine/ui/UiButton.h"
#include "game/ui/Panel.h"

class PolicyPopup : public Panel {
  public:
    engine::Weak<engine::UiButton> btnAccept;
    engine::Weak<engine::UiButton> btnLink;

    void OpenUrl();
    void Accept();

  protected:
    void OnStart() override;
};
