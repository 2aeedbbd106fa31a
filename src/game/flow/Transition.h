#pragma once
// The opaque cover with its progress bar, shown while a scene loads; and the fade and bar logic
// it shares with the splash screen.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiImage.h"
#include "game/flow/SingletonBind.h"

// An image held on screen for a fade's time, and a bar that eases towards the reported
// progress. Every fade goes from alpha 1 to alpha 1: the picture is opaque the whole time and
// the fade only times how long it is shown or hidden.
class FadeAndBar {
  public:
    using Callback = std::function<void()>;

    virtual ~FadeAndBar() = default;

    engine::Weak<engine::UiImage> background;
    engine::Weak<engine::UiImage> progress;  // the bar's fill
    engine::Weak<engine::SceneObject> progressBar;
    engine::SequenceId fadeToSequence = 0;
    engine::SequenceId showPercent = 0;
    float current = 0;
    float target = 0;
    float step = 0;

    // Show: reset the bar, start it, hold the picture for 0.3 s.
    void FadeIn();
    // Fill the bar; after 0.1 s hide and run `callback`.
    void FadeOut(Callback callback);
    engine::SequenceId FadeIn(float duration, Callback callback);
    engine::SequenceId FadeOut(float duration, Callback callback);
    // Ignored without a bar.
    void ShowProgressPercent(float percent);
    void Calculate(float newTarget);
    void ShowProgressBar(bool show);
    void ResetData();
    // Whatever shows and hides the picture; nothing by default.
    virtual void StartTransition(bool isOpen) {}

    static engine::Sequence IEFadeTo(engine::Weak<engine::UiImage> img, float fromAlpha,
                                     float toAlpha, float duration, Callback callback);

  protected:
    // The component that runs the sequences.
    virtual engine::Component& Runner() = 0;
    // `progressBar` defaults to the fill's parent, or the fill itself.
    void DefaultProgressBar();

  private:
    // Starting a sequence in a slot stops the one it held.
    void Replace(engine::SequenceId& slot, engine::Sequence sequence);
    void Stop(engine::SequenceId& slot);
    void SetFill(float amount);
    engine::Sequence RunBar();
};

class Transition : public SingletonBindAlive<Transition>, public FadeAndBar {
  public:
    engine::Weak<engine::SceneObject> group;  // the cover's root
    engine::Weak<engine::CanvasScaler> canvas;

    // Switches the cover on or off when it differs.
    void StartTransition(bool isOpen) override;

  protected:
    void OnAwake() override;
    engine::Component& Runner() override { return *this; }
};
