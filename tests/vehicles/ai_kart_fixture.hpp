#pragma once
// AI karts from their prefab on flat road ground, with a level loader that starts the race when asked.
// A ring route of waypoints can be added for the karts' route trackers.
#include <cmath>
#include <string>

#include "platform/physics/physics_fixture.hpp"
#include "platform/physics/test_track.hpp"
#include "race/level_manager.hpp"
#include "support/game_fixture.hpp"
#include "vehicles/arcade_ai_vehicle_controller.hpp"
#include "vehicles/waypoint_progress_tracker.hpp"

namespace tricircuit::testing {

class AiKartTest : public GameTest<PhysicsTest> {
protected:
    // Flat ground, an optional ring route of `ringRadius` m (counter-clockwise seen from above, starting at
    // (0, 0, 0) heading +z) and whatever else the test needs.
    void LoadGround(const std::string& extraObjects = "", float ringRadius = 0.0f) {
        std::string ring;
        if (ringRadius > 0.0f) {
            ring = R"(, {"name": "Circuit", "components": [{"type": "WaypointCircuit"}], "children": [)";
            const int count = 24;
            for (int i = 0; i < count; ++i) {
                // Clockwise from the start, so the first stretch bends to the right.
                const float a = 6.2831853f * static_cast<float>(i) / count;
                const float x = ringRadius - ringRadius * std::cos(a), z = ringRadius * std::sin(a);
                ring += std::string(i ? "," : "") + R"({"name": "W)" + std::to_string(i) + R"(", "tag": "waypoint",
                    "position": [)" +
                        std::to_string(x) + ",0.5," + std::to_string(z) + "]}";
            }
            ring += "]}";
        }
        ASSERT_TRUE(LoadText(R"({"objects": [
            {"name": "LevelManager", "components": [{"type": "LevelManager"}]},
            {"name": "Ground", "layer": 6, "components": [{"type": "MeshCollider"}]})" +
                             ring + extraObjects + "]}"));
        Engine().Find("Ground")->GetComponent<engine::MeshCollider>()->SetMesh(GridMesh(600.0f, 60));
    }
    ArcadeAiVehicleController* AddKart(const std::string& name, const glm::vec3& at, float yawDegrees = 0.0f) {
        engine::GameObject* o = Engine().InstantiatePrefab("ai_kart");
        EXPECT_NE(o, nullptr);
        o->name = name;
        o->transform.localPosition = at + glm::vec3(0.0f, 0.75f, 0.0f);
        o->transform.SetEulerAngles({0.0f, yawDegrees, 0.0f});
        return o->GetComponent<ArcadeAiVehicleController>();
    }
    void StartRace() { LevelManager::Instance->SetLevelStart(true); }
    float Speed(const ArcadeAiVehicleController& kart) const { return glm::length(kart.rb->velocity()); }
};

}  // namespace tricircuit::testing
