#include "race/finish_line.hpp"

#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "race/game_manager.hpp"
#include "race/scps_manager.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"

namespace tricircuit {

void FinishLine::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->GetComponentInParent<ArcadeVehicleController>()) return;
    if (GameManager::instance && GameManager::instance->isGameFinish) return;
    if (SCPSManager* standings = engine().FindObjectOfType<SCPSManager>()) standings->FinishedRace();
}

}  // namespace tricircuit
