#include "platform/physics/static_poses.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"

namespace engine {
namespace {

// Room kept for the parents: a few shared by all colliders (the track's, a group's) and some of their own.
constexpr std::size_t kParentsPerCollider = 2;

}  // namespace

void StaticPoses::Reserve(std::size_t colliders) {
    const auto room = [](auto& list, std::size_t count) {
        if (list.capacity() < count) list.reserve(count * 2);
    };
    room(others_, colliders);
    room(own_, colliders);
    room(parents_, colliders * kParentsPerCollider);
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
        own_.push_back({RecordedPose::Of(*c->gameObject()), c->appliedLayer_});
        // Parents are shared by many colliders (a track's checkpoints): each is listed once, and once one
        // is listed so are all above it.
        for (const GameObject* at = c->gameObject()->parent(); at; at = at->parent()) {
            bool listed = false;
            for (std::size_t i = parents_.size(); i-- > 0 && !listed;) listed = parents_[i].object == at;
            if (listed) break;
            parents_.push_back(RecordedPose::Of(*at));
        }
    }
    generation_ = generation;
}

bool StaticPoses::Unchanged(std::uint64_t generation) const {
    if (generation != generation_) return false;
    // In this order each object looked at is known to exist still: the colliders' objects do (their
    // colliders are the same), and each parent was listed after an object found to be its child still.
    for (const Own& own : own_)
        if (!own.pose.Holds() || own.pose.object->layer != own.layer) return false;
    for (const RecordedPose& pose : parents_)
        if (!pose.Holds()) return false;
    return true;
}

}  // namespace engine
