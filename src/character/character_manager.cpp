/*
 * Runs the dressing menu: it turns toggle presses and stored choices into visible clothes,
 * textures and hair, and saves what was chosen. ChangeItem does the main work as a coroutine: it
 * picks the item, switches the body parts and ends in ChangeItemTextures, which applies the
 * texture and writes the preferences. The members for the current toggle, item and texture carry
 * the state between these calls, so their order matters. On start-up CharacterData calls the
 * AutoSelect functions, which replay the stored choices along the same path.
 */
#include "character/character_manager.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/toggle_group.hpp"
#include "playerdata/pref_keys.hpp"

namespace tricircuit {

namespace {

// The textured item materials stay for the whole run, so the race figure (which shares them) shows the
// textures chosen in the menu after the menu scene is gone.
struct ChosenMaterials {
    std::vector<engine::MaterialPtr> kept;
};

// The active scene is searched first, so its object wins over one with the same path elsewhere;
// the result may be null.
engine::GameObject* FindAny(engine::Engine& engine, const std::string& path) {
    engine::Scene* scene = engine.activeScene();
    engine::GameObject* o = scene ? scene->Find(path) : nullptr;
    return o ? o : engine.Find(path);
}

}  // namespace

void CharacterManager::DeclareFields(engine::FieldSet& f) {
    f("hairMesh", hairMesh)("hairMaterial", hairMaterial)("availableHairs", availableHairs)("characterData",
                                                                                            characterData);
    f("allShirtToggles", allShirtToggles)("allPantsToggles", allPantsToggles)("allShoeToggles", allShoeToggles);
    f("allSkirtToggles", allSkirtToggles)("allHairToggles", allHairToggles)("allCustomizableItems",
                                                                            allCustomizableItems);
    f.Operation("OnChangeShirt", &CharacterManager::OnChangeShirt);
    f.Operation("OnChangePant", &CharacterManager::OnChangePant);
    f.Operation("OnChangeShoe", &CharacterManager::OnChangeShoe);
    f.Operation("OnChangeSkirt", &CharacterManager::OnChangeSkirt);
    f.Operation("ChangeHairMesh", &CharacterManager::ChangeHairMesh);
    f.Operation("OnChangeGlasses", &CharacterManager::OnChangeGlasses);
    f.Operation("ChangeItemTextures", &CharacterManager::ChangeItemTextures);
    // Operations that need an object are bound to the variants taking a path, which look the
    // object up and call the function of the plain name.
    f.Operation("CurrentToggle", &CharacterManager::CurrentToggleAt);
    f.Operation("SetToggleGroup", &CharacterManager::SetToggleGroupAt);
    f.Operation("SetTextureToggles", &CharacterManager::SetTextureTogglesAt);
    f.Operation("OnLeft", &CharacterManager::OnLeft);
    f.Operation("OnRight", &CharacterManager::OnRight);
    f.Operation("EnableToggle", &CharacterManager::EnableToggle);
    f.Operation("SetCharacterPosition", &CharacterManager::SetCharacterPositionAt);
    f.Operation("SetCustomOption", &CharacterManager::SetCustomOption);
}

engine::Routine CharacterManager::ChangeItem(AccessoryType category, int n) {
    co_await engine::WaitForEndOfFrame();
    // The toggle is tested once: a press that has not switched it on yet gets one more frame.
    if (!currentMainToggle || !currentMainToggle->isOn) co_await engine::NextFrame();
    if (!characterData) co_return;
    engine::Prefs& prefs = engine().prefs;
    const int category_number = static_cast<int>(category);
    switch (category) {
        case AccessoryType::Shirt:
            prefs.SetInt(PrefKeys::Shirt, n);
            currentItem = characterData->GetShirtItem(n);
            break;
        case AccessoryType::Pant:
            prefs.SetInt(PrefKeys::Pant, n);
            currentItem = characterData->GetPantItem(n);
            break;
        case AccessoryType::Shoes:
            prefs.SetInt(PrefKeys::Shoe, n);
            currentItem = characterData->GetShoeItem(n);
            break;
        // A skirt's number is not stored here; ChangeItemTextures saves it under SelectedItem, as
        // it does for the other categories.
        default: currentItem = characterData->GetSkirtItem(n); break;
    }
    // Both must be set before ChangeItemTextures, which builds its keys from them. Several
    // ChangeItem coroutines can be pending at once and share these members, so there must be no
    // wait between picking currentItem and that call.
    itemIndex = category_number;
    selectedItemIndex = n;
    // Shirt or pants bring back the two-piece look, a skirt the full-body one; shoes change neither.
    if (category != AccessoryType::Shoes) {
        const bool fullBody = category == AccessoryType::Skirt;
        if (characterData->upperBody) characterData->upperBody->SetActive(!fullBody);
        if (characterData->legs) characterData->legs->SetActive(!fullBody);
        if (characterData->lowerbodyskirt) characterData->lowerbodyskirt->SetActive(fullBody);
        // CharacterData::Awake and SetCustomOption read this flag to choose between the two looks.
        prefs.SetInt(PrefKeys::FullBody, fullBody ? 1 : 0);
    }
    // Picking the item hid its whole category, so the chosen one has to be switched on again.
    if (currentItem) currentItem->gameObject()->SetActive(true);
    // Textures are remembered per item, so going back to an earlier shirt brings back the texture
    // it had; an item never textured starts with 0.
    ChangeItemTextures(prefs.GetInt(PrefKeys::SelectedTexture(category_number, n), 0));
}

engine::Routine CharacterManager::ChangeHair(int i) {
    co_await engine::WaitForEndOfFrame();
    const bool valid = i >= 0 && i < static_cast<int>(availableHairs.size());
    // This points into availableHairs and is used after the next wait, so the list must not change
    // while the coroutine runs.
    const CharacterHair* hair = valid ? &availableHairs[i] : nullptr;
    if (!currentMainToggle || !currentMainToggle->isOn) co_await engine::NextFrame();
    // An index without a usable mesh ends here and does not replace the stored hair.
    if (!ShowHair(hairMesh, hair)) co_return;
    engine().prefs.SetInt(PrefKeys::CharacterHair, i);
}

// Takes effect at once and stores nothing; currentItem stays, so texture changes still go to the
// last garment.
void CharacterManager::OnChangeGlasses(int n) {
    if (!characterData) return;
    if (CustomizableElements* glasses = characterData->GetGlassesItem(n)) glasses->gameObject()->SetActive(true);
}

void CharacterManager::ChangeItemTextures(int t) {
    if (!currentItem) return;
    // An item without a material or textures skips this step but still has its choice saved below.
    if (currentItem->itemMaterial && t >= 0 && t < static_cast<int>(currentItem->availabelTextures.size())) {
        currentItem->itemMaterial->mainTexture = currentItem->availabelTextures[t];
        engine().RunObject<ChosenMaterials>().kept.push_back(currentItem->itemMaterial);
    }
    currentSelectedToggle = t;
    engine::Prefs& prefs = engine().prefs;
    // For category 0, item 3 and texture 2 this stores 2 under SelectedTexture(0, 3) and then 3
    // under SelectedItem(0), the key that AutoSelect and the race figure read.
    prefs.SetInt(PrefKeys::SelectedTexture(itemIndex, selectedItemIndex), t);
    prefs.SetInt(PrefKeys::SelectedItem(itemIndex), selectedItemIndex);
}

void CharacterManager::CurrentToggle(engine::Toggle* toggle) {
    currentMainToggle = toggle;
    // Once a toggle is current, its group may no longer be left with none on; SetToggleGroup lifts
    // this again.
    if (toggle && toggle->group) toggle->group->allowSwitchOff = false;
}

void CharacterManager::SetToggleGroup(engine::ToggleGroup* group) {
    if (!group) return;
    // CurrentToggle may have forbidden an empty group, so that is allowed again before the toggles
    // are cleared.
    group->allowSwitchOff = true;
    group->SetAllTogglesOff();
}

void CharacterManager::SetTextureToggles(engine::GameObject* object) {
    currentSelectedToggles =
        object ? object->GetComponentsInChildren<engine::Toggle>(true) : std::vector<engine::Toggle*>{};
    // Kept in step with the list, as OnLeft and OnRight check their index against it; a null
    // object gives 0 and both then do nothing.
    currentSelectedToggleLength = static_cast<int>(currentSelectedToggles.size());
}

// Stops at the first toggle instead of wrapping: from 0 the index is -1 and nothing happens.
// currentSelectedToggle is not moved here but in ChangeItemTextures.
void CharacterManager::OnLeft() {
    const int i = currentSelectedToggle - 1;
    if (i >= 0 && i < currentSelectedToggleLength) currentSelectedToggles[i]->SetIsOn(true);
}

void CharacterManager::OnRight() {
    const int i = currentSelectedToggle + 1;
    // With four toggles, a press at index 3 gives 4 and is ignored.
    if (i >= 0 && i < currentSelectedToggleLength) currentSelectedToggles[i]->SetIsOn(true);
}

void CharacterManager::EnableToggle(int) {
    if (currentMainToggle) currentMainToggle->SetIsOn(true);
}

void CharacterManager::SetCharacterPosition(engine::GameObject* spot) {
    if (!spot || !characterData) return;
    engine::GameObject* figure = characterData->gameObject();
    // The figure becomes a sibling of the spot first; the local values copied next are relative to
    // that parent, so only then do they put it exactly on the spot.
    figure->SetParent(spot->parent(), false);
    figure->transform.localRotation = spot->transform.localRotation;
    figure->transform.localPosition = spot->transform.localPosition;
    figure->transform.localScale = spot->transform.localScale;
}

void CharacterManager::SetCustomOption(int) {
    if (!characterData) return;
    // Read afresh, since ChangeItem may have stored another look after the figure's Awake.
    characterData->isFullbody = engine().prefs.GetInt(PrefKeys::FullBody, 0);
    if (characterData->isFullbody == 0) return;
    for (engine::GameObject* panel : allCustomizableItems)
        if (panel) panel->SetActive(false);
    // In the full-body look just the panel at position 3 is opened again; a shorter list leaves
    // them all closed.
    if (allCustomizableItems.size() > 3 && allCustomizableItems[3]) allCustomizableItems[3]->SetActive(true);
}

void CharacterManager::AutoSelect(AccessoryType category, const std::vector<engine::Toggle*>& toggles) {
    const int n = engine().prefs.GetInt(PrefKeys::SelectedItem(static_cast<int>(category)), 0);
    if (n >= 0 && n < static_cast<int>(toggles.size()) && toggles[n]) {
        // Switched on without notifying, so its listeners do not start a second change beside the
        // coroutine below. Making it current first lets ChangeItem find a toggle that is already
        // on.
        toggles[n]->SetIsOnWithoutNotify(true);
        CurrentToggle(toggles[n]);
    }
    StartCoroutine(ChangeItem(category, n));
}

// Unlike AutoSelect, this leaves currentMainToggle as it was; ChangeHair checks the number itself.
void CharacterManager::AutoSelectHair() {
    const int i = engine().prefs.GetInt(PrefKeys::CharacterHair, 0);
    if (i >= 0 && i < static_cast<int>(allHairToggles.size()) && allHairToggles[i])
        allHairToggles[i]->SetIsOnWithoutNotify(true);
    StartCoroutine(ChangeHair(i));
}

// A path that leads nowhere clears the current toggle, whereas SetToggleGroupAt then does nothing.
void CharacterManager::CurrentToggleAt(std::string path) {
    engine::GameObject* o = FindAny(engine(), path);
    CurrentToggle(o ? o->GetComponent<engine::Toggle>() : nullptr);
}

void CharacterManager::SetToggleGroupAt(std::string path) {
    engine::GameObject* o = FindAny(engine(), path);
    SetToggleGroup(o ? o->GetComponent<engine::ToggleGroup>() : nullptr);
}

void CharacterManager::SetTextureTogglesAt(std::string path) { SetTextureToggles(FindAny(engine(), path)); }

void CharacterManager::SetCharacterPositionAt(std::string path) { SetCharacterPosition(FindAny(engine(), path)); }

}  // namespace tricircuit
