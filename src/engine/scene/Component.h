#pragma once
#include <string>

#include "engine/scene/Weak.h"
#include "engine/sequence/Sequencer.h"

namespace engine {

class SceneObject;
struct Contact;

// Behaviour attached to a scene object. Hooks run in this order over a component's life:
// OnCreate (first time its object is active), OnActivate / OnDeactivate (each time it becomes
// active / inactive in the hierarchy), OnStart (once, before its first frame), OnFrame (every
// frame while active), OnContact (physics), OnDestroy.
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    SceneObject& Object() const { return *object_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    std::weak_ptr<char> LifetimeToken() const { return lifetime_.Token(); }

  protected:
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnContact(const Contact& contact) {}
    virtual void OnDestroy() {}

  private:
    friend class SceneObject;
    friend class World;
    friend class Sequencer;
    friend class Physics2D;

    void Activate();
    void Deactivate();

    SceneObject* object_ = nullptr;
    Lifetime lifetime_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;        // OnActivate has run without a matching OnDeactivate
    bool wantsFrame_ = false;  // overrides OnFrame
    int frameSlot_ = -1;
    int sequenceCount_ = 0;
};

}  // namespace engine
