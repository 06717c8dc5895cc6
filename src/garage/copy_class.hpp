#pragma once
// Copies a component's designer fields onto another component of the same type, or onto a new one added
// to an object: what a component declares (its fields, references and lists) is written from the source
// and read back into the target. A field the target cannot take is skipped with a log line.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace tricircuit {

class CopyClass {
public:
    // Fills target from source and returns target; none when the two are of different types.
    static engine::Component* GetCopyOf(engine::Component* target, const engine::Component* source);
    // Adds a component of source's type to the object, filled from source; none when the type is not
    // registered.
    static engine::Component* AddComponent(engine::GameObject* object, const engine::Component* source);

    template <class T>
    static T* GetCopyOf(T* target, const T* source) {
        return static_cast<T*>(GetCopyOf(static_cast<engine::Component*>(target), source));
    }
};

}  // namespace tricircuit
