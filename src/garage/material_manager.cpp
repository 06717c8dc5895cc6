/*
 * Runs a small hover, select and apply cycle. Update casts from the pointer; while nothing is
 * selected the hit object just moves the marker, and a press passes it to GetMaterialObjects. That
 * method drops the old selection, gathers the records to change and has ButtonCreator build the
 * panel, whose buttons call CallMaterial. SelectedObject decides between hover and selection
 * behaviour, and AllObjectStats points into the changers' own records, so edits there outlast the
 * selection.
 */
#include "garage/material_manager.hpp"

#include "garage/primary_pointer.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"

namespace tricircuit {

namespace {

// The world centre of an object's collider (its position when it has none).
glm::vec3 BoundsCentre(const engine::GameObject& o) {
    // The collider's centre is in the object's local space, hence the transform.
    if (const auto* collider = o.GetComponent<engine::Collider>()) return o.transform.TransformPoint(collider->center);
    return o.transform.position();
}

// The object under the primary pointer, among every layer.
engine::GameObject* UnderPointer(const engine::Engine& engine) {
    engine::RaycastHit hit;
    if (!PrimaryPointer::Cast(engine, engine::kAllLayers, hit) || !hit.collider) return nullptr;
    return hit.collider->gameObject();
}

}  // namespace

void MaterialManager::DeclareFields(engine::FieldSet& f) {
    f("GUIPanel", GUIPanel)("Button", Button)("SelectionIndicator", SelectionIndicator);
    f("SelectedColor", SelectedColor)("DeselectedColor", DeselectedColor);
    f.Operation("Select", &MaterialManager::Select);
}

// Null is ignored, while an object without options clears the selection, just as a press on it
// does.
void MaterialManager::Select(engine::GameObject* target) {
    if (target) GetMaterialObjects(target);
}

void MaterialManager::Start() {
    // The engine's UI system serves every scene, so there is no event system to add here.
    if (!Button) {
        Button = engine().InstantiatePrefab("Button", gameObject());
        if (Button) Button->SetActive(false);  // a template, never shown itself
    }
    if (!SelectionIndicator) SelectionIndicator = engine().InstantiatePrefab("SelectionIndicator", gameObject());
    Indicator = SelectionIndicator ? SelectionIndicator->GetComponentInChildren<engine::Image>(true) : nullptr;
    ShowMarker(false);
}

void MaterialManager::Update() {
    UpdateSelectionIndicator();
    engine::GameObject* hit = UnderPointer(engine());
    // With nothing under the pointer a press is not looked at, so the selection and its buttons
    // stay.
    if (!hit) {
        if (!SelectedObject) ShowMarker(false);
        return;
    }
    CheckForOptions(hit);
    const engine::UISystem* ui = engine().GetSubsystem<engine::UISystem>();
    // A press on an option button must not also reach the object behind it: that would rebuild the
    // panel under the pointer.
    if (PrimaryPointer::PressedThisFrame() && !(ui && ui->IsPointerOverUI())) GetMaterialObjects(hit);
}

void MaterialManager::CheckForOptions(engine::GameObject* hit) {
    // Once something is selected, the marker belongs to it and hovering no longer moves it.
    if (SelectedObject) return;
    if (!hit->GetComponent<MaterialChanger>()) {
        ShowMarker(false);
        return;
    }
    ObjCenter = BoundsCentre(*hit);
    PlaceMarker(ObjCenter);
    ShowMarker(true);
}

void MaterialManager::GetMaterialObjects(engine::GameObject* hit) {
    // Runs from the last child down, so the remaining indices stay valid even if a child leaves
    // the list at once. Children without a button, such as a heading, are kept.
    if (GUIPanel)
        for (std::size_t i = GUIPanel->childCount(); i-- > 0;) {
            engine::GameObject* child = GUIPanel->GetChild(i);
            if (child->GetComponent<engine::Button>()) engine().Destroy(child);
        }
    // Cleared before the changer is looked up, so an object without options leaves no stale
    // selection behind.
    CurrentStats = nullptr;
    SelectedObject = nullptr;
    AllObjectStats.clear();
    MaterialChanger* changer = hit->GetComponent<MaterialChanger>();
    if (!changer) return;
    ObjCenter = BoundsCentre(*hit);
    PlaceMarker(ObjCenter);
    ShowMarker(true);
    CurrentStats = changer;
    if (changer->ChangeByTag) AllObjectStats = MaterialChanger::TaggedStats(engine().FindGameObjectsWithTag(hit->tag));
    else AllObjectStats = {&changer->Stats};
    // CurrentStats and SelectedObject must both be set before ButtonCreator, which reads the
    // options from one and the name for its log line from the other.
    SelectedObject = hit;
    ButtonCreator();
}

void MaterialManager::ButtonCreator() {
    if (!CurrentStats || !Button || !GUIPanel) return;
    const auto* templateRect = Button->GetComponent<engine::RectTransform>();
    // Counts the buttons made, not the options, so a skipped option leaves no hole. With a
    // template 100 wide, the third button stands 2 * 112 = 224 to the right of the template's
    // position.
    int placed = 0;
    for (const ComplexMaterial& option : CurrentStats->_Materials) {
        if (!option._Material) {
            engine::Log::Info("Game object '" + SelectedObject->name +
                              "' does not have a material option set. Consider removing the option or assigning "
                              "a material.");
            continue;
        }
        engine::GameObject* copy = engine().Instantiate(*Button, GUIPanel);
        if (!copy) continue;
        // A template taken from the prefab was switched off in Start, so the copy has to be
        // switched on.
        copy->SetActive(true);
        // The options stand in a row, one button width and a gap apart.
        if (auto* rect = copy->GetComponent<engine::RectTransform>(); rect && templateRect)
            rect->anchoredPosition.x = templateRect->anchoredPosition.x + placed * (templateRect->sizeDelta.x + 12.0f);
        ++placed;
        const engine::MaterialPtr material = option._Material;
        copy->name = material->name;  // scripts and the tests press an option by its material's name
        if (auto* label = copy->GetComponentInChildren<engine::Text>(true)) label->SetText(material->name);
        if (auto* image = copy->GetComponent<engine::Image>()) {
            image->sprite = material->mainTexture;
            image->color = material->color;
        }
        if (auto* button = copy->GetComponent<engine::Button>()) {
            button->normalColor = material->color;
            const int slot = option.MaterialIndex;
            // The listener holds its own material pointer and slot number, not a reference to the
            // option, because _Materials can change while the button exists.
            button->onClick.AddListener([this, material, slot] { CallMaterial(material, slot); });
        }
    }
}

void MaterialManager::CallMaterial(const engine::MaterialPtr& material, int slot) {
    if (!material) {
        engine::Log::Error(
            "You have not set a material option for this button. Please make sure all of your material options "
            "have a material selected.");
        return;
    }
    for (ObjectStats* stats : AllObjectStats) {
        if (!stats || !stats->_ObjRenderer) continue;
        // The slot is checked per renderer, since objects sharing a tag can have different numbers
        // of materials. One that lacks the slot is logged and the rest still change.
        if (slot < 0 || slot >= static_cast<int>(stats->StartMaterials.size())) {
            engine::Log::Warning("MaterialManager: '" + stats->_ObjRenderer->gameObject()->Path() +
                                 "' has no material slot " + std::to_string(slot));
            continue;
        }
        // The record is edited first and then assigned whole, so earlier choices for other slots
        // survive: with A and B, putting X into slot 1 gives A and X, and then Y into slot 0 gives
        // Y and X.
        stats->StartMaterials[slot] = material;
        stats->_ObjRenderer->sharedMaterials = stats->StartMaterials;
        if (!CurrentStats || !CurrentStats->ChangeChildObjects) continue;
        for (engine::MeshRenderer* child :
             stats->_ObjRenderer->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            // The search also returns the renderer itself, which is already done.
            if (child == stats->_ObjRenderer) continue;
            // For slot 1, a child with a single material gets just the new one, while a child with
            // two or more takes over the parent renderer's whole list.
            if (static_cast<int>(child->sharedMaterials.size()) < slot + 1) child->sharedMaterials = {material};
            else child->sharedMaterials = stats->StartMaterials;
        }
    }
}

void MaterialManager::UpdateSelectionIndicator() {
    if (!Indicator) return;
    if (SelectedObject) {
        Indicator->color = SelectedColor;
        // Placed again every frame, so the marker follows when the object or the camera moves.
        PlaceMarker(BoundsCentre(*SelectedObject));
    } else {
        Indicator->color = DeselectedColor;
    }
}

void MaterialManager::PlaceMarker(const glm::vec3& world) {
    engine::Camera* camera = engine::Camera::main(engine());
    auto* rect = Indicator ? Indicator->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!camera || !rect) return;
    // The result is in screen pixels, the anchored position in canvas units: at a scale of 1.5,
    // pixel 960 becomes 640.
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    const auto* canvas = Indicator->gameObject()->GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->ScaleFor(glm::vec2(engine::ScreenSize(engine()))) : 1.0f;
    // The marker is anchored at its canvas's bottom-left corner.
    rect->anchoredPosition = glm::vec2(screen) / (scale > 0.0f ? scale : 1.0f);
}

// Switches the whole marker object; Indicator is the image inside it that gets coloured and
// placed.
void MaterialManager::ShowMarker(bool on) {
    if (SelectionIndicator) SelectionIndicator->SetActive(on);
}

}  // namespace tricircuit
