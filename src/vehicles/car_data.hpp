#pragma once
// The appearance data of one car model and the application of its preset to the model: paint, decal,
// accessories and wheels. Called by the garage for every shown model of the displayed car and by the race
// controller for the selected car.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/texture.hpp"
#include "vehicles/car_model_parts.hpp"
#include "vehicles/car_preset.hpp"

namespace tricircuit {

class CarData : public engine::Component {
public:
    // Designer fields
    CarPresetPtr carDataContainer;                       // shared by every model of this car
    std::vector<CarColorProperties> carColorProperties;  // one paint material per finish
    std::vector<engine::TexturePtr> availableDecals;     // a decal index indexes this list
    engine::MeshPtr defaultTyreFront;
    engine::MeshPtr defaultTyreRear;
    engine::TexturePtr defaultDecal;
    engine::MaterialPtr decalMaterial;              // the body renderer's material slot 1
    engine::MeshRenderer* playerCarBody = nullptr;  // slot 0 the paint, slot 1 the decal
    std::vector<AccessoryPoint*> accesseriesPoints;
    CarStats carStat;

    void LoadCarDat();

    // Names the model's car and lets the race apply the preset when it shows the model.
    void Awake() override;
    // The kart carrying the model rolls and steers the model's wheels of the kind on show.
    void OnEnable() override;

    // The paint material of a finish, or nothing when this car does not offer it.
    const CarColorProperties* ColorProperties(ColorType type) const;
    // Every accessory mesh object below a point (inactive ones included).
    static std::vector<engine::GameObject*> AccessoryMeshes(const AccessoryPoint& point);

    void DeclareFields(engine::FieldSet& f) override;

private:
    void ApplyPaint(const CarPreset& preset);
    void ApplyDecal(const CarPreset& preset);
    void ApplyAccessories(const CarPreset& preset);
    void ApplyWheels(const CarPreset& preset);
    void BindWheels();
};

}  // namespace tricircuit
