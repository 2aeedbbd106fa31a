#pragma once
// A stack of panels made on demand from templates under PanelResourcesPath and kept for reuse.
// MenuBase holds the stack rules; Menu<T> adds the typed calls and the single instance.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Weak.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiCanvas.h"
#include "game/flow/FirstInstance.h"
#include "game/flow/SceneSearch.h"
#include "game/flow/TypeName.h"
#include "game/ui/Panel.h"
#include "game/ui/ShowType.h"

class MenuBase : public engine::Component {
  public:
    std::string PanelResourcesPath = "Prefabs/UI/Panels/";
    // Every panel loaded so far (a scene may place some here up front); never shrinks.
    std::vector<engine::Weak<Panel>> panels;
    // Panels shown or paused; the last one is the top.
    std::vector<engine::Weak<Panel>> activing;

    void HideAll();
    // The device back action: closes the top panel if it allows it.
    void Back();
    bool Activing(const Panel* panel) const;
    int ActivingCount() const;

  protected:
    // Takes the requested panel class out of an object made from a template (null if absent).
    using Pick = Panel* (*)(engine::SceneObject&);

    Panel* GetPanel(const std::string& name, Pick pick);
    void ShowPanel(Panel* panel, const std::any& data, ShowType showType, Pick pick);
    void HidePanel(const std::string& name);

    // The device back key reaches the stack here, once per frame.
    void OnFrame() override;

  private:
    // The template at PanelResourcesPath + name/name, or null with an error line.
    const engine::Template* FindPanelTemplate(const std::string& name) const;
    Panel* MakePanel(const engine::Template& tpl, Pick pick);
    Panel* MakeCopy(const Panel& panel, Pick pick);
    Panel* Top() const;
    Panel* Pop();
    void ReshowTop();
    // A panel destroyed behind the stack's back leaves no entry that would block the stack.
    void DropDestroyed();
};

template <typename T>
class Menu : public MenuBase {
  public:
    // The menu of the loaded scene; when there is none, an empty one on its own canvas.
    static T* Instance() {
        if (!instance) instance = FindInScene<T>();
        if (!instance) CreateEmpty();
        return instance.Get();
    }

    template <typename P>
    void Show(const std::any& data = {}, ShowType showType = ShowType::NotHide) {
        P* ignored = nullptr;
        Show<P>(ignored, data, showType);
    }

    // `panel` is the panel found for P (null when none), so the caller can initialise it.
    template <typename P>
    void Show(P*& panel, const std::any& data, ShowType showType) {
        Panel* found = GetPanel(PanelClassName<P>(), &PickPanel<P>);
        panel = dynamic_cast<P*>(found);
        ShowPanel(found, data, showType, &PickPanel<P>);
    }

    // Hides the top panel, which must be of class P. `data` is not used.
    template <typename P>
    void Hide(const std::any& data = {}) {
        (void)data;
        HidePanel(PanelClassName<P>());
    }

  protected:
    void OnCreate() override { KeepFirstInstance(instance, *static_cast<T*>(this)); }

    static inline engine::Weak<T> instance;

  private:
    template <typename P>
    static Panel* PickPanel(engine::SceneObject& object) {
        return object.template GetComponent<P>();
    }

    static void CreateEmpty() {
        engine::World& world = engine::Engine::Current().GetWorld();
        engine::SceneObject& object = world.CreateObject(std::string(ClassName<T>()));
        object.AddComponent<engine::UiCanvas>();
        const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()),
                                  static_cast<float>(engine::Screen::Height())};
        object.AddComponent<engine::CanvasScaler>(screen);
        T* created = object.AddComponent<T>();
        if (!instance) instance = created;
    }
};
