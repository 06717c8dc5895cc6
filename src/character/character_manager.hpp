#pragma once
// Dresses the menu's driver figure: answers the character panel's toggles and arrows, changes the figure
// and stores every choice at once in the preferences store. Choosing is free and there is no confirm step.
#include <string>
#include <vector>

#include "character/character_data.hpp"
#include "character/character_game_play.hpp"
#include "platform/core/singleton.hpp"
#include "platform/ui/toggle.hpp"

namespace tricircuit {

class CharacterManager : public engine::Singleton<CharacterManager> {
public:
    // Designer fields
    engine::GameObject* hairMesh = nullptr;  // the menu figure's hair
    engine::MaterialPtr hairMaterial;        // not used
    std::vector<CharacterHair> availableHairs;
    CharacterData* characterData = nullptr;
    std::vector<engine::Toggle*> allShirtToggles, allPantsToggles, allShoeToggles, allSkirtToggles, allHairToggles;
    std::vector<engine::GameObject*> allCustomizableItems;  // category panels; entry 3 is the full-body one

    // Run-time state
    CustomizableElements* currentItem = nullptr;
    std::vector<engine::Toggle*> currentSelectedToggles;
    int currentSelectedToggleLength = 0;
    int itemIndex = 0;          // category of currentItem (0 shirt, 1 pant, 2 shoe, 3 skirt)
    int selectedItemIndex = 0;  // item number of currentItem
    int currentSelectedToggle = 0;
    engine::Toggle* currentMainToggle = nullptr;

    void OnChangeShirt(int n) { StartCoroutine(ChangeItem(AccessoryType::Shirt, n)); }
    void OnChangePant(int n) { StartCoroutine(ChangeItem(AccessoryType::Pant, n)); }
    void OnChangeShoe(int n) { StartCoroutine(ChangeItem(AccessoryType::Shoes, n)); }
    void OnChangeSkirt(int n) { StartCoroutine(ChangeItem(AccessoryType::Skirt, n)); }
    void ChangeHairMesh(int i) { StartCoroutine(ChangeHair(i)); }
    void OnChangeGlasses(int n);
    void ChangeItemTextures(int t);
    void CurrentToggle(engine::Toggle* toggle);
    void SetToggleGroup(engine::ToggleGroup* group);
    void SetTextureToggles(engine::GameObject* object);
    void OnLeft();
    void OnRight();
    void EnableToggle(int);
    void SetCharacterPosition(engine::GameObject* spot);
    void SetCustomOption(int);
    void AutoSelectShirt(int) { AutoSelect(AccessoryType::Shirt, allShirtToggles); }
    void AutoSelectPant(int) { AutoSelect(AccessoryType::Pant, allPantsToggles); }
    void AutoSelectShoe(int) { AutoSelect(AccessoryType::Shoes, allShoeToggles); }
    void AutoSelectSkirt(int) { AutoSelect(AccessoryType::Skirt, allSkirtToggles); }
    void AutoSelectHair();

    void DeclareFields(engine::FieldSet& f) override;

private:
    engine::Routine ChangeItem(AccessoryType category, int n);
    engine::Routine ChangeHair(int i);
    void AutoSelect(AccessoryType category, const std::vector<engine::Toggle*>& toggles);
    // Button bindings name objects by path.
    void CurrentToggleAt(std::string path);
    void SetToggleGroupAt(std::string path);
    void SetTextureTogglesAt(std::string path);
    void SetCharacterPositionAt(std::string path);
};

}  // namespace tricircuit
