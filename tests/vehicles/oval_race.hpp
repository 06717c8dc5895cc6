#pragma once
// A race on the generated oval: ground, road and walls as triangle meshes on the game's layers, a
// waypoint circuit every 10 m, a level loader that has started the race, and karts from the kart
// prefab spread along the start straight. Shared by the kart tests and the physics benchmark.
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/test_track.hpp"
#include "race/level_manager.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"
#include "vehicles/waypoint_circuit.hpp"

namespace tricircuit::testing {

inline std::vector<ArcadeVehicleController*> BuildOvalRace(engine::Engine& engine, int karts,
                                                           const OvalTrack& track = {}) {
    std::string waypoints;
    const int count = static_cast<int>(track.length() / 10.0f);
    for (int i = 0; i < count; ++i) {
        glm::vec3 p, f;
        track.CentreAt(static_cast<float>(i) * track.length() / static_cast<float>(count), p, f);
        if (i) waypoints += ",";
        waypoints += R"({"name": "W)" + std::to_string(i) + R"(", "tag": "waypoint", "position": [)" +
                     std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "]}";
    }
    const std::string scene = R"({"objects": [
        {"name": "LevelManager", "components": [{"type": "LevelManager"}]},
        {"name": "Ground", "layer": 7, "position": [0, -0.3, 0], "components": [{"type": "MeshCollider"}]},
        {"name": "Road", "layer": 6, "components": [{"type": "MeshCollider"}]},
        {"name": "Walls", "layer": 11, "components": [
            {"type": "PhysicMaterial", "dynamicFriction": 0.1, "staticFriction": 0.1},
            {"type": "MeshCollider", "material": "Walls"}]},
        {"name": "Circuit", "components": [{"type": "WaypointCircuit"}], "children": [)" +
                              waypoints + "]}]}";
    if (!engine.LoadSceneFromText("oval", scene)) return {};
    engine.Find("Ground")->GetComponent<engine::MeshCollider>()->SetMesh(GridMesh(400.0f, 100));
    engine.Find("Road")->GetComponent<engine::MeshCollider>()->SetMesh(track.Road());
    engine.Find("Walls")->GetComponent<engine::MeshCollider>()->SetMesh(track.Walls());
    std::vector<ArcadeVehicleController*> out;
    for (int i = 0; i < karts; ++i) {
        engine::GameObject* kart = engine.InstantiatePrefab("kart");
        if (!kart) return {};
        kart->name = "Kart " + std::to_string(i);
        // Two abreast, 6 m apart, backwards from the start line; the last one is the player.
        glm::vec3 p, f;
        track.CentreAt(-6.0f * static_cast<float>(i / 2), p, f);
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
        kart->transform.localPosition = p + right * (i % 2 ? 3.0f : -3.0f) + glm::vec3(0.0f, 0.75f, 0.0f);
        kart->transform.SetRotation(glm::quatLookAtLH(f, glm::vec3(0, 1, 0)));
        out.push_back(kart->GetComponent<ArcadeVehicleController>());
    }
    engine.Frame(engine.time.fixedDeltaTime);
    if (LevelManager::Instance) LevelManager::Instance->SetLevelStart(true);
    return out;
}

}  // namespace tricircuit::testing
