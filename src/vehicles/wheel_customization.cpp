/*
 * Sorts a car model's wheels into front and rear lists on Awake, then walks one list to switch
 * which wheels show.
 */
#include "vehicles/wheel_customization.hpp"

#include "platform/core/game_object.hpp"

namespace tricircuit {

void WheelCustomization::Awake() {
    FrontWheels.clear();
    RearWheels.clear();
    for (WheelType* wheel : gameObject()->GetComponentsInChildren<WheelType>(true))
        (wheel->tyreType == TyreType::FrontTyre ? FrontWheels : RearWheels).push_back(wheel);
}

void WheelCustomization::ChangeTyreMesh(const WheelType& choice) {
    // Only the chosen axle's list is walked, so the other axle's wheels keep their mesh and active
    // state.
    for (WheelType* wheel : choice.tyreType == TyreType::FrontTyre ? FrontWheels : RearWheels) {
        const bool match = wheel->tyreName == choice.tyreName;
        if (match) wheel->SetMesh(choice.mesh);
        wheel->gameObject()->SetActive(match);
    }
}

}  // namespace tricircuit
