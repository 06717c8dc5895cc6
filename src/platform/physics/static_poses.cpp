#include "platform/physics/static_poses.hpp"

#include <cstring>

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"

namespace engine {
namespace {

// Room kept for the parents: a few shared by all colliders (the track's, a group's) and some of their own.
constexpr std::size_t kParentsPerCollider = 2;

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void StaticPoses::Reserve(std::size_t colliders) {
    const auto room = [](auto& list, std::size_t count) {
        if (list.capacity() < count) list.reserve(count * 2);
    };
    room(others_, colliders);
    room(own_, colliders);
    room(parents_, colliders * kParentsPerCollider);
}

StaticPoses::Pose StaticPoses::PoseOf(const GameObject& object, int layer) {
    const Transform& t = object.transform;
    return {&object, object.parent(), layer, t.localPosition, t.localRotation, t.localScale};
}

bool StaticPoses::Holds(const Pose& pose) {
    const GameObject& o = *pose.object;
    const Transform& t = o.transform;
    return o.parent() == pose.parent && SameBits(pose.position, t.localPosition) &&
           SameBits(pose.rotation, t.localRotation) && SameBits(pose.scale, t.localScale);
}

void StaticPoses::Build(const std::vector<Collider*>& colliders, std::uint64_t generation) {
    Forget();
    others_.clear();
    own_.clear();
    parents_.clear();
    for (Collider* c : colliders) {
        if (!c->object_) continue;
        if (c->attached_) {
            others_.push_back(c);
            continue;
        }
        own_.push_back(PoseOf(*c->gameObject(), c->appliedLayer_));
        // Parents are shared by many colliders (a track's checkpoints): each is listed once, and once one
        // is listed so are all above it.
        for (const GameObject* at = c->gameObject()->parent(); at; at = at->parent()) {
            bool listed = false;
            for (std::size_t i = parents_.size(); i-- > 0 && !listed;) listed = parents_[i].object == at;
            if (listed) break;
            parents_.push_back(PoseOf(*at, 0));
        }
    }
    generation_ = generation;
}

bool StaticPoses::Unchanged(std::uint64_t generation) const {
    if (generation != generation_) return false;
    // In this order each object looked at is known to exist still: the colliders' objects do (their
    // colliders are the same), and each parent was listed after an object found to be its child still.
    for (const Pose& pose : own_)
        if (!Holds(pose) || pose.object->layer != pose.layer) return false;
    for (const Pose& pose : parents_)
        if (!Holds(pose)) return false;
    return true;
}

}  // namespace engine
