/*
 * Clears a kart's counters and picks the last child of the race's circuit as the waypoint that its
 * distance is measured to.
 */
#include "race/car_data_holder.hpp"

#include <glm/glm.hpp>

#include "platform/core/engine.hpp"
#include "race/game_manager.hpp"

namespace tricircuit {

void CarDataHolder::Start() {
    currentWaypoint = 0;
    currentLap = 0;
    (void)waypontMultiplier;
    (void)lapMultiplier;
    GameManager* race = GameManager::instance;
    engine::GameObject* circuit = race ? race->currentWaypointCircuit : nullptr;
    if (circuit && circuit->childCount() > 0) lastWaypoint = lapWayPoint = circuit->GetChild(circuit->childCount() - 1);
}

float CarDataHolder::GetDistance() const {
    // Without a manager, a circuit or children Start finds no waypoint; 0 then means "unknown" as
    // well as "there".
    if (!lastWaypoint) return 0.0f;
    return glm::distance(transform().position(), lastWaypoint->transform.position());
}

}  // namespace tricircuit
