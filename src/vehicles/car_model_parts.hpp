#pragma once
// The small components a car model is assembled from (beside its CarSelectionController): its wheel
// objects (one set per tyre kind and axle) and its accessory mounting points. The menu and every race
// scene carry the same models; the garage switches these parts on and off.
#include "game/enums.hpp"
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/mesh_library.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "vehicles/car_preset.hpp"
#include "vehicles/car_selection_controller.hpp"

namespace tricircuit {

// A wheel object of one tyre kind on one axle, and the description of a wheel button's choice. The mesh
// is drawn by every renderer at or below the object (the left and the right wheel).
class WheelType : public engine::Component {
public:
    // Designer fields
    Tyre tyreName = Tyre::Default;
    TyreType tyreType = TyreType::FrontTyre;
    engine::MeshPtr mesh;

    // Puts `newMesh` on the object's wheel renderers.
    void SetMesh(const engine::MeshPtr& newMesh);

    void DeclareFields(engine::FieldSet& f) override { f("tyreName", tyreName)("tyreType", tyreType)("mesh", mesh); }
};

// An accessory mounting point: the holder whose children are the selectable accessory mesh objects, and a
// marker shown while the point is being edited.
class AccessoryPoint : public engine::Component {
public:
    // Designer fields
    engine::GameObject* accessoryPoint = nullptr;
    engine::GameObject* highlightPoint = nullptr;  // may be absent

    void DeclareFields(engine::FieldSet& f) override {
        f("accessoryPoint", accessoryPoint)("highlightPoint", highlightPoint);
    }
};

// The mesh an object draws: its renderer's, or the named mesh it will give its renderer when first shown.
inline engine::MeshPtr MeshOf(const engine::GameObject* object) {
    if (auto* renderer = object->GetComponent<engine::MeshRenderer>(); renderer && renderer->mesh)
        return renderer->mesh;
    if (auto* filter = object->GetComponent<engine::MeshFilter>()) return filter->mesh;
    return nullptr;
}

inline void SetMeshOf(engine::GameObject* object, const engine::MeshPtr& mesh) {
    if (auto* renderer = object->GetComponent<engine::MeshRenderer>()) renderer->mesh = mesh;
    if (auto* filter = object->GetComponent<engine::MeshFilter>()) filter->mesh = mesh;
}

inline void WheelType::SetMesh(const engine::MeshPtr& newMesh) {
    mesh = newMesh;
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
        SetMeshOf(renderer->gameObject(), newMesh);
}

}  // namespace tricircuit
