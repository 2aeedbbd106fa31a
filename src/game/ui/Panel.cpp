/*
 * Switches a popup on and off together with what goes with it: the shown flag in the preferences,
 * the popup sound and the ad banner. Hide and Pause both end in Leave and differ in whether a
 * duplicated panel is destroyed, while Back reaches Hide when the panel permits it. PanelClassName
 * supplies the names by which the stack finds panels.
 */
#include "game/ui/Panel.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/services/AdsManager.h"
#include "game/services/GameHelper.h"
#include "game/sound/AudioClipDefine.h"
#include "game/sound/SoundManager.h"

namespace {

constexpr const char* kPopupIsShow = "POPUP_IS_SHOW";

void PlayPopupSound() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayAudioClip(AudioClipDefine::SHOW_POPUP);
}

}  // namespace

std::string PanelClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // If demangling fails, the raw type name goes through the same cut. For "ui::Foo" the last
    // "::" is at 2, so the name starts at 4: "Foo".
    const auto scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

void Panel::Show(const std::any& data, bool duplicated) {
    this->duplicated = duplicated;
    this->data = data;
    engine::SceneObject& object = Object();
    // Among four children the panel moves to index 3, the last; without a parent it keeps its
    // place.
    if (engine::SceneObject* parent = object.Parent())
        object.SetSiblingIndex(static_cast<int>(parent->Children().size()) - 1);
    object.SetActive(true);
    engine::Prefs().SetInt(kPopupIsShow, 1);
    PlayPopupSound();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void Panel::Hide(const std::any&) {
    Leave(duplicated);
}

void Panel::Pause() {
    Leave(false);
}

void Panel::Leave(bool destroy) {
    engine::SceneObject& object = Object();
    if (destroy)
        object.GetWorld().Destroy(object);
    else
        object.SetActive(false);
    engine::Prefs().SetInt(kPopupIsShow, 0);
    PlayPopupSound();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner(GameHelper::GetHightIpx());
}

void Panel::Back() {
    if (PhysicBackEnable()) Hide({});
}
