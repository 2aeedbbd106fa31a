/*
 * Moves a component between live and not live as its enabled flag or its object's state changes.
 * Activate and Deactivate pair up through live_, so repeated calls run the hooks once per change.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() {
    lifetime_.End();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Only the flag is kept while the object is inactive; Activate reads it later.
    if (!object_ || !object_->ActiveInHierarchy()) return;
    if (enabled)
        Activate();
    else
        Deactivate();
}

bool Component::IsActiveAndEnabled() const {
    return live_;
}

void Component::Activate() {
    if (!created_) {
        created_ = true;
        OnCreate();
    }
    // Checked after OnCreate, which may itself have disabled the component or deactivated its
    // object.
    if (!enabled_ || live_ || !object_->ActiveInHierarchy()) return;
    // Set before OnActivate so that the hook can already start sequences.
    live_ = true;
    World& world = object_->GetWorld();
    if (wantsFrame_) world.AddToFrameList(*this);
    if (!started_) world.QueueStart(*this);
    OnActivate();
}

void Component::Deactivate() {
    if (!live_) return;
    // Cleared first, so OnDeactivate cannot start a sequence that would outlive the stop below.
    live_ = false;
    World& world = object_->GetWorld();
    if (wantsFrame_) world.RemoveFromFrameList(*this);
    // Timed sequences stop when their object goes inactive.
    if (sequenceCount_ > 0) world.Sequences().StopOwnedBy(this);
    OnDeactivate();
}

SequenceId Component::StartSequence(Sequence sequence) {
    if (!live_) return 0;
    return object_->GetWorld().Sequences().Start(std::move(sequence), this);
}

void Component::StopSequence(SequenceId id) {
    object_->GetWorld().Sequences().Stop(id);
}

void Component::StopAllSequences() {
    if (sequenceCount_ > 0) object_->GetWorld().Sequences().StopOwnedBy(this);
}

}  // namespace engine
