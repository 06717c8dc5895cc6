#include "race/finish_line.hpp"

#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "race/game_manager.hpp"
#include "race/scps_manager.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"

namespace tricircuit {

// Laid across a circuit's lap line, the line is passed from the grid and at the end of every lap: only
// the last lap's crossing finishes the race (the standings usually get there first, within their
// waypoint radius; the line catches a kart that passes wide of it).
void FinishLine::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    auto* kart = other->gameObject()->GetComponentInParent<ArcadeVehicleController>();
    if (!kart) return;
    if (GameManager::instance && GameManager::instance->isGameFinish) return;
    SCPSManager* standings = engine().FindObjectOfType<SCPSManager>();
    if (standings && standings->OnLastStretch(kart->gameObject())) standings->FinishedRace();
}

}  // namespace tricircuit
