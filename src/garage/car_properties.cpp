/*
 * Keeps the garage's shown car, its lock state, its saved look and its buy buttons in step. Start
 * reads the lock states and calls SetCar, which takes the selection manager's current panel, loads
 * that car's record or a stock look, and collects the models to dress in currentCar. Purchases by
 * coins, gems or video all end in WinCar, which works on PlayerCar and therefore needs SetCar to
 * have run. The methods taking a path or mesh name resolve it and pass the result to the matching
 * edit method.
 */
#include "garage/car_properties.hpp"

#include "garage/car_selection_manager.hpp"
#include "garage/color_property.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/mesh_library.hpp"
#include "playerdata/data_persistence_manager.hpp"
#include "playerdata/pref_keys.hpp"
#include "playerdata/user_data.hpp"
#include "services/ads_manager_wrapper.hpp"

namespace tricircuit {

namespace {

// Accepts null, so callers can pass designer fields that were left empty.
void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// A button binding's object, shown or not.
engine::GameObject* FindAny(engine::Engine& engine, const std::string& path) {
    // The active scene is searched first, and the engine-wide search is used when there is no
    // active scene or it lacks the path.
    engine::Scene* scene = engine.activeScene();
    engine::GameObject* o = scene ? scene->Find(path) : nullptr;
    return o ? o : engine.Find(path);
}

}  // namespace

void CarProperties::DeclareFields(engine::FieldSet& f) {
    f("allPurchaseButtons", allPurchaseButtons)("itemPurchaseButton", itemPurchaseButton)("applyButton", applyButton);
    f("itemsCostText", itemsCostText)("allCarCollection", allCarCollection)("allOrnaments", allOrnaments);
    f("allWheelMeshes", allWheelMeshes)("notEnoughCoinPanel", notEnoughCoinPanel)("notEnoughGemPanel",
                                                                                  notEnoughGemPanel);
    f("notEnoughGemsCustom", notEnoughGemsCustom)("newCarPanel", newCarPanel)("particleEffect", particleEffect);
    f("carNameText", carNameText)("topSpeedSlider", topSpeedSlider)("accelerationSlider", accelerationSlider);
    f("handlingSlider", handlingSlider)("toughnessSlider", toughnessSlider)("accessoriesUIToggles",
                                                                            accessoriesUIToggles);
    f.Operation("SetAllCarsIcons", &CarProperties::SetAllCarsIcons);
    f.Operation("CheckCarUnlock", &CarProperties::CheckCarUnlock);
    f.Operation("BuyCarCoins", &CarProperties::BuyCarCoins);
    f.Operation("BuyCarGems", &CarProperties::BuyCarGems);
    f.Operation("CaronRewarded", &CarProperties::CaronRewarded);
    f.Operation("SetCar", &CarProperties::SetCar);
    f.Operation("CheckIfDataSaved", &CarProperties::CheckIfDataSaved);
    // Here and for ChangeDecalColor, ChangeWheels, ChangeCarAssecerry and SetCustomizeItem, the
    // bound name leads to the variant that takes a string, since a binding names its target by
    // text.
    f.Operation("ChangeColor", &CarProperties::ChangeColorAt);
    f.Operation("ChangeDecal", &CarProperties::ChangeDecal);
    f.Operation("ChangeDecalColor", &CarProperties::ChangeDecalColorAt);
    f.Operation("ChangeWheels", &CarProperties::ChangeWheelsAt);
    f.Operation("SetCurrentOrnamentPoint", &CarProperties::SetCurrentOrnamentPoint);
    f.Operation("OnLeftPoint", &CarProperties::OnLeftPoint);
    f.Operation("OnRightPoint", &CarProperties::OnRightPoint);
    f.Operation("ChangeCarAssecerry", &CarProperties::ChangeCarAssecerryNamed);
    f.Operation("SetCustomizeItem", &CarProperties::SetCustomizeItemAt);
    f.Operation("BuyCustomizeItem", &CarProperties::BuyCustomizeItem);
    f.Operation("PurchaseItem", &CarProperties::PurchaseItem);
    f.Operation("SaveData", &CarProperties::SaveData);
}

// The lock states are read before the first edit, so showing a car bought earlier selects it again.
void CarProperties::Start() {
    SetAllCarsIcons();
    SetCar();
}

// Null both before a car has been set and when the car's object has no CarData, so callers test
// the result.
CarData* CarProperties::PlayerCarData() const { return PlayerCar ? PlayerCar->GetComponent<CarData>() : nullptr; }

void CarProperties::SetAllCarsIcons() {
    CarSelectionManager* manager = CarSelectionManager::Instance();
    if (!manager) return;
    for (CarSelectionController* car : manager->allPanels) {
        // The default car has no unlock preference. Reading one would give 0 and lock it.
        if (car->carType == CarType::CTR) continue;
        CarData* data = car->gameObject()->GetComponent<CarData>();
        if (!data) continue;
        data->carStat.isUnlocked = engine().prefs.GetInt(PrefKeys::UnlockCar(static_cast<int>(car->carType)), 0) != 0;
        // This pass hides the purchase button and icon of owned cars but never shows them; a
        // locked car's icon is shown in SetCar.
        if (data->carStat.isUnlocked) {
            Show(data->carStat.purchaseButton, false);
            Show(data->carStat.purchaseIcon, false);
        }
    }
}

void CarProperties::CheckCarUnlock() {
    CarData* data = PlayerCarData();
    // An owned car may stay on show. Otherwise the garage returns to the stored selection, or to
    // car 2 when none is stored.
    if (data && data->carStat.isUnlocked) return;
    if (CarSelectionManager* manager = CarSelectionManager::Instance())
        manager->SwitchCar(static_cast<CarType>(engine().prefs.GetInt(PrefKeys::SelectedCar, 2)));
    // SetCar reads the manager's current panel, so it has to follow the switch.
    SetCar();
}

void CarProperties::BuyCarCoins(int value) { BuyCarWith(value, false); }
void CarProperties::BuyCarGems(int value) { BuyCarWith(value, true); }

void CarProperties::BuyCarWith(int value, bool gems) {
    UserData* wallet = UserData::Instance();
    if (!wallet) return;
    const int balance = gems ? wallet->GetGems() : wallet->GetCoins();
    // A balance equal to the price is enough: 500 coins buy a car costing 500 and leave 0. A
    // smaller balance opens the panel for the currency that is short and changes nothing else.
    if (balance < value) {
        Show(gems ? notEnoughGemPanel : notEnoughCoinPanel, true);
        return;
    }
    BuyCar();
    if (gems) wallet->SetGems(balance - value);
    else wallet->SetCoins(balance - value);
}

void CarProperties::BuyCar() { WinCar(); }

void CarProperties::Carwon() { WinCar(); }

void CarProperties::CaronRewarded() {
    // The advert gateway hands the reward over in the frame loop, so the unlock runs there too.
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance) ads->ShowRewardedVideo([this] { Carwon(); });
    else engine::Log::Warning("CarProperties: no rewarded video is available");
}

