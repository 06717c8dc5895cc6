#pragma once
// The garage controller: edits the car the menu shows. It keeps a working copy of the car's appearance,
// previews every change at once on all shown models of the car, collects the paid items the player picks
// into a basket charged in gems, and on apply copies the working copy into the car's preset and stores
// it in the save profile. It also locks, unlocks and sells the cars.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/singleton.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "playerdata/attributes_data.hpp"
#include "playerdata/item_purchaser.hpp"
#include "vehicles/car_data.hpp"
#include "vehicles/wheel_customization.hpp"

namespace tricircuit {

class ColorProperty;

// The garage's working copy of a car's appearance.
struct CarSaveData {
    bool isCustomized = false;  // set by every preview
    ColorSettingPtr selectedColor = std::make_shared<ColorSetting>();
    DecalDataPtr decalData = std::make_shared<DecalData>();
    std::vector<ActiveAccesoryPtr> customParts;
    TyresDataPtr frontWheels = std::make_shared<TyresData>();
    TyresDataPtr rearWheels = std::make_shared<TyresData>();
};

class CarProperties : public engine::Singleton<CarProperties> {
public:
    // Designer fields
    std::vector<engine::GameObject*> allPurchaseButtons;  // every car's buy button
    engine::GameObject* itemPurchaseButton = nullptr;     // buys the basket
    engine::GameObject* applyButton = nullptr;            // applies the working copy
    engine::Text* itemsCostText = nullptr;                // basket total
    std::vector<engine::GameObject*> allCarCollection;    // further collections, one model per car each
    std::vector<engine::GameObject*> allOrnaments;        // accessory mesh objects; records store child indexes
    std::vector<engine::MeshPtr> allWheelMeshes;          // records store wheel meshes as positions here
    // The menu's objects the garage shows or fills.
    engine::GameObject* notEnoughCoinPanel = nullptr;
    engine::GameObject* notEnoughGemPanel = nullptr;
    engine::GameObject* notEnoughGemsCustom = nullptr;  // the basket cannot be paid
    engine::GameObject* newCarPanel = nullptr;
    engine::GameObject* particleEffect = nullptr;  // celebrates a bought basket
    engine::Text* carNameText = nullptr;
    engine::Slider* topSpeedSlider = nullptr;
    engine::Slider* accelerationSlider = nullptr;
    engine::Slider* handlingSlider = nullptr;
    engine::Slider* toughnessSlider = nullptr;
    std::vector<engine::Toggle*> accessoriesUIToggles;  // one per accessory point
    // The menu's car-stat display, when the garage sits in the menu: it shows every car the garage shows.
    std::function<void(const CarStats&)> statsDisplay;

    // Run-time state
    CarPresetPtr carDataContainer = std::make_shared<CarPreset>();
    engine::GameObject* PlayerCar = nullptr;
    int currentSelectedPointIndex = 0;
    std::vector<engine::GameObject*> carAccesseries;
    std::vector<CarData*> currentCar;  // PlayerCar's first, then one per collection
    std::vector<WheelCustomization*> carWheelCustomization;
    ItemPurchaser* currentSelectedItem = nullptr;
    std::vector<CarSelectionController*> allCars;
    CarSelectionController* selectedCar = nullptr;
    int totalCarAccessoryPoints = 0;
    CarSaveData currentCarData;
    SelrializableCarData selrializableCarData;
    int selectedCarIndex = 0;
    std::vector<ItemPurchaser*> allITemCosts;  // the basket
    bool carExistinJson = false;
    int totalItemCost = 0;

    // Catalogue
    void SetAllCarsIcons();
    void CheckCarUnlock();
    void BuyCarCoins(int value);
    void BuyCarGems(int value);
    void BuyCar();
    void CaronRewarded();
    void Carwon();

    // Editing
    void SetCar();
    void CheckIfDataSaved() { SetCar(); }
    void ChangeColor(const ColorProperty& p);
    void ChangeDecal(int decalNo);
    void ChangeDecalColor(const ColorProperty& p);
    void ChangeWheels(const WheelType& w);
    void SetCurrentOrnamentPoint(int index);
    void OnLeftPoint();
    void OnRightPoint();
    void ChangeCarAssecerry(const engine::MeshPtr& mesh);
    void SetCustomizeItem(engine::GameObject* item);
    void BuyCustomizeItem();
    void PurchaseItem();
    void SaveData();
    void LoadData();

    // Records
    void SavetoJSON();
    void SetCarDataFromJson();

    void Start() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    void WinCar();
    void BuyCarWith(int value, bool gems);
    void ChangeCarStatsUI(const CarStats& stats);
    void ClickSound();
    CarData* PlayerCarData() const;
    // Button bindings name the pressed button's object, or the mesh by name.
    void ChangeColorAt(std::string path);
    void ChangeDecalColorAt(std::string path);
    void ChangeWheelsAt(std::string path);
    void ChangeCarAssecerryNamed(std::string mesh);
    void SetCustomizeItemAt(std::string path);
};

}  // namespace tricircuit
