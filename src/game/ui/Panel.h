#pragma once
// Base of every screen-sized popup. Only the panel stack (Menu) calls Show, Hide and Back;
// a popup closes itself by asking PopupUI to hide its own class.
#include <any>
#include <string>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace engine {
struct Template;
}

class Panel : public engine::Component {
  public:
    // Design-time setting that nothing reads.
    bool tapToHide = true;
    // Whether the device back action may close this panel.
    bool physicBackEnable = true;
    // A duplicated panel is destroyed, not just deactivated, when hidden.
    bool duplicated = false;
    // The argument of the last Show (empty for none).
    std::any data;

    virtual void Show(const std::any& data, bool duplicated);
    // Leaves the screen; a duplicated panel is destroyed.
    virtual void Hide(const std::any& data);
    virtual bool PhysicBackEnable() const { return physicBackEnable; }
    void Back();
    // Hidden under the panel shown above it, with the same side effects as Hide; the panel stays
    // on the stack to be shown again, so even a duplicate is only switched off.
    void Pause();

    // The template this panel was made from, used to make its duplicate copies.
    const engine::Template* SourceTemplate() const { return sourceTemplate_; }
    void SetSourceTemplate(const engine::Template* tpl) { sourceTemplate_ = tpl; }

  private:
    void Leave(bool destroy);

    const engine::Template* sourceTemplate_ = nullptr;
};

// Class names as the stack compares them: the run-time class, without namespaces.
std::string PanelClassName(const std::type_info& type);
inline std::string PanelClassName(const Panel& panel) {
    return PanelClassName(typeid(panel));
}
template <typename P>
std::string PanelClassName() {
    return PanelClassName(typeid(P));
}