void CarProperties::WinCar() {
    if (!PlayerCar) return;
    const auto* controller = PlayerCar->GetComponent<CarSelectionController>();
    CarData* data = PlayerCarData();
    // Both components are needed before anything is stored: the controller gives the car's number
    // and CarData holds its lock state.
    if (!controller || !data) return;
    const int n = static_cast<int>(controller->carType);
    // The new car also becomes the selected one, so CheckCarUnlock returns to it later.
    engine().prefs.SetInt(PrefKeys::SelectedCar, n);
    engine().prefs.SetInt(PrefKeys::UnlockCar(n), 1);
    // The flag in memory is set along with the preference, so code that looks at carStat sees the
    // purchase without reading the lock states again.
    data->carStat.isUnlocked = true;
    Show(data->carStat.purchaseButton, false);
    Show(data->carStat.purchaseIcon, false);
    Show(newCarPanel, true);
}

void CarProperties::ChangeCarStatsUI(const CarStats& stats) {
    if (carNameText) carNameText->SetText(stats.carName);
    if (topSpeedSlider) topSpeedSlider->SetValueWithoutNotify(stats.topSpeed);
    if (accelerationSlider) accelerationSlider->SetValueWithoutNotify(stats.acceleration);
    if (handlingSlider) handlingSlider->SetValueWithoutNotify(stats.handling);
    if (toughnessSlider) toughnessSlider->SetValueWithoutNotify(stats.toughness);
    // Each car has its own buy buttons (its prices); only those of a locked car on show appear.
    for (engine::GameObject* button : allPurchaseButtons) Show(button, false);
    if (!stats.isUnlocked) Show(stats.purchaseButton, true);
    // The main menu's UIManager sets this callback in its Awake and clears it in OnDestroy, so it
    // can be empty.
    if (statsDisplay) statsDisplay(stats);
}

