#pragma once
// Where the static colliders (those of no body) were last put in place, kept so that a step in which
// none of them moved costs one look at each transform involved rather than a walk up every collider's
// parents. The transforms of the colliders' objects and of all their parents are listed once each, with
// the local pose and parent each had; while every one still has both, every static collider's world pose
// is what it was, since a world pose follows from the local poses up to the root alone.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/pose_record.hpp"

namespace engine {

class Collider;

class StaticPoses {
public:
    // Room for this many colliders, so that building the lists allocates nothing.
    void Reserve(std::size_t colliders);
    // Lists the static colliders among `colliders` with their transforms as they are now; `generation`
    // names the collider set and layers this describes (the physics world's collider generation).
    void Build(const std::vector<Collider*>& colliders, std::uint64_t generation);
    void Forget() { generation_ = kNone; }
    // Whether the lists describe the collider set of `generation` and no object of theirs changed its
    // local pose (bit for bit), its parent or (a collider's) its layer since they were built.
    bool Unchanged(std::uint64_t generation) const;

    // The colliders with a collision object of their own that are not static (triggers on bodies).
    const std::vector<Collider*>& others() const { return others_; }

private:
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};

    // A static collider's object as it was, and its collider's layer.
    struct Own {
        RecordedPose pose;
        int layer;
    };

    std::vector<Collider*> others_;
    std::vector<Own> own_;               // the static colliders' objects (an object with two colliders twice)
    std::vector<RecordedPose> parents_;  // every parent of those objects, once
    std::uint64_t generation_ = kNone;
};

}  // namespace engine
