#pragma once
// The full-screen promotion: the picture registered under the texture name it is shown with
// (DialogManager decodes it first), fitted inside the canvas size; tapping it opens the
// promotion link.
#include "engine/core/Math.h"
#include "engine/scene/Weak.h"
#include "engine/ui/UiImage.h"
#include "game/ui/Panel.h"

namespace engine {
class SceneObject;
}

class DialogAds : public Panel {
  public:
    engine::Weak<engine::UiImage> imageDialogAds;
    // The largest size the picture may take, in layout units.
    float widthCanvas = 900;
    float heightCanvas = 1500;

    // A picture of `picture` pixels scaled to fit inside widthCanvas x heightCanvas.
    engine::Vec2 FittedSize(engine::Vec2 picture) const;

    // `data` is the name of the registered picture to show.
    void Show(const std::any& data, bool duplicated) override;
    // The picture's button.
    void OpenUrlAds();
    using Panel::Hide;
    // The close button.
    void Hide();

  protected:
    void OnStart() override;

  private:
    void ShowPicture();
};

// The popup's template: the dimmed screen, the picture as one big button, a close button on it.
void BuildDialogAds(engine::SceneObject& object);
