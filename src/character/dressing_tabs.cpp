/*
 * Switches the driver panel between category tabs and points the character manager at the category
 * that opens. Opening goes in a fixed order: the panels are switched, the manager gets the new
 * panel's texture toggles, its current item is cleared, and then the worn item is selected again.
 * After that, control runs the other way: each late update reads the manager's item, category and
 * texture number and brings the tab toggle, the texture row and the text in line with them, so a
 * choice made through the manager needs no call to this panel.
 */
#include "character/dressing_tabs.hpp"

#include "character/character_manager.hpp"
#include "platform/core/engine.hpp"
#include "playerdata/pref_keys.hpp"

namespace tricircuit {

namespace {

// Also stands in for a tab that has no entry in the categories list, so opening such a tab selects
// no item.
constexpr int kHair = -1;

// Gives an empty string for an index out of range, an empty slot or a toggle without a labelled
// text, so a stored number may exceed the toggle list.
std::string LabelOf(const std::vector<engine::Toggle*>& toggles, int i) {
    if (i < 0 || i >= static_cast<int>(toggles.size()) || !toggles[i]) return "";
    engine::GameObject* label = toggles[i]->gameObject()->Find("Label");
    const auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "";
}

// Null for hair and for categories without item toggles here, such as glasses (5); the display
// then stays empty.
const std::vector<engine::Toggle*>* ItemToggles(const CharacterManager& m, int category) {
    switch (category) {
        case 0: return &m.allShirtToggles;
        case 1: return &m.allPantsToggles;
        case 2: return &m.allShoeToggles;
        case 3: return &m.allSkirtToggles;
        default: return nullptr;
    }
}

}  // namespace

void DressingTabs::DeclareFields(engine::FieldSet& f) {
    f("panels", panels)("categories", categories)("tabToggles", tabToggles)("chosenText", chosenText);
    f("swipe", swipe)("stageRest", stageRest)("textureWord", textureWord)("notWornText", notWornText);
    f.Operation("Open", &DressingTabs::Open);
    f.Operation("OpenWorn", &DressingTabs::OpenWorn);
}

void DressingTabs::OnEnable() { Swipe(true); }

void DressingTabs::OnDisable() { Swipe(false); }

void DressingTabs::Swipe(bool on) {
    // When the scene unloads, the swipe may be gone before this panel.
    if (!swipe || !engine().IsAlive(swipe)) return;
    swipe->transform().localPosition = stageRest;
    swipe->SetEnabled(on);
}

// The first match wins, and a category without a tab falls back to tab 0. With categories -1, 0,
// 1, 2, 3, category 3 gives tab 4.
int DressingTabs::TabOf(int category) const {
    for (std::size_t i = 0; i < categories.size(); ++i)
        if (categories[i] == category) return static_cast<int>(i);
    return 0;
}

void DressingTabs::OpenWorn() {
    const int tab = TabOf(engine().prefs.GetInt(PrefKeys::FullBody, 0) != 0 ? 3 : 0);
    // The toggle must be on before the call below, because Open turns away a tab whose toggle is
    // off. It is set silently so that Open runs once, from here.
    if (tab < static_cast<int>(tabToggles.size()) && tabToggles[tab]) tabToggles[tab]->SetIsOnWithoutNotify(true);
    Open(tab);
}

void DressingTabs::Open(int tab) {
    if (tab < 0 || tab >= static_cast<int>(panels.size())) return;
    // A tab switched off by its group hears the change too; only the one switched on opens.
    if (tab < static_cast<int>(tabToggles.size()) && tabToggles[tab] && !tabToggles[tab]->isOn) return;
    openTab = tab;
    for (std::size_t i = 0; i < panels.size(); ++i)
        if (panels[i]) panels[i]->SetActive(static_cast<int>(i) == tab);
    CharacterManager* m = CharacterManager::Existing();
    if (!m) return;
    m->SetTextureToggles(panels[tab] ? panels[tab]->Find("Textures") : nullptr);
    const int category = tab < static_cast<int>(categories.size()) ? categories[tab] : kHair;
    const bool fullBody = engine().prefs.GetInt(PrefKeys::FullBody, 0) != 0;
    // The textures then belong to the category's chosen item, when the figure wears it.
    m->currentItem = nullptr;
    // The cleared item stays null when no branch applies: for hair, for glasses, and for clothes
    // the figure does not wear. With a full-body look, the shirt tab therefore shows the not-worn
    // text and no texture row.
    if ((category == 0 || category == 1) && !fullBody) category == 0 ? m->AutoSelectShirt(0) : m->AutoSelectPant(0);
    else if (category == 3 && fullBody) m->AutoSelectSkirt(0);
    else if (category == 2) m->AutoSelectShoe(0);
}

std::string DressingTabs::Chosen() const {
    const CharacterManager* m = CharacterManager::Existing();
    if (!m || openTab < 0 || openTab >= static_cast<int>(categories.size())) return "";
    const int category = categories[openTab];
    if (category == kHair) return LabelOf(m->allHairToggles, engine().prefs.GetInt(PrefKeys::CharacterHair, 0));
    const std::vector<engine::Toggle*>* toggles = ItemToggles(*m, category);
    if (!toggles) return "";
    // An item left over from another category counts as not worn, so its name never appears under
    // this tab.
    if (!m->currentItem || m->itemIndex != category) return notWornText;
    const int textures = static_cast<int>(m->currentItem->availabelTextures.size());
    // The texture number counts from 0 and is shown from 1: texture 0 of 4 on an item labelled
    // Jacket reads "Jacket, texture 1/4".
    return LabelOf(*toggles, m->selectedItemIndex) + ", " + textureWord + " " +
           std::to_string(m->currentSelectedToggle + 1) + "/" + std::to_string(textures);
}

// The toggle of the texture on show stays on (an item change brings back that item's own texture), and
// the row is hidden while no worn item is chosen.
void DressingTabs::ShowTextures() const {
    CharacterManager* m = CharacterManager::Existing();
    if (!m || openTab < 0 || !panels[openTab]) return;
    engine::GameObject* row = panels[openTab]->Find("Textures");
    if (!row) return;
    const bool shown = m->currentItem != nullptr;
    if (row->activeSelf() != shown) row->SetActive(shown);
    const int t = m->currentSelectedToggle;
    if (shown && t >= 0 && t < m->currentSelectedToggleLength && !m->currentSelectedToggles[t]->isOn)
        m->currentSelectedToggles[t]->SetIsOnWithoutNotify(true);
}

void DressingTabs::LateUpdate() {
    // A toggle switched off while its tab is still the open one is turned on again silently, so
    // Open does not run a second time and select the item anew.
    if (openTab >= 0 && openTab < static_cast<int>(tabToggles.size()) && tabToggles[openTab] &&
        !tabToggles[openTab]->isOn)
        tabToggles[openTab]->SetIsOnWithoutNotify(true);
    ShowTextures();
    if (chosenText) {
        const std::string chosen = Chosen();
        if (chosenText->text != chosen) chosenText->SetText(chosen);
    }
}

}  // namespace tricircuit
