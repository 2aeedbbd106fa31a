#pragma once
// A scene with the panel stack, the sound manager and, optionally, the advertising bridge, plus
// small panel classes whose templates are registered the way the game registers its popups.
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiRect.h"
#include "game/services/AdsManager.h"
#include "game/sound/SoundManagerBuilder.h"
#include "game/ui/Panel.h"
#include "game/ui/PopupUI.h"
#include "game/ui/PopupUIBuilder.h"

namespace popup_test {

class PanelA : public Panel {};
class PanelB : public Panel {};
class PanelC : public Panel {};
// Never registered.
class MissingPanel : public Panel {};
// Registered with a template that carries no panel of this class.
class HollowPanel : public Panel {};

inline const std::string kPanelRoot = "Prefabs/UI/Panels/";

template <typename P>
void RegisterPanel(bool active = false) {
    const std::string name = PanelClassName<P>();
    engine::Resources::RegisterTemplate(kPanelRoot + name + "/" + name,
                                        [](engine::SceneObject& object) {
                                            object.AddComponent<engine::UiRect>()->Stretch();
                                            object.AddComponent<P>();
                                        })
        .active = active;
}

inline void RegisterTestPanels() {
    RegisterPanel<PanelA>();
    RegisterPanel<PanelB>();
    RegisterPanel<PanelC>(true);
    engine::Resources::RegisterTemplate(
        kPanelRoot + "HollowPanel/HollowPanel",
        [](engine::SceneObject& object) { object.AddComponent<engine::UiRect>(); });
}

enum Scene { kWithAds = 0, kWithoutAds = 1, kEmpty = 2 };

inline void RegisterScenes(engine::testing::Harness& h) {
    h.Scenes().Register({kWithAds, "Tests/Popup/WithAds", [](engine::World& world) {
                             AddSoundManager(world);
                             world.CreateObject("AdsManager").AddComponent<AdsManager>();
                             AddPopupUI(world);
                         }});
    h.Scenes().Register({kWithoutAds, "Tests/Popup/WithoutAds", [](engine::World& world) {
                             AddSoundManager(world);
                             AddPopupUI(world);
                         }});
    h.Scenes().Register({kEmpty, "Tests/Popup/Empty", [](engine::World&) {}});
}

// How many times the popup sound started since the history was last cleared.
inline int PopupSounds(engine::testing::Harness& h) {
    int count = 0;
    for (const auto& record : h.GetEngine().Audio().PlayHistory())
        if (record.clip == "SHOW_POPUP") ++count;
    return count;
}

}  // namespace popup_test
