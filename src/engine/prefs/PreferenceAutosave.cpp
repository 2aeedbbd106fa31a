/*
 * Holds one deferral on the process-wide store for the life of the object, with a frame hook and a
 * lifecycle listener as the two triggers that flush it.
 */
#include "engine/prefs/PreferenceAutosave.h"

#include "engine/device/AppLifecycle.h"
#include "engine/engine/Engine.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

PreferenceAutosave::PreferenceAutosave(Engine& engine) : engine_(engine) {
    Prefs().BeginDeferredSaves();
    frameHook_ = engine_.AddHook(FramePhase::FrameEnd, [] { Prefs().Flush(); });
    // The platform may end a process in the background without another frame.
    lifecycleListener_ = AppLifecycle::AddListener([](AppEvent event) {
        if (event == AppEvent::Paused || event == AppEvent::FocusLost) Prefs().Flush();
    });
}

PreferenceAutosave::~PreferenceAutosave() {
    // Both triggers go first; ending the deferral then saves what is left.
    AppLifecycle::RemoveListener(lifecycleListener_);
    engine_.RemoveHook(frameHook_);
    Prefs().EndDeferredSaves();
}

}  // namespace engine
