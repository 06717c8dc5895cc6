#pragma once
// One menu panel at a time: CanvasType marks the root of each panel, CanvasManager hides every panel
// when the menu starts and shows the one a button asks for. The menu opens on the car selection.
#include <vector>

#include "frontend/panel_type.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/singleton.hpp"

namespace tricircuit {

class CanvasType : public engine::Component {
public:
    // Designer fields
    PanelType panelType = PanelType::None;
    PanelType leftPanel = PanelType::None;   // not read
    PanelType rightPanel = PanelType::None;  // not read

    void DeclareFields(engine::FieldSet& f) override;
};

class CanvasManager : public engine::Singleton<CanvasManager> {
public:
    // Run-time state
    CanvasType* currentPanel = nullptr;
    CanvasType* previousPanel = nullptr;  // hidden by the next switch

    void SwitchCanvas(PanelType type);
    // Bound to buttons: the panel by its number.
    void SwitchCanvasTo(int type) { SwitchCanvas(static_cast<PanelType>(type)); }
    const std::vector<CanvasType*>& panels() const { return allPanels; }

    void Awake() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    std::vector<CanvasType*> allPanels;  // every panel below the manager, inactive ones too, in order
};

}  // namespace tricircuit
