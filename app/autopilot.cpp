#include "autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/button.hpp"
#include "race/game_manager.hpp"
#include "race/item_ui_handler.hpp"
#include "race/level_manager.hpp"
#include "race/scps_manager.hpp"
#include "race/track/layers.hpp"
#include "vehicles/arcade_ai_vehicle_controller.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"
#include "vehicles/waypoint_circuit.hpp"

namespace tricircuit {
namespace {

// A kart that moves further than this in one frame was put back on the track, not driven there.
constexpr float kResetJump = 8.0f;  // m
// Circuit times kept without growing the list in a race: far more circuits than any race has laps.
constexpr std::size_t kCircuitTimesKept = 64;
// The log grows by moving its records, which keeps the room reserved in them.
static_assert(std::is_nothrow_move_constructible_v<KartRecord>);

// Off the road: the ground the kart's own ground test found this step is the shoulder or the terrain (in
// the air, knocked away or not yet tested counts as neither).
template <class Kart>
bool OffRoad(const Kart& kart) {
    const GroundTestMemo& ground = kart.groundTest();
    return ground.valid && ground.grounded && !kart.getHitValue() && ground.hit.gameObject() &&
           ground.hit.gameObject()->layer == layers::kOffRoad;
}

}  // namespace

const std::vector<engine::GameObject*>* Autopilot::Waypoints(engine::Engine& engine) {
    if (LevelManager* level = LevelManager::Instance;
        level && level->currentLevel && level->currentLevel->waypoints.size() >= 2)
        return &level->currentLevel->waypoints;
    // Scenes without a level loader (tests, tools): the first circuit, looked for once per scene.
    if (engine.activeScene() != searchedScene_) {
        searchedScene_ = engine.activeScene();
        circuit_ = engine.FindObjectOfType<WaypointCircuit>();
    }
    if (circuit_ && engine.IsAlive(circuit_) && circuit_->Waypoints().size() >= 2) return &circuit_->Waypoints();
    return nullptr;
}

bool Autopilot::FindCircuit(engine::Engine& engine) {
    const std::vector<engine::GameObject*>* list = Waypoints(engine);
    if (!list) return false;
    if (list == circuitKey_ && list->size() == circuitSize_ && path_.valid()) return true;
    std::vector<glm::vec3> points;
    points.reserve(list->size());
    for (engine::GameObject* w : *list)
        if (w) points.push_back(w->transform.position());
    path_ = CircuitPath(std::move(points));
    circuitKey_ = list;
    circuitSize_ = list->size();
    // A new circuit (a new scene) starts a new log.
    karts_.clear();
    raceStarted_ = false;
    playerPowerUpsFired_ = 0;
    return path_.valid();
}

void Autopilot::SceneUnloading(engine::Engine&, engine::Scene&) {
    searchedScene_ = nullptr;
    circuit_ = nullptr;
    boxScene_ = nullptr;
    boxes_.clear();
    standingsScene_ = nullptr;
    standings_ = nullptr;
}

void Autopilot::EndFrame(engine::Engine& engine) {
    if (!FindCircuit(engine)) return;
    const double now = engine.time.time;
    const float dt = engine.time.deltaTime;
    const LevelManager* level = LevelManager::Instance;
    const bool racing = !level || level->IsLevelStarted();
    if (racing && !raceStarted_) {
        raceStarted_ = true;
        for (KartRecord& k : karts_) {
            k.circuitStart = now;
            k.progress = 0.0f;
            k.progressMark = 0.0f;
            k.progressTime = now;
        }
    }
    if (engine.activeScene() != standingsScene_) {
        standingsScene_ = engine.activeScene();
        standings_ = engine.FindObjectOfType<SCPSManager>();
    }
    if (ArcadeVehicleController* player = ArcadeVehicleController::instance)
        Track(engine, *player->gameObject(), true, now, dt, racing, OffRoad(*player));
    if (GameManager* race = GameManager::instance)
        for (ArcadeAiVehicleController* ai : race->allAiCars)
            if (ai && engine.IsAlive(ai)) Track(engine, *ai->gameObject(), false, now, dt, racing, OffRoad(*ai));
    if (drive) {
        Steer(engine, dt);
        FirePowerUps(engine, dt);
    }
}

// A held power-up is fired a second after its slot fills, as a player would tap it.
void Autopilot::FirePowerUps(engine::Engine& engine, float dt) {
    GameManager* race = GameManager::instance;
    if (!race || race->isPause || race->isGameFinish) return;
    for (std::size_t i = 0; i < race->allPower.size(); ++i) {
        engine::Button* button = nullptr;
        ItemUIHandler* handler = Slot(i, race->allPower[i], button);
        if (!handler || !handler->alreadyinUse || !button || !button->interactable ||
            !button->gameObject()->activeInHierarchy())
            continue;
        heldSeconds_ += dt;
        if (heldSeconds_ >= 1.0f) {
            heldSeconds_ = 0.0f;
            button->Click();
        }
        return;
    }
    heldSeconds_ = 0.0f;
}

ItemUIHandler* Autopilot::Slot(std::size_t index, engine::GameObject* slot, engine::Button*& button) {
    if (slots_.size() <= index) slots_.resize(index + 1);
    ItemUIHandler* handler = slot ? slots_[index].handler.Get(*slot) : nullptr;
    engine::GameObject* icon = handler ? handler->iconButton() : nullptr;
    button = icon ? slots_[index].button.Get(*icon) : nullptr;
    return handler;
}

void Autopilot::Track(engine::Engine& engine, engine::GameObject& kart, bool player, double now, float dt, bool racing,
                      bool offRoad) {
    auto it = std::find_if(karts_.begin(), karts_.end(), [&](const KartRecord& k) { return k.objectId == kart.id(); });
    if (it == karts_.end()) {
        KartRecord record;
        record.name = kart.name;
        record.player = player;
        record.objectId = kart.id();
        record.circuitStart = now;
        record.circuitSeconds.reserve(kCircuitTimesKept);
        karts_.push_back(std::move(record));
        it = karts_.end() - 1;
    }
    KartRecord& k = *it;
    if (standings_ && engine.IsAlive(standings_)) {
        k.place = standings_->PlaceOf(&kart);
        k.laps = std::max(0, standings_->LapsCompleted(&kart));
    }
    const glm::vec3 position = kart.transform.position();
    if (!k.projected || position != k.projectedFrom || k.segment != k.projectedHint) {
        k.projection = path_.Project(position, k.segment);
        k.projected = true;
        k.projectedFrom = position;
        k.projectedHint = k.segment;
    }
    const CircuitPath::Projection p = k.projection;
    if (!k.seen) {
        k.seen = true;
        k.lastPosition = position;
        k.segment = p.segment;
        k.lastDistance = p.distance;
        return;
    }
    const float moved = glm::distance(position, k.lastPosition);
    if (moved > kResetJump) ++k.resets;
    // Bodies report their speed; moves per frame would beat with the fixed step.
    // The first body the search of the kart's tree finds: its own when it has one.
    const engine::Rigidbody* body = nullptr;
    if (kart.activeInHierarchy()) {
        body = k.body.Get(kart);
        if (!body) body = kart.GetComponentInChildren<engine::Rigidbody>();
    }
    if (body) k.topSpeed = std::max(k.topSpeed, glm::length(body->velocity()));
    k.lastPosition = position;
    float delta = p.distance - k.lastDistance;
    const float length = path_.length();
    if (delta < -0.5f * length) delta += length;
    if (delta > 0.5f * length) delta -= length;
    k.lastDistance = p.distance;
    k.segment = p.segment;
    if (!racing) return;
    if (offRoad) k.offRoadSeconds += dt;
    k.progress += delta;
    if (k.progress >= length) {
        k.progress -= length;
        ++k.circuits;
        k.circuitSeconds.push_back(now - k.circuitStart);
        k.circuitStart = now;
    }
    // Progress is a metre gained along the route; a kart put back (or driving backwards) counts on from
    // where it is, but the time runs on until it gains again.
    const float total = static_cast<float>(k.circuits) * length + k.progress;
    if (total >= k.progressMark + 1.0f) {
        k.progressMark = total;
        k.progressTime = now;
    } else if (total < k.progressMark) {
        k.progressMark = total;
    }
    k.maxNoProgressSeconds = std::max(k.maxNoProgressSeconds, now - k.progressTime);
    if (const auto* ai = k.ai.Get(kart)) {
        k.powerupsFired = ai->powerupsFired();
        k.hitsTaken = ai->hitsTaken();
    } else if (const auto* own = k.own.Get(kart)) {
        // The player's kart: a knock-back, or an effect mesh switched on by a hit.
        const bool hit = own->getHitValue() || (own->EffectToactive && own->EffectToactive->activeSelf());
        if (hit && !k.wasHit) ++k.hitsTaken;
        k.wasHit = hit;
        if (player) k.powerupsFired = playerPowerUpsFired_;
    }
}

void Autopilot::Steer(engine::Engine& engine, float dt) {
    ArcadeVehicleController* kart = ArcadeVehicleController::instance;
    engine::InputSystem* input = engine.GetSubsystem<engine::InputSystem>();
    if (!kart || !kart->carBody || !input) return;
    auto record = std::find_if(karts_.begin(), karts_.end(),
                               [&](const KartRecord& k) { return k.objectId == kart->gameObject()->id(); });
    playerMemory_.segment = record != karts_.end() ? record->segment : 0;
    PilotControls controls = Decide(*kart, playerMemory_, dt);
    if (usePowerUps) AimAtPowerUpBox(engine, *kart, controls);
    input->SetVirtual("moveH", controls.steer);
    input->SetVirtual("moveV", controls.throttle);
    if (usePowerUps) UsePowerUps(dt);
}

// Like a player who steers for a power-up box still standing on the road a little ahead, when a slot is free.
void Autopilot::AimAtPowerUpBox(engine::Engine& engine, const ArcadeVehicleController& kart, PilotControls& controls) {
    if (engine.activeScene() != boxScene_) {
        // The boxes stand still: their places are taken once.
        boxScene_ = engine.activeScene();
        boxes_.clear();
        for (engine::GameObject* box : engine.FindGameObjectsWithTag("PowerUp"))
            boxes_.push_back({box, box->transform.position()});
    }
    if (playerMemory_.reverseSeconds > 0.0f || !kart.carBody) return;
    const engine::Transform& body = kart.carBody->transform();
    const glm::vec3 position = body.position();
    // What InverseTransformDirection does for each box, with the body's rotation read once.
    const glm::quat toLocal = glm::inverse(body.rotation());
    // The kart's axes, for a first look: a box plainly behind, beyond 30 m or more than 3 m aside (by a
    // margin far beyond rounding) is passed over before its exact place in the kart's frame is worked out.
    const glm::vec3 ahead = body.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 aside = body.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    float best = 30.0f;
    for (const auto& [box, at] : boxes_) {
        const glm::vec3 offset = at - position;
        const float roughlyAhead = glm::dot(offset, ahead);
        if (roughlyAhead < 3.9f || roughlyAhead > best + 0.1f || std::abs(glm::dot(offset, aside)) > 3.1f) continue;
        if (!box->activeInHierarchy()) continue;
        const glm::vec3 local = toLocal * offset;
        if (local.z < 4.0f || local.z > best || std::abs(local.x) > 3.0f) continue;
        best = local.z;
        controls.steer = std::clamp(std::atan2(local.x, local.z) / fullSteerAngle, -1.0f, 1.0f);
    }
}

// Like a player who taps a filled power-up slot a moment after it fills, once no other power-up runs.
void Autopilot::UsePowerUps(float dt) {
    GameManager* race = GameManager::instance;
    if (!race) return;
    ItemUIHandler* ready = nullptr;
    engine::Button* readyButton = nullptr;
    for (std::size_t i = 0; i < race->allPower.size(); ++i) {
        engine::Button* button = nullptr;
        ItemUIHandler* slot = Slot(i, race->allPower[i], button);
        if (slot && slot->alreadyinUse && button && button->interactable && slot->iconButton()->activeInHierarchy()) {
            ready = slot;
            readyButton = button;
        }
    }
    // The slot may read as not ready for a frame while the race screen refreshes it: keep counting.
    if (!ready) return;
    if (ready != heldSlot_) {
        heldSlot_ = ready;
        powerUpHeldSeconds_ = 0.0f;
    }
    powerUpHeldSeconds_ += dt;
    if (powerUpHeldSeconds_ >= powerUpDelay) {
        powerUpHeldSeconds_ = 0.0f;
        heldSlot_ = nullptr;
        readyButton->Click();
        ++playerPowerUpsFired_;
    }
}

PilotControls Autopilot::Decide(const ArcadeVehicleController& kart, PilotMemory& memory, float dt) const {
    if (!kart.carBody || !path_.valid()) return {};
    const engine::Transform& body = kart.carBody->transform();
    const glm::vec3 position = body.position();
    const float speed = kart.rb ? glm::length(kart.rb->velocity()) : 0.0f;
    const CircuitPath::Projection here = path_.Project(position, memory.segment);
    memory.segment = here.segment;
    const glm::vec3 aim = path_.PointAt(here.distance + lookAhead + lookAheadPerSpeed * speed);
    const glm::vec3 local = body.InverseTransformDirection(aim - position);
    const float angle = std::atan2(local.x, local.z);  // positive: the aim point is to the right
    PilotControls controls;
    controls.steer = std::clamp(angle / fullSteerAngle, -1.0f, 1.0f);
    controls.throttle = std::abs(angle) > 0.6f && speed > 18.0f ? 0.4f : 1.0f;

    const LevelManager* level = LevelManager::Instance;
    const bool racing = !level || level->IsLevelStarted();
    if (racing && memory.reverseSeconds <= 0.0f) {
        memory.stuckSeconds = speed < 2.0f ? memory.stuckSeconds + dt : 0.0f;
        // Pinned against a wall or another kart: back out, steering the other way.
        if (memory.stuckSeconds > 1.5f) {
            memory.reverseSeconds = 1.2f;
            memory.stuckSeconds = 0.0f;
        }
    }
    if (memory.reverseSeconds > 0.0f) {
        memory.reverseSeconds -= dt;
        controls.throttle = -1.0f;
        controls.steer = -controls.steer;
    }
    return controls;
}

void Autopilot::AddKartsReport(nlohmann::ordered_json& report) const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const KartRecord& k : karts_) {
        nlohmann::ordered_json entry;
        entry["name"] = k.name;
        entry["player"] = k.player;
        entry["circuits"] = k.circuits;
        entry["circuit_seconds"] = k.circuitSeconds;
        entry["top_speed"] = std::round(k.topSpeed * 100.0f) / 100.0f;
        entry["resets"] = k.resets;
        entry["off_road_seconds"] = k.offRoadSeconds;
        entry["place"] = k.place;
        entry["laps"] = k.laps;
        entry["powerups_fired"] = k.powerupsFired;
        entry["hits_taken"] = k.hitsTaken;
        entry["max_no_progress_seconds"] = std::round(k.maxNoProgressSeconds * 100.0) / 100.0;
        list.push_back(std::move(entry));
    }
    report["karts"] = std::move(list);
}

std::unique_ptr<Autopilot> EnableAutopilot(engine::Engine& engine, bool drive) {
    auto pilot = std::make_unique<Autopilot>();
    pilot->drive = drive;
    engine.AddSubsystem(pilot.get());
    return pilot;
}

void AddKartsReport(const engine::Engine& engine, nlohmann::ordered_json& report) {
    if (const Autopilot* pilot = engine.GetSubsystem<Autopilot>()) pilot->AddKartsReport(report);
    else report["karts"] = nlohmann::ordered_json::array();
}

}  // namespace tricircuit
