/*
 * Dresses a car model from its preset and hands the model's shown wheels to the kart above it.
 * LoadCarDat applies paint, decal, accessories and wheels, then binds the wheels again, since the
 * wheel step may have changed which set is active. Awake hooks LoadCarDat to the selection
 * controller's onShown, while OnEnable binds the wheels without touching the preset. Materials are
 * changed in place, so whatever else draws with them changes too.
 */
#include "vehicles/car_data.hpp"

#include "platform/core/game_object.hpp"
#include "vehicles/arcade_ai_vehicle_controller.hpp"
#include "vehicles/arcade_vehicle_controller.hpp"

namespace tricircuit {

void CarData::DeclareFields(engine::FieldSet& f) {
    f("carDataContainer", carDataContainer)("carColorProperties", carColorProperties)("availableDecals",
                                                                                      availableDecals);
    f("defaultTyreFront", defaultTyreFront)("defaultTyreRear", defaultTyreRear)("defaultDecal", defaultDecal);
    f("decalMaterial", decalMaterial)("playerCarBody", playerCarBody)("accesseriesPoints", accesseriesPoints);
    f("carStat", carStat);
    f.Operation("LoadCarDat", &CarData::LoadCarDat);
}

namespace {

// The two wheel objects (left, right) of the shown set of one axle.
std::vector<engine::GameObject*> ShownWheels(const engine::GameObject& model, TyreType axle) {
    // The other searches pass true to include inactive objects; this one does not, so hidden tyre
    // sets are passed over. A set with fewer than two children is skipped as well.
    for (WheelType* wheel : model.GetComponentsInChildren<WheelType>())
        if (wheel->tyreType == axle && wheel->gameObject()->childCount() >= 2)
            return {wheel->gameObject()->GetChild(0), wheel->gameObject()->GetChild(1)};
    return {};
}

// Returns whether a kart was found, not whether wheels were: the AI controller is tried only when
// there is no player controller. An axle without a shown set keeps the kart's present wheel list.
template <class Kart>
bool Bind(Kart* kart, const engine::GameObject& model) {
    if (!kart) return false;
    auto front = ShownWheels(model, TyreType::FrontTyre);
    auto rear = ShownWheels(model, TyreType::RearTyre);
    if (!front.empty()) kart->FrontWheels = front;
    if (!rear.empty()) kart->RearWheels = rear;
    return true;
}

}  // namespace

void CarData::OnEnable() { BindWheels(); }

void CarData::BindWheels() {
    if (!Bind(gameObject()->GetComponentInParent<ArcadeVehicleController>(), *gameObject()))
        Bind(gameObject()->GetComponentInParent<ArcadeAiVehicleController>(), *gameObject());
}

void CarData::Awake() {
    if (auto* controller = gameObject()->GetComponent<CarSelectionController>()) {
        if (!carStat.carName.empty()) controller->carName = carStat.carName;
        // The callback holds a plain pointer to this component, so it may be called only while the
        // component lives.
        controller->onShown = [this] { LoadCarDat(); };
    }
}

const CarColorProperties* CarData::ColorProperties(ColorType type) const {
    for (const CarColorProperties& p : carColorProperties)
        if (p.colorType == type) return &p;
    return nullptr;
}

std::vector<engine::GameObject*> CarData::AccessoryMeshes(const AccessoryPoint& point) {
    std::vector<engine::GameObject*> out;
    if (!point.accessoryPoint) return out;
    // ApplyAccessories hides meshes by deactivating them, so the search must include inactive ones
    // to show them again.
    for (auto* renderer : point.accessoryPoint->GetComponentsInChildren<engine::MeshRenderer>(true))
        out.push_back(renderer->gameObject());
    return out;
}

void CarData::LoadCarDat() {
    // A default preset leaves the model as it was built, wheel binding included.
    if (!carDataContainer || carDataContainer->isDefault) return;
    const CarPreset& preset = *carDataContainer;
    ApplyPaint(preset);
    ApplyDecal(preset);
    ApplyAccessories(preset);
    ApplyWheels(preset);
    BindWheels();
}

void CarData::ApplyPaint(const CarPreset& preset) {
    if (!preset.selectedColor || !playerCarBody) return;
    const ColorSetting& paint = *preset.selectedColor;
    const CarColorProperties* entry = ColorProperties(paint.colorType);
    if (!entry || !entry->carMaterial) return;
    // Slot 0 must exist before it is written; a longer list keeps its other slots, such as the
    // decal's.
    if (playerCarBody->sharedMaterials.empty()) playerCarBody->sharedMaterials.resize(1);
    playerCarBody->sharedMaterials[0] = entry->carMaterial;
    if (paint.colorType == ColorType::Chrome) entry->carMaterial->SetColor("_SpecColor", paint.color);
    // The stored alpha is the picker's; the body itself is always opaque.
    entry->carMaterial->color = glm::vec4(glm::vec3(paint.color), 1.0f);
}

void CarData::ApplyDecal(const CarPreset& preset) {
    if (!decalMaterial || !preset.decalDetail) return;
    const DecalData& decal = *preset.decalDetail;
    decalMaterial->color = glm::vec4(glm::vec3(decal.decalColor), 1.0f);
    // Without a texture only the tint changes and the previous decal image stays. With one, a
    // negative index overrides it: a decalIndex of -1 ends on defaultDecal, 0 keeps the decal's
    // own texture.
    if (decal.texture) {
        decalMaterial->mainTexture = decal.texture;
        if (decal.decalIndex < 0) decalMaterial->mainTexture = defaultDecal;
    }
}

void CarData::ApplyAccessories(const CarPreset& preset) {
    // Hiding every point first means that points the preset does not name stay off.
    for (AccessoryPoint* point : accesseriesPoints)
        if (point) point->gameObject()->SetActive(false);
    if (preset.customParts.empty()) {
        for (AccessoryPoint* point : accesseriesPoints)
            if (point)
                for (engine::GameObject* mesh : AccessoryMeshes(*point)) mesh->SetActive(false);
        return;
    }
    for (const ActiveAccesoryPtr& entry : preset.customParts) {
        // Presets come only from the garage, which never names a point the car lacks; skip one that does.
        if (!entry || entry->index < 0 || entry->index >= static_cast<int>(accesseriesPoints.size())) continue;
        AccessoryPoint* point = accesseriesPoints[entry->index];
        if (!point) continue;
        point->gameObject()->SetActive(true);
        if (point->highlightPoint) point->highlightPoint->SetActive(false);
        bool shown = false;
        for (engine::GameObject* mesh : AccessoryMeshes(*point)) {
            // Only the first object with the chosen mesh is shown, even if several share it. A
            // null activeAccessory hides them all while the point itself stays active.
            const bool match = !shown && entry->activeAccessory && MeshOf(mesh) == entry->activeAccessory;
            mesh->SetActive(match);
            shown = shown || match;
        }
    }
}

void CarData::ApplyWheels(const CarPreset& preset) {
    // Inactive sets are included so that a set hidden by an earlier preset can come back.
    for (WheelType* wheel : gameObject()->GetComponentsInChildren<WheelType>(true)) {
        const bool front = wheel->tyreType == TyreType::FrontTyre;
        const TyresDataPtr& chosen = front ? preset.frontWheels : preset.rearWheels;
        // No choice for an axle leaves its sets as they are.
        if (!chosen) continue;
        if (wheel->tyreName != chosen->tyreName) {
            wheel->gameObject()->SetActive(false);
            continue;
        }
        wheel->gameObject()->SetActive(true);
        if (chosen->tyreName == Tyre::Default) wheel->SetMesh(front ? defaultTyreFront : defaultTyreRear);
        else wheel->SetMesh(chosen->mesh);
    }
}

}  // namespace tricircuit
