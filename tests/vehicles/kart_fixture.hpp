#pragma once
// A race that has started, on generated ground, with the player's kart prefab and the input system: tests
// steer it through the same virtual controls the touch buttons and the autopilot use.
#include <memory>
#include <string>

#include "platform/input/input_system.hpp"
#include "platform/physics/physics_fixture.hpp"
#include "platform/physics/test_track.hpp"
#include "race/level_manager.hpp"
#include "support/game_fixture.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"

namespace tricircuit::testing {

class KartTest : public GameTest<PhysicsTest> {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        input = std::make_unique<engine::InputSystem>();
        Engine().AddSubsystem(input.get());
    }
    void TearDown() override {
        PhysicsTest::TearDown();
        input.reset();
    }

    // Flat ground of 20 000 triangles on the road layer, a level loader already racing, and the kart
    // resting at the origin facing +z.
    void StartRace(const std::string& extraObjects = "") {
        input->ReleaseAllVirtual();
        ASSERT_TRUE(LoadText(R"({"objects": [
            {"name": "LevelManager", "components": [{"type": "LevelManager"}]},
            {"name": "Ground", "layer": 6, "components": [{"type": "MeshCollider"}]})" +
                             extraObjects + "]}"));
        Engine().Find("Ground")->GetComponent<engine::MeshCollider>()->SetMesh(GridMesh(400.0f, 100));
        kartObject = Engine().InstantiatePrefab("kart");
        ASSERT_NE(kartObject, nullptr);
        kartObject->transform.localPosition = {0.0f, 0.75f, 0.0f};
        kart = kartObject->GetComponent<ArcadeVehicleController>();
        ASSERT_NE(kart, nullptr);
        Steps(2);
        LevelManager::Instance->SetLevelStart(true);
    }

    void Drive(float steer, float throttle) {
        input->SetVirtual("moveH", steer);
        input->SetVirtual("moveV", throttle);
    }
    float Speed() const { return glm::length(kart->rb->velocity()); }
    glm::vec3 Heading() const { return kart->carBody->transform().forward(); }
    // s of driving until the kart reaches the speed, or -1.
    float TimeToSpeed(float target, float limit) {
        for (int step = 1; step * Time().fixedDeltaTime <= limit; ++step) {
            Steps(1);
            if (Speed() >= target) return static_cast<float>(step) * Time().fixedDeltaTime;
        }
        return -1.0f;
    }

    std::unique_ptr<engine::InputSystem> input;
    engine::GameObject* kartObject = nullptr;
    ArcadeVehicleController* kart = nullptr;
};

}  // namespace tricircuit::testing
