/*
 * Loads panels from templates and keeps the shown ones on a stack whose top is the last element of
 * activing. A second list, panels, remembers loaded panels by class name so that they can be
 * reused. The operations that change the stack first drop the handles of destroyed panels, which
 * lets Top and Pop work on live ones. Hiding the top by name or by Back shows the panel beneath it
 * again.
 */
#include "game/ui/Menu.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"

const engine::Template* MenuBase::FindPanelTemplate(const std::string& name) const {
    // The name serves as both folder and file: "Shop" becomes "Shop/Shop" after
    // PanelResourcesPath.
    const std::string path = PanelResourcesPath + name + "/" + name;
    const engine::Template* tpl = engine::Resources::FindTemplate(path);
    if (!tpl)
        engine::LogError("[Menu] Can't find prefab at path Resources/{}{}/{}", PanelResourcesPath,
                         name, name);
    return tpl;
}

Panel* MenuBase::MakePanel(const engine::Template& tpl, Pick pick) {
    engine::SceneObject* object = engine::Resources::Instantiate(tpl, &Object());
    Panel* panel = pick(*object);
    if (!panel) {
        // A template without the panel class would otherwise sit on the canvas for good.
        object->GetWorld().Destroy(*object);
        return nullptr;
    }
    // MakeCopy uses this template later and so avoids a search by name.
    panel->SetSourceTemplate(&tpl);
    return panel;
}

Panel* MenuBase::GetPanel(const std::string& name, Pick pick) {
    // A handle whose panel was destroyed is skipped, and a new instance is then loaded.
    for (const engine::Weak<Panel>& loaded : panels)
        if (loaded && PanelClassName(*loaded) == name) return loaded.Get();
    const engine::Template* tpl = FindPanelTemplate(name);
    if (!tpl) return nullptr;
    Panel* panel = MakePanel(*tpl, pick);
    if (panel)
        panels.emplace_back(panel);
    else
        engine::LogError("[Menu] {} is not assign", name);
    return panel;
}

Panel* MenuBase::MakeCopy(const Panel& panel, Pick pick) {
    const engine::Template* tpl = panel.SourceTemplate();
    if (!tpl) tpl = FindPanelTemplate(PanelClassName(panel));
    // The copy is not added to panels, so GetPanel goes on returning the original.
    return tpl ? MakePanel(*tpl, pick) : nullptr;
}

void MenuBase::ShowPanel(Panel* panel, const std::any& data, ShowType showType, Pick pick) {
    if (!panel) return;
    DropDestroyed();
    bool copied = false;
    if (Activing(panel)) {
        // A panel already on the stack is left as it is unless a duplicate was asked for.
        if (showType != ShowType::Duplicate) return;
        panel = MakeCopy(*panel, pick);
        if (!panel) return;
        copied = true;
    }
    // The other show types leave the current top untouched beneath the new panel.
    if (Panel* top = Top()) {
        if (showType == ShowType::PauseCurrent) {
            top->Pause();
        } else if (showType == ShowType::DissmissCurrent) {
            Pop()->Hide({});
        }
    }
    panel->Show(data, copied);
    activing.emplace_back(panel);
}

void MenuBase::HidePanel(const std::string& name) {
    DropDestroyed();
    if (activing.empty()) return;
    Panel* top = Top();
    // Only the top panel can be hidden by name; a request for one further down is logged and
    // changes nothing.
    if (!top || PanelClassName(*top) != name) {
        engine::LogError("[Menu] {} is not in current activing!", name);
        return;
    }
    // The panel leaves the stack before its Hide runs, so Hide already sees the stack without it.
    Pop()->Hide({});
    ReshowTop();
}

void MenuBase::HideAll() {
    DropDestroyed();
    if (activing.empty()) return;
    // Hiding may destroy duplicates, so walk a copy of the stack from the top down.
    const std::vector<engine::Weak<Panel>> shown = activing;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (*it) (*it)->Hide({});
    // Everything is hidden at this point, so no panel is shown again.
    activing.clear();
}

void MenuBase::Back() {
    DropDestroyed();
    Panel* top = Top();
    // A top panel that does not accept the back button also shields the panels below it from the
    // press.
    if (!top || !top->PhysicBackEnable()) return;
    Pop()->Back();
    ReshowTop();
}

bool MenuBase::Activing(const Panel* panel) const {
    if (!panel) return false;
    return std::any_of(activing.begin(), activing.end(),
                       [panel](const engine::Weak<Panel>& shown) { return shown == panel; });
}

int MenuBase::ActivingCount() const {
    return static_cast<int>(std::count_if(activing.begin(), activing.end(),
                                          [](const engine::Weak<Panel>& shown) { return shown; }));
}

Panel* MenuBase::Top() const {
    return activing.empty() ? nullptr : activing.back().Get();
}

Panel* MenuBase::Pop() {
    Panel* top = Top();
    // The stack must not be empty here, since pop_back on an empty vector is undefined; the
    // callers check Top first.
    activing.pop_back();
    return top;
}

void MenuBase::ReshowTop() {
    // A copy shown again is still a copy, destroyed when it is finally hidden.
    if (Panel* top = Top()) top->Show({}, top->duplicated);
}

void MenuBase::DropDestroyed() {
    // Weak handles turn false when their panel is destroyed, and the order of the remaining ones
    // is kept.
    std::erase_if(activing, [](const engine::Weak<Panel>& shown) { return !shown; });
}

void MenuBase::OnFrame() {
    if (engine::Input::BackPressed()) Back();
}
