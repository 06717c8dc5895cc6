/*
 * Switches the visible car by turning model objects on and off, with previousPanel remembering
 * which one to hide next. Awake gathers the models, hides them and shows the saved choice through
 * SwitchCar, which the buttons also use.
 */
#include "garage/car_selection_manager.hpp"

#include "platform/base/log.hpp"
#include "playerdata/pref_keys.hpp"
#include "vehicles/car_data.hpp"

namespace tricircuit {

void CarSelectionManager::DeclareFields(engine::FieldSet& f) {
    f.Operation("SwitchCar", &CarSelectionManager::SwitchCarNumber);
}

void CarSelectionManager::Awake() {
    allPanels = gameObject()->GetComponentsInChildren<CarSelectionController>(true);
    for (CarSelectionController* car : allPanels) car->gameObject()->SetActive(false);
    const int selected = engine().prefs.GetInt(PrefKeys::SelectedCar, static_cast<int>(CarType::CTR));
    // If no model matches the saved number, all of them stay hidden.
    for (CarSelectionController* car : allPanels)
        if (static_cast<int>(car->carType) == selected) {
            SwitchCar(car->carType);
            break;
        }
}

void CarSelectionManager::SwitchCar(CarType type) {
    // Hiding comes before the search, so an unknown type leaves no car visible. It also lets a
    // switch to the car already shown end with that car visible.
    if (previousPanel) previousPanel->gameObject()->SetActive(false);
    CarSelectionController* found = nullptr;
    for (CarSelectionController* car : allPanels)
        if (car->carType == type) {
            found = car;
            break;
        }
    if (!found) {
        engine::Log::Warning("The desired canvas was not found!");
        return;
    }
    found->gameObject()->SetActive(true);
    previousPanel = currentPanel = found;
    const CarData* data = found->gameObject()->GetComponent<CarData>();
    if (data && data->carStat.isUnlocked) engine().prefs.SetInt(PrefKeys::SelectedCar, static_cast<int>(type));
}

}  // namespace tricircuit
