/*
 * Sorts a figure's clothing items by category and dresses the figure from the stored preferences.
 * Awake fills the lists and reads the full-body flag, then either hands over to CharacterManager,
 * which replays the choices through its toggles, or shows the chosen items itself. Both ways go
 * through Pick, which returns its match still hidden, so whoever asks for an item must also
 * activate it.
 */
#include "character/character_data.hpp"

#include "character/character_manager.hpp"
#include "platform/core/engine.hpp"
#include "playerdata/pref_keys.hpp"

namespace tricircuit {

namespace {

void Show(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// Accepts the null that Pick gives for an unknown number; the category then stays hidden.
void Show(CustomizableElements* item) {
    if (item) item->gameObject()->SetActive(true);
}

}  // namespace

void CharacterData::DeclareFields(engine::FieldSet& f) {
    f("allParts", allParts)("upperBody", upperBody)("legs", legs)("lowerbodyskirt", lowerbodyskirt)("gamePlayCharacter",
                                                                                                    gamePlayCharacter);
    f.Operation("SetAllCustomization", &CharacterData::SetAllCustomization);
    f.Operation("SetInGamePlay", &CharacterData::SetInGamePlay);
}

// n is compared with each item's own index, not its place in the list: with items numbered 2, 0,
// 1, asking for 1 gives the third.
CustomizableElements* CharacterData::Pick(const std::vector<CustomizableElements*>& items, int n) {
    for (CustomizableElements* item : items) item->gameObject()->SetActive(false);
    for (CustomizableElements* item : items)
        if (item->index == n) return item;
    return nullptr;
}

void CharacterData::Awake() {
    customizableElements = gameObject()->GetComponentsInChildren<CustomizableElements>(true);
    // Emptied first, so that running Awake again cannot list an item twice.
    for (auto* list : {&shirt_Items, &pants_Items, &shoes_Items, &skirt_Items, &glasses_Items}) list->clear();
    for (CustomizableElements* item : customizableElements) {
        switch (item->accessoryType) {
            case AccessoryType::Shirt: shirt_Items.push_back(item); break;
            case AccessoryType::Pant: pants_Items.push_back(item); break;
            case AccessoryType::Shoes: shoes_Items.push_back(item); break;
            case AccessoryType::Skirt: skirt_Items.push_back(item); break;
            case AccessoryType::Glasses: glasses_Items.push_back(item); break;
            default: break;
        }
    }
    // Has to be read before the branch below, since both ways of dressing test it.
    isFullbody = engine().prefs.GetInt(PrefKeys::FullBody, 0);
    engine::Scene* scene = engine().activeScene();
    if (scene && scene->name == "MainMenu") SetAllCustomization();
    else SetInGamePlay();
}

void CharacterData::SetAllCustomization() {
    CharacterManager* manager = CharacterManager::Instance();
    if (!manager) return;
    if (isFullbody != 0) {
        manager->AutoSelectSkirt(0);
        manager->SetCustomOption(0);
    } else {
        manager->AutoSelectShirt(0);
        manager->AutoSelectPant(0);
    }
    manager->AutoSelectShoe(0);
    manager->AutoSelectHair();
}

void CharacterData::SetInGamePlay() {
    const engine::Prefs& prefs = engine().prefs;
    if (isFullbody != 0) {
        Show(upperBody, false);
        Show(legs, false);
        Show(lowerbodyskirt, true);
        // The numbers given to SelectedItem (0 shirt, 1 pants, 2 shoes, 3 skirt) must agree with
        // the AccessoryType values, because CharacterManager writes these keys with the category
        // cast to int.
        Show(GetSkirtItem(prefs.GetInt(PrefKeys::SelectedItem(3), 0)));
    } else {
        Show(GetShirtItem(prefs.GetInt(PrefKeys::SelectedItem(0), 0)));
        Show(GetPantItem(prefs.GetInt(PrefKeys::SelectedItem(1), 0)));
        Show(upperBody, true);
        Show(legs, true);
        Show(lowerbodyskirt, false);
    }
    // Shoes go with either look, so they are shown outside the branch.
    Show(GetShoeItem(prefs.GetInt(PrefKeys::SelectedItem(2), 0)));
    if (gamePlayCharacter) gamePlayCharacter->ChangeHairMesh(prefs.GetInt(PrefKeys::CharacterHair, 0));
}

}  // namespace tricircuit
