#pragma once
// A short-lived text bubble (combo names, the Pteranodon's arrival): shown by SetText, gone
// mTime seconds of game time later.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "engine/ui/UiText.h"

class TextTalk : public engine::Component {
  public:
    engine::Weak<engine::UiText> mTxt;
    float mTime = 0.5f;
    // Seconds left on screen.
    float time = 0;

    // Shows `content` for a full mTime from now, replacing any text still showing.
    void SetText(const std::string& content);

  protected:
    void OnFrame() override;
};
