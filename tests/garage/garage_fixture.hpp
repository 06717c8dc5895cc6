/*
 * Builds a small garage scene as JSON text and gives tests short ways into it. Open loads the
 * scene and runs a frame, so it has to come before the other helpers. Garage and Cars reach the
 * two controllers through their singletons, while Object and At look things up by path in the
 * active scene. The controller's fields name their objects by path, such as UI/Buy, so names in
 * the tree and paths in the fields have to agree.
 */
#pragma once
// A small garage: the wallet, the save profile, two car models (CTR and Jeep) under the selection
// manager, a few paint, wheel and decal buttons with price tags, and the garage controller.
#include <string>

#include "garage/car_properties.hpp"
#include "garage/car_selection_manager.hpp"
#include "playerdata/data_persistence_manager.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {

// The ornament paths lead into nodes that the cars/ctr prefab brings along, so a new layout of
// that prefab breaks them although this text stays the same. The two decals differ in price, 3 and
// 4, which lets a test tell from the wallet which one was bought.
inline std::string GarageScene() {
    return R"({"objects": [
        {"prefab": "data_persistence_manager"},
        {"prefab": "user_data"},
        {"name": "UI", "children": [
            {"name": "NotEnoughCoins", "active": false}, {"name": "NotEnoughGems", "active": false},
            {"name": "NotEnoughGemsCustom", "active": false}, {"name": "NewCar", "active": false},
            {"name": "Apply"}, {"name": "Buy", "active": false},
            {"name": "Cost", "components": [{"type": "Text"}]},
            {"name": "ChromeBlue", "components": [{"type": "ColorProperty",
                "colorSetting": {"colorType": 2, "color": [0.1, 0.3, 1, 0.5]}}]},
            {"name": "MatteRed", "components": [{"type": "ColorProperty",
                "colorSetting": {"colorType": 4, "color": [0.9, 0.1, 0.1, 1]}}]},
            {"name": "MonsterFront", "components": [{"type": "WheelType", "tyreName": 2, "tyreType": 0,
                "mesh": "wheels/monster"}]},
            {"name": "StockRear", "components": [{"type": "WheelType", "tyreName": 0, "tyreType": 1,
                "mesh": "wheels/stock"}]},
            {"name": "Decals", "children": [
                {"name": "D0", "components": [{"type": "ItemPurchaser", "currencyType": 1, "costAmount": 3,
                    "mainPref": "Decal", "prefToSave": "Car"}]},
                {"name": "D1", "components": [{"type": "ItemPurchaser", "currencyType": 1, "costAmount": 4,
                    "mainPref": "Decal", "prefToSave": "Car"}]}]},
            {"name": "Parts", "children": [
                {"name": "Spoiler", "components": [{"type": "ItemPurchaser", "currencyType": 1, "costAmount": 2,
                    "mainPref": "Acc+0", "prefToSave": "Spoiler", "isMultipleItems": true}]},
                {"name": "Spoiler2", "components": [{"type": "ItemPurchaser", "currencyType": 1, "costAmount": 2,
                    "mainPref": "Acc+0", "prefToSave": "Spoiler", "isMultipleItems": true}]}]}
        ]},
        {"name": "CarSelectionManager", "components": [{"type": "CarSelectionManager"}],
         "children": [{"prefab": "cars/ctr"}, {"prefab": "cars/jeep"}]},
        {"name": "Garage", "components": [{"type": "CarProperties",
            "itemPurchaseButton": "UI/Buy", "applyButton": "UI/Apply", "itemsCostText": "UI/Cost",
            "notEnoughCoinPanel": "UI/NotEnoughCoins", "notEnoughGemPanel": "UI/NotEnoughGems",
            "notEnoughGemsCustom": "UI/NotEnoughGemsCustom", "newCarPanel": "UI/NewCar",
            "allWheelMeshes": ["wheels/sport", "wheels/monster"],
            "allOrnaments": ["CarSelectionManager/CTR/Points/Roof/Holder/Spoiler",
                             "CarSelectionManager/CTR/Points/Roof/Holder/Antenna",
                             "CarSelectionManager/CTR/Points/Roof/Holder/Horns",
                             "CarSelectionManager/CTR/Points/Roof/Holder/Lightbar"]}]}
    ]})";
}

class GarageTest : public GameTest<EngineTest> {
protected:
    // A failed load ends only this function, not the test that called it.
    void Open() {
        ASSERT_TRUE(LoadText(GarageScene()));
        Frames(1);
    }
    CarProperties& Garage() { return *CarProperties::Instance(); }
    CarSelectionManager& Cars() { return *CarSelectionManager::Instance(); }
    engine::GameObject* Object(const std::string& path) { return engine_->activeScene()->Find(path); }
    template <class T>
    T& At(const std::string& path) {
        // Neither the object nor the component is checked, so the full path is needed: the first
        // decal is UI/Decals/D0, not UI/D0.
        return *Object(path)->GetComponent<T>();
    }
    // Shows a car the way the car-switch buttons do.
    void Show(CarType type) {
        // SetCar is given no car, so the selection has to change before it runs.
        Cars().SwitchCar(type);
        Garage().SetCar();
    }
    // Refers to the manager's own data rather than a copy, so a test sees what the garage has
    // stored without loading it again.
    GameData& Profile() { return *DataPersistenceManager::instance()->GetGameData(); }
    engine::Prefs& Prefs() { return engine_->prefs; }
};

}  // namespace tricircuit::testing
