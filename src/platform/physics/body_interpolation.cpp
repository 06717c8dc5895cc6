// Moving bodies shown between their last two physics steps. The physics steps at a fixed rate and the
// frames come at any rate: drawn where the last step left them, bodies would move in uneven jumps (two
// steps in one frame, none in the next). Each frame, after its steps, an interpolating body's object is
// put where the body was a fraction of a step ago, on the line between its last two poses; cameras and
// drawing see that pose. At the start of the next frame the object goes back to where the last step left
// it, so the game's fixed steps and the simulation never see the shown pose.
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/physics_world_state.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine {
namespace {

// A body that moved further than this in one step was put somewhere new: it is shown there at once.
constexpr float kJumpDistance = 8.0f;  // m (400 m/s at 50 steps a second)

bool Interpolates(const Rigidbody& b) {
    return b.interpolation == RigidbodyInterpolation::Interpolate && !b.isKinematic;
}

}  // namespace

void PhysicsWorld::RecordStepPoses() {
    for (Rigidbody* b : state_->bodies) {
        if (!b->inWorld_ || !Interpolates(*b)) continue;
        Rigidbody::StepPoses& p = b->poses_;
        const glm::vec3 position = b->syncedPosition_;
        const glm::quat rotation = b->syncedRotation_;
        const bool jumped = p.steps > 0 && glm::length(position - p.position) > kJumpDistance;
        if (p.steps == 0 || jumped) {
            p.previousPosition = position;
            p.previousRotation = rotation;
            p.steps = 1;
        } else {
            p.previousPosition = p.position;
            p.previousRotation = p.rotation;
            p.steps = 2;
        }
        p.position = position;
        p.rotation = rotation;
    }
}

void PhysicsWorld::AfterFixedSteps(Engine& engine) {
    const float t = engine.time.fixedStepFraction;
    // Parents first (the body list is in hierarchy order): a child's world pose is set after its parent's.
    for (Rigidbody* b : state_->bodies) {
        if (!b->inWorld_ || !Interpolates(*b) || b->poses_.steps < 2) continue;
        Rigidbody::StepPoses& p = b->poses_;
        Transform& tr = b->transform();
        if (!p.shown) {
            // The object stands where the last step left it, unless game code moved it since.
            if (tr.position() != b->syncedPosition_ || tr.rotation() != b->syncedRotation_) {
                p.steps = 0;
                continue;
            }
            p.steppedLocalPosition = tr.localPosition;
            p.steppedLocalRotation = tr.localRotation;
        }
        tr.SetPosition(glm::mix(p.previousPosition, p.position, t));
        tr.SetRotation(glm::normalize(glm::slerp(p.previousRotation, p.rotation, t)));
        p.shownLocalPosition = tr.localPosition;
        p.shownLocalRotation = tr.localRotation;
        p.shown = true;
    }
}

void PhysicsWorld::BeginFrame(Engine&) {
    for (Rigidbody* b : state_->bodies) {
        Rigidbody::StepPoses& p = b->poses_;
        if (!p.shown) continue;
        p.shown = false;
        Transform& tr = b->transform();
        if (tr.localPosition != p.shownLocalPosition || tr.localRotation != p.shownLocalRotation) {
            // Moved by game code while shown: the new place stands, and is shown from there on.
            p.steps = 0;
            continue;
        }
        tr.localPosition = p.steppedLocalPosition;
        tr.localRotation = p.steppedLocalRotation;
    }
}

}  // namespace engine
