#pragma once
// A test engine with the Bullet physics world installed, one fixed step per frame, and helpers that
// build floors, balls and boxes in a line or two.
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/body_follower.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {

// Writes down every contact event its object hears.
class ContactRecorder : public engine::Component {
public:
    std::vector<std::string> log;  // "trigger+ name", "trigger- name", "collision+ name", "collision- name"
    engine::Collision lastCollision;

    void OnTriggerEnter(engine::Collider* other) override { log.push_back("trigger+ " + other->gameObject()->name); }
    void OnTriggerExit(engine::Collider* other) override { log.push_back("trigger- " + other->gameObject()->name); }
    void OnCollisionEnter(const engine::Collision& c) override {
        lastCollision = c;
        log.push_back("collision+ " + c.gameObject->name);
    }
    void OnCollisionExit(const engine::Collision& c) override { log.push_back("collision- " + c.gameObject->name); }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry;
        return n;
    }
};

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world = std::make_unique<engine::PhysicsWorld>();
        Engine().AddSubsystem(world.get());
    }
    void TearDown() override {
        EngineTest::TearDown();
        world.reset();
    }

    // One fixed step per frame.
    void Steps(int n) { Frames(n, Time().fixedDeltaTime); }

    engine::GameObject* Object(const std::string& name, const glm::vec3& position, int layer = 0) {
        engine::GameObject* o = Engine().CreateObject(name);
        o->transform.localPosition = position;
        o->layer = layer;
        return o;
    }
    // A static box whose top face is at y = top.
    engine::GameObject* Floor(float top = 0.0f, int layer = 0, const glm::vec3& size = {200.0f, 1.0f, 200.0f}) {
        engine::GameObject* o = Object("Floor", {0.0f, top - size.y * 0.5f, 0.0f}, layer);
        o->AddComponent<engine::BoxCollider>()->size = size;
        return o;
    }
    engine::Rigidbody* Ball(const std::string& name, const glm::vec3& position, float radius = 0.5f, int layer = 0) {
        engine::GameObject* o = Object(name, position, layer);
        o->AddComponent<engine::SphereCollider>()->radius = radius;
        return o->AddComponent<engine::Rigidbody>();
    }
    engine::Rigidbody* FreeBody(const std::string& name, const glm::vec3& position = {0.0f, 10.0f, 0.0f}) {
        engine::Rigidbody* b = Ball(name, position);
        b->useGravity = false;
        return b;
    }

    std::unique_ptr<engine::PhysicsWorld> world;
};

}  // namespace tricircuit::testing
