#pragma once
// The material switcher: hovering an object that has material options (MaterialChanger) puts a marker
// on it; pressing it selects it and fills a panel with one button per option, and a button puts its
// material into every renderer the options apply to. Pressing beside it (not over UI) clears the choice.
#include <vector>

#include <glm/glm.hpp>

#include "garage/material_changer.hpp"
#include "platform/core/component.hpp"
#include "platform/ui/image.hpp"

namespace tricircuit {

class MaterialManager : public engine::Component {
public:
    // Designer fields
    engine::GameObject* GUIPanel = nullptr;            // receives the option buttons
    engine::GameObject* Button = nullptr;              // the option button template (else the "Button" prefab)
    engine::GameObject* SelectionIndicator = nullptr;  // the marker (else the "SelectionIndicator" prefab)
    glm::vec4 SelectedColor{1.0f, 0.8f, 0.2f, 1.0f};
    glm::vec4 DeselectedColor{1.0f, 1.0f, 1.0f, 0.6f};

    // Run-time state
    MaterialChanger* CurrentStats = nullptr;
    engine::Image* Indicator = nullptr;
    engine::GameObject* SelectedObject = nullptr;
    std::vector<ObjectStats*> AllObjectStats;
    glm::vec3 ObjCenter{0.0f};

    // Puts the material into slot `slot` of every renderer the selected options apply to.
    void CallMaterial(const engine::MaterialPtr& material, int slot);
    // Selects an object as a press on it would and shows its options (a button does it for keys and pads).
    void Select(engine::GameObject* target);

    void Start() override;
    void Update() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    void CheckForOptions(engine::GameObject* hit);
    void GetMaterialObjects(engine::GameObject* hit);
    void ButtonCreator();
    void UpdateSelectionIndicator();
    void PlaceMarker(const glm::vec3& world);
    void ShowMarker(bool on);
};

}  // namespace tricircuit
