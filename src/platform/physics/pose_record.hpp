#pragma once
// An object's parent and local pose at one moment, to tell cheaply whether its world pose may have
// changed since: a world pose follows from the local poses up to the root alone, so while the object and
// each parent above it hold theirs (bit for bit) and their parents, it is what it was.
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.hpp"

namespace engine {

struct RecordedPose {
    const GameObject* object;
    const GameObject* parent;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;

    static RecordedPose Of(const GameObject& o) {
        const Transform& t = o.transform;
        return {&o, o.parent(), t.localPosition, t.localRotation, t.localScale};
    }
    // Whether the object still has this parent and local pose.
    bool Holds() const {
        const Transform& t = object->transform;
        return object->parent() == parent && Same(position, t.localPosition) && Same(rotation, t.localRotation) &&
               Same(scale, t.localScale);
    }

private:
    // Bit for bit: a value written again unchanged still counts as unchanged, and a zero that changed
    // its sign (or any other change of bits) only costs working the pose out again.
    template <class T>
    static bool Same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
};

}  // namespace engine
