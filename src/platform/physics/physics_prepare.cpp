// Work done when colliders and bodies are made (at load, or copied) rather than when they are first
// switched on: a race switches pooled objects on and off, and a frame that does should allocate nothing.
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/physics_world_state.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine {
namespace {

template <class T>
void MakeRoom(std::vector<T>& list, std::size_t count) {
    if (list.capacity() < count) list.reserve(count * 2);
}

int ChainLength(const Transform& t) {
    int n = 0;
    for (const Transform* at = &t; at; at = at->parent()) ++n;
    return n;
}

int CollidersUnder(const GameObject& object) {
    int n = 0;
    for (const auto& c : object.components())
        if (dynamic_cast<const Collider*>(c.get())) ++n;
    for (std::size_t i = 0; i < object.childCount(); ++i) n += CollidersUnder(*object.GetChild(i));
    return n;
}

}  // namespace

void PhysicsWorld::Prepare(Collider* c) {
    PhysicsWorldState& s = *state_;
    MakeRoom(s.colliders, s.colliders.size() + ++s.preparedColliders);
    MakeRoom(s.pendingColliders, s.colliders.capacity());
    MakeRoom(s.retiredShapes, s.colliders.capacity());
    s.staticPoses.Reserve(s.colliders.capacity());
    // A step's touching pairs: a collider touches a few others at most.
    for (auto* contacts : {&s.current, &s.previous}) MakeRoom(*contacts, s.colliders.capacity());
    MakeRoom(s.events, 2 * s.colliders.capacity());
    // Its pose is recorded up to the root; a copy may be put a few levels deeper than it was made.
    MakeRoom(c->syncedChain_, static_cast<std::size_t>(ChainLength(c->transform())) + 4);
    // A collider in the world has its shape in use (perhaps in its body's compound) already.
    if (c->world_ || !c->ShapeValues(c->transform().lossyScale())) return;
    c->MakeShape(*this, c->transform().lossyScale(), s.retiredShapes);
}

void PhysicsWorld::Prepare(Rigidbody* b) {
    PhysicsWorldState& s = *state_;
    MakeRoom(s.bodies, s.bodies.size() + ++s.preparedBodies);
    const int colliders = CollidersUnder(*b->gameObject());
    MakeRoom(b->colliders_, static_cast<std::size_t>(colliders));
    MakeRoom(s.adopted, static_cast<std::size_t>(colliders));
    MakeRoom(s.orphans, static_cast<std::size_t>(colliders));
}

void PhysicsWorld::SceneUnloading(Engine&, Scene&) {
    state_->preparedBodies = 0;
    state_->preparedColliders = 0;
}

}  // namespace engine
