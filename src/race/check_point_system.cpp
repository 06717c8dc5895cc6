#include "race/check_point_system.hpp"

#include "platform/physics/collider.hpp"
#include "race/car_data_holder.hpp"

namespace tricircuit {

// A kart's colliders sit on its children; the record and the tag are on the kart itself.
void CheckPointSystem::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    CarDataHolder* holder = other->gameObject()->GetComponentInParent<CarDataHolder>();
    if (!holder) return;
    const engine::GameObject* kart = holder->gameObject();
    if (!kart->CompareTag("Player") && !kart->CompareTag("AI")) return;
    alreadyCrossed = true;
    holder->currentWaypoint = checkPointNumber;
}

}  // namespace tricircuit
