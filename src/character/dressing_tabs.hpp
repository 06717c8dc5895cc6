#pragma once
// The driver panel's category tabs and its chosen-item display. A tab shows its category panel and hides
// the others; a panel's texture toggles (its child "Textures") become the ones the texture arrows step
// through, and the category's chosen item becomes the one whose texture they change, when the figure
// wears that category (a shirt is not changed while a full-body look is worn). Every frame the display
// names the chosen item (the label of its item toggle) and its texture, the texture toggle of the texture
// on show is kept on, and texture toggles beyond the item's textures are hidden.
// While the panel is open the swipe component (on the stage that carries the view) runs; its object is put
// back to its rest place whenever the panel opens or closes, so a swipe lasts until the panel is left.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"

namespace tricircuit {

class DressingTabs : public engine::Component {
public:
    // Designer fields
    std::vector<engine::GameObject*> panels;  // one per tab
    std::vector<int> categories;              // per tab: the category number, -1 hair, 5 glasses
    std::vector<engine::Toggle*> tabToggles;  // one per tab
    engine::Text* chosenText = nullptr;
    engine::Component* swipe = nullptr;  // enabled while the panel is open; the first component of its object
    glm::vec3 stageRest{0.0f};           // the local position of the swipe's object when the panel opens or closes
    std::string textureWord = "texture";
    std::string notWornText = "not worn: pick one";

    // Run-time state
    int openTab = -1;

    // Bound to the tab toggles.
    void Open(int tab);
    // Bound to the way in: opens the tab of what the figure wears on its body.
    void OpenWorn();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    int TabOf(int category) const;
    std::string Chosen() const;
    void ShowTextures() const;
    void Swipe(bool on);
};

}  // namespace tricircuit
