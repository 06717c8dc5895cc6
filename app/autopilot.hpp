#pragma once
// A scripted driver for headless runs, tests and the demo: it steers the player's kart along the track's
// waypoint circuit by writing the virtual controls "moveH" and "moveV", exactly as the touch buttons do,
// so the kart drives through its own input actions, and taps a power-up slot a moment after it fills. It also keeps a
// log of every kart (circuits completed and their times, top speed, resets) for the run report, whether or not it
// drives.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "circuit_path.hpp"
#include "platform/core/cached_component.hpp"
#include "platform/core/subsystem.hpp"

namespace engine {
class Button;
class Engine;
class GameObject;
class Rigidbody;
class Scene;
}  // namespace engine

namespace tricircuit {

class ArcadeAiVehicleController;
class ArcadeVehicleController;
class ItemUIHandler;
class SCPSManager;
class WaypointCircuit;

// What the autopilot does with a kart's controls this frame.
struct PilotControls {
    float steer = 0.0f;     // -1..1, right positive
    float throttle = 0.0f;  // -1..1
};

// The autopilot's memory of one kart it drives.
struct PilotMemory {
    std::size_t segment = 0;      // of the circuit, where the last search found the kart
    float stuckSeconds = 0.0f;    // s spent barely moving
    float reverseSeconds = 0.0f;  // s left of a manoeuvre out of a wall
};

struct KartRecord {
    std::string name;
    bool player = false;
    int circuits = 0;                    // full circuits of the waypoint circuit completed
    std::vector<double> circuitSeconds;  // s of game time of each
    float topSpeed = 0.0f;               // m/s
    int resets = 0;                      // times the kart was put back on the track
    double offRoadSeconds = 0.0;         // s of race time with the ground under the kart not road
    int place = 0;                       // in the standings (0: not in them)
    int laps = 0;                        // completed, as the standings count them
    double maxNoProgressSeconds = 0.0;   // s, the longest race time without a metre of progress along the route
    int powerupsFired = 0;               // power-ups the kart fired (AI karts)
    int hitsTaken = 0;                   // knock-backs and slow-downs the kart suffered (AI karts)

    // Run-time state
    std::uint64_t objectId = 0;
    bool seen = false;
    glm::vec3 lastPosition{0.0f};
    std::size_t segment = 0;
    float progress = 0.0f;  // m along the loop, unwrapped since the start
    float lastDistance = 0.0f;
    double circuitStart = 0.0;
    float progressMark = 0.0f;  // m, unwrapped progress when the kart last gained a metre
    double progressTime = 0.0;  // s of game time then
    bool wasHit = false;        // the player's kart was under a hit in the last frame
    // The last projection onto the circuit and what it was made from: a kart that stood still between
    // two frames (no physics step ran) projects the same.
    bool projected = false;
    glm::vec3 projectedFrom{0.0f};
    std::size_t projectedHint = 0;
    CircuitPath::Projection projection;
    // The kart's own components, looked up again only when they change.
    engine::CachedComponent<engine::Rigidbody> body;
    engine::CachedComponent<ArcadeAiVehicleController> ai;
    engine::CachedComponent<ArcadeVehicleController> own;
};

class Autopilot : public engine::Subsystem {
public:
    // Settings
    bool drive = true;                // false: only keep the log
    float lookAhead = 6.0f;           // m ahead of the kart's point on the circuit, at rest
    float lookAheadPerSpeed = 0.45f;  // s: further ahead when faster
    float fullSteerAngle = 0.35f;     // rad off the aim point for full steering
    bool usePowerUps = true;          // fire the player's power-ups
    float powerUpDelay = 1.5f;        // s a filled slot is held before it is tapped

    void EndFrame(engine::Engine& engine) override;
    // Forgets what was found in the scene: the next scene may be built at the same address.
    void SceneUnloading(engine::Engine& engine, engine::Scene& scene) override;

    // The circuit of the current scene, once a frame has found it.
    const CircuitPath& path() const { return path_; }
    // The controls for a kart on the circuit by the rules the player's kart is driven with; benchmarks
    // drive more karts this way, each with its own memory.
    PilotControls Decide(const ArcadeVehicleController& kart, PilotMemory& memory, float dt) const;

    const std::vector<KartRecord>& karts() const { return karts_; }
    // The report member "karts": one entry per kart with name, player, circuits, circuit_seconds,
    // top_speed and resets.
    void AddKartsReport(nlohmann::ordered_json& report) const;

private:
    const std::vector<engine::GameObject*>* Waypoints(engine::Engine& engine);
    bool FindCircuit(engine::Engine& engine);
    void Track(engine::Engine& engine, engine::GameObject& kart, bool player, double now, float dt, bool racing,
               bool offRoad);
    void Steer(engine::Engine& engine, float dt);
    void UsePowerUps(float dt);
    void AimAtPowerUpBox(engine::Engine& engine, const ArcadeVehicleController& kart, PilotControls& controls);
    void FirePowerUps(engine::Engine& engine, float dt);
    // The handler of the race screen's power-up slot at `index` and its icon button's Button (each null
    // when missing), as GetComponent finds them, looked up again only when the objects' components change.
    ItemUIHandler* Slot(std::size_t index, engine::GameObject* slot, engine::Button*& button);

    const engine::Scene* searchedScene_ = nullptr;
    const WaypointCircuit* circuit_ = nullptr;
    CircuitPath path_;
    const void* circuitKey_ = nullptr;  // the waypoint list the path was built from
    std::size_t circuitSize_ = 0;
    std::vector<KartRecord> karts_;
    bool raceStarted_ = false;
    PilotMemory playerMemory_;
    float powerUpHeldSeconds_ = 0.0f;  // s the ready slot has been held
    const ItemUIHandler* heldSlot_ = nullptr;
    int playerPowerUpsFired_ = 0;
    const engine::Scene* boxScene_ = nullptr;                       // the scene the boxes were found in
    std::vector<std::pair<engine::GameObject*, glm::vec3>> boxes_;  // its power-up boxes and their places
    const engine::Scene* standingsScene_ = nullptr;
    const SCPSManager* standings_ = nullptr;
    float heldSeconds_ = 0.0f;  // s a power-up has waited in a slot
    struct SlotLookup {
        engine::CachedComponent<ItemUIHandler> handler;
        engine::CachedComponent<engine::Button> button;
    };
    std::vector<SlotLookup> slots_;
};

// Installs an autopilot on the engine; the caller keeps it alive while the engine runs.
std::unique_ptr<Autopilot> EnableAutopilot(engine::Engine& engine, bool drive = true);
// Adds "karts" to the report from the engine's autopilot (an empty list without one).
void AddKartsReport(const engine::Engine& engine, nlohmann::ordered_json& report);

}  // namespace tricircuit
