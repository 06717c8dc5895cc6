#pragma once
// One object's component of type T, looked up again only when that object's components change (one is
// added, destroyed or removed): what GetComponent<T>() would answer, without a dynamic cast through the
// object's components on every frame that asks. The object's id (never reused) tells a different object
// that took the same memory from the one looked at before.
#include <cstdint>

#include "platform/core/game_object.hpp"

namespace engine {

template <class T>
class CachedComponent {
public:
    T* Get(const GameObject& object) {
        if (!known_ || object.id() != objectId_ || object.componentsVersion() != version_) {
            found_ = object.GetComponent<T>();
            objectId_ = object.id();
            version_ = object.componentsVersion();
            known_ = true;
        }
        return found_;
    }

private:
    T* found_ = nullptr;
    std::uint64_t objectId_ = 0;
    std::uint32_t version_ = 0;
    bool known_ = false;
};

}  // namespace engine
