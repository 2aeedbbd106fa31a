#pragma once
// The transient notice: a short text on a tinted strip, held for a moment and then faded out
// ("no video available"). One object made at start-up that outlives every scene; a new notice
// replaces the one showing and starts its timing again.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/NoticeType.h"

class NotificationText : public engine::Component {
  public:
    // The notice object, once it has been made; nothing is made on demand.
    static NotificationText* Instance() { return instance.Get(); }

    engine::Weak<engine::UiText> text;
    engine::Weak<engine::UiImage> image;
    // Text colours by notice type (design-time values).
    engine::Color errorColor = engine::Color::Rgb(0xff6b5b);
    engine::Color infoColor = engine::Color::White();
    // Whether the text rises while it shows (design-time value).
    bool isMove = false;
    // Screen width / 1080 and height / 1920.
    float sx = 1;
    float sy = 1;

    void Show(const std::string& title, NoticeType type);
    // At once, stopping the rise and the fade.
    void Hide();

  protected:
    void OnCreate() override;

  private:
    engine::Sequence Rise();
    engine::Sequence Fade();
    void SetAlphas(float textAlpha, float imageAlpha);
    void FitToReferenceFrame();

    static inline engine::Weak<NotificationText> instance;
};
