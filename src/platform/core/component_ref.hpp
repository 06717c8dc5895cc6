#pragma once
// A reference to a component that knows whether the component still exists. A plain pointer kept past
// a scene load may dangle, and the engine reuses freed memory for new components; the object id a
// component sits on is never reused, so the pair (object id, pointer) tells a live component from a
// stale one. Works for interfaces that components implement.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

namespace engine {

template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    explicit ComponentRef(T* target) : target_(target), component_(dynamic_cast<Component*>(target)) {
        if (component_ && component_->gameObject()) objectId_ = component_->gameObject()->id();
        else target_ = nullptr;
    }

    // The component, or nullptr once it (or its object) has been destroyed.
    T* Get() const {
        Engine* engine = Engine::Current();
        if (!target_ || !engine) return nullptr;
        const GameObject* object = engine->FindObject(objectId_);
        if (!object) return nullptr;
        for (const auto& c : object->components())
            if (c.get() == component_) return target_;
        return nullptr;
    }
    bool Refers(const T* target) const { return target_ && target_ == target; }

private:
    T* target_ = nullptr;
    Component* component_ = nullptr;
    std::uint64_t objectId_ = 0;
};

}  // namespace engine