// Rebuilds the whole garage state for the panel on show. The order matters: the saved record and
// lock state come first, then the look, then the list of models, and only then are the display and
// models refreshed from them.
void CarProperties::SetCar() {
    CarSelectionManager* manager = CarSelectionManager::Instance();
    if (!manager || !manager->currentPanel) return;
    CarSelectionController* shown = manager->currentPanel;
    selectedCarIndex = static_cast<int>(shown->carType);

    // The reset comes before the search, so a car without a saved record does not keep the
    // previous car's data. The fresh record already carries this car's number.
    carExistinJson = false;
    selrializableCarData = SelrializableCarData{};
    selrializableCarData.ID = selectedCarIndex;
    if (DataPersistenceManager* profiles = DataPersistenceManager::instance())
        if (GameData* data = profiles->GetGameData())
            for (const SelrializableCarData& record : data->playerAttributesData.selrializableCarData)
                if (record.ID == selectedCarIndex) {
                    // The first record with this number is taken and any later duplicate is
                    // ignored.
                    selrializableCarData = record;
                    carExistinJson = true;
                    break;
                }

    selectedCar = shown;
    PlayerCar = shown->gameObject();
    // The lists are emptied before the early return below, so they never keep the previous car's
    // models.
    currentCar.clear();
    carWheelCustomization.clear();
    CarData* playerData = PlayerCarData();
    if (!playerData) {
        engine::Log::Error("CarProperties: the car model '" + PlayerCar->Path() + "' has no CarData");
        return;
    }
    totalCarAccessoryPoints = static_cast<int>(playerData->accesseriesPoints.size());
    if (playerData->carDataContainer) carDataContainer = playerData->carDataContainer;

    if (shown->carType != CarType::CTR) {
        playerData->carStat.isUnlocked = engine().prefs.GetInt(PrefKeys::UnlockCar(selectedCarIndex), 0) != 0;
        // Unlike SetAllCarsIcons, this sets the icon both ways, so it appears for a locked car and
        // goes away for an owned one.
        Show(playerData->carStat.purchaseIcon, !playerData->carStat.isUnlocked);
    }

    if (carExistinJson) {
        SetCarDataFromJson();
    } else {
        currentCarData = CarSaveData{};
        // The colour is copied into a new object, so marking it as Stock on the next line leaves
        // the container's own colour setting unchanged.
        currentCarData.selectedColor = std::make_shared<ColorSetting>(*carDataContainer->selectedColor);
        currentCarData.selectedColor->colorType = ColorType::Stock;
    }

    // The selected panel's own model goes in first, and the matching models from the collections
    // follow it.
    currentCar.push_back(playerData);
    if (auto* wheels = PlayerCar->GetComponentInChildren<WheelCustomization>(true))
        carWheelCustomization.push_back(wheels);
    for (engine::GameObject* collection : allCarCollection) {
        if (!collection) continue;
        allCars = collection->GetComponentsInChildren<CarSelectionController>(true);
        // Every car in the collection goes off before the first match comes on, so at most one of
        // them stays visible.
        for (CarSelectionController* car : allCars) car->gameObject()->SetActive(false);
        for (CarSelectionController* car : allCars)
            if (car->carType == shown->carType) {
                car->gameObject()->SetActive(true);
                if (auto* data = car->gameObject()->GetComponent<CarData>()) currentCar.push_back(data);
                if (auto* wheels = car->gameObject()->GetComponentInChildren<WheelCustomization>(true))
                    carWheelCustomization.push_back(wheels);
                break;
            }
    }

    ChangeCarStatsUI(playerData->carStat);
    // The stats are copied after the lock state was refreshed above, so the container receives the
    // current one.
    carDataContainer->carstat = playerData->carStat;
    // The models load last, once currentCarData and the list of models are both complete.
    for (CarData* model : currentCar) model->LoadCarDat();

    // Costs gathered for the previous car are dropped, and the apply button replaces the purchase
    // button because nothing is left to pay for.
    allITemCosts.clear();
    if (itemsCostText) itemsCostText->SetText("0");
    Show(applyButton, true);
    Show(itemPurchaseButton, false);
}

void CarProperties::ChangeColorAt(std::string path) {
    engine::GameObject* o = FindAny(engine(), path);
    // A missing object and an object without a ColorProperty both end in the same warning, and the
    // car stays as it was.
    if (auto* p = o ? o->GetComponent<ColorProperty>() : nullptr) ChangeColor(*p);
    else engine::Log::Warning("CarProperties.ChangeColor: no ColorProperty at '" + path + "'");
}

void CarProperties::ChangeDecalColorAt(std::string path) {
    engine::GameObject* o = FindAny(engine(), path);
    if (auto* p = o ? o->GetComponent<ColorProperty>() : nullptr) ChangeDecalColor(*p);
    else engine::Log::Warning("CarProperties.ChangeDecalColor: no ColorProperty at '" + path + "'");
}

void CarProperties::ChangeWheelsAt(std::string path) {
    engine::GameObject* o = FindAny(engine(), path);
    if (auto* w = o ? o->GetComponent<WheelType>() : nullptr) ChangeWheels(*w);
    else engine::Log::Warning("CarProperties.ChangeWheels: no WheelType at '" + path + "'");
}

void CarProperties::ChangeCarAssecerryNamed(std::string mesh) {
    // The binding gives a mesh name, which is looked up under the asset directory instead of in
    // the scene.
    ChangeCarAssecerry(engine::MeshLibrary::Get(engine().options().assetDir, mesh));
}

void CarProperties::SetCustomizeItemAt(std::string path) {
    engine::GameObject* o = FindAny(engine(), path);
    // Any object will do here, since no particular component is asked for; only a path that finds
    // nothing is turned away.
    if (!o) {
        engine::Log::Warning("CarProperties.SetCustomizeItem: no object at '" + path + "'");
        return;
    }
    SetCustomizeItem(o);
}

}  // namespace tricircuit
